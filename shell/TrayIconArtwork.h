// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The tray icon's artwork, made to show on light and dark panels alike. A
// panel shows the tray item either from an icon name, which it looks up in
// its icon theme and recolours where the icon is symbolic, or from the
// pixmaps the item sends. So the icon carries both: the name of our symbolic
// icon where it is installed in the hicolor theme, and pixmaps of the glyph
// in the palette's text colour with an outline in the opposite colour, which
// shows against whatever the panel is painted. The running state keeps a
// shape of its own (a filled dot), so it is told from the paused one without
// colour.

#include <QIcon>
#include <QString>

namespace corvale {

class TrayIconArtwork
{
public:
    // The theme names of the two states.
    static inline const QString kIdleIconName = QStringLiteral("com.corvale.Corvale-symbolic");
    static inline const QString kRunningIconName = QStringLiteral("com.corvale.Corvale-running-symbolic");

    // The icon for one of the status menu's images (MenuBar-Active, -Idle, -Pressed).
    static QIcon icon(const QString& imageName);
    // The symbolic icon name for the image where that icon is installed, else empty.
    static QString installedIconName(const QString& imageName);
};

} // namespace corvale
