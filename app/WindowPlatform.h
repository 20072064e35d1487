// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Which Qt platform the window opens on, chosen before Qt starts: Qt aborts
// the process when no platform plugin can start, so we look first whether a
// display answers and Qt has the plugin for it. Wayland comes first where a
// compositor answers (the window is then native), X11 after it (Xwayland, or
// an X11 session).

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace corvale {

class WindowPlatform
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Qt's platform list ("wayland;xcb"), empty with the reason in *problem
    // when none can start. A platform the user named in QT_QPA_PLATFORM is
    // taken as it stands.
    static QByteArray choose(QString* problem = nullptr);
};

} // namespace corvale
