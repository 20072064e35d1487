// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The six colours of project labels (tag 0 is no colour) and the disc that
// shows one: the colour at the top edge, shading to half a channel darker at
// the bottom.

#include <QColor>
#include <QRectF>

class QPainter;

namespace corvale {

class CVLabelColorList
{
public:
    // Transparent for tag 0 and for tags outside 0 to 6.
    static QColor colorForTag(int tag);
    // A circle inscribed in the square's width, filled with the gradient;
    // scale (0 to 1) multiplies the alpha. A transparent colour draws nothing.
    static void drawLabelDisc(QPainter& painter, const QColor& color, const QRectF& square,
                              qreal scale = 1.0);
};

} // namespace corvale
