// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The program's named images (resources/images/*.svg), drawn crisp at any
// device pixel ratio. Where an image says "currentColor" it takes the colour
// it is drawn for, so the same artwork reads on light and dark palettes.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSizeF>
#include <QString>

namespace corvale {

class ArtworkImages
{
public:
    // The image's size in device-independent pixels; empty for an unknown name.
    static QSizeF size(const QString& name);
    // The image at its own size for that device pixel ratio, with
    // "currentColor" drawn in the colour. Cached for the life of the process.
    static QPixmap pixmap(const QString& name, qreal devicePixelRatio, const QColor& color);
    // An icon that renders the image for every size and ratio asked, in the
    // application palette's text colour.
    static QIcon icon(const QString& name);
    // The application icon.
    static QIcon applicationIcon();
};

} // namespace corvale
