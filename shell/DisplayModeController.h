// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The two presentations of the application, taskbar presence ("Dock icon",
// kCVPrefAppType 1) and tray icon ("menu-bar item", kCVPrefShowMenuItem), and
// the rule that the application is never without both: whenever neither
// would be shown, the taskbar presence comes back. Where the desktop has no
// tray the taskbar presence stays whatever the setting says, and the tray
// setting is kept for a later session that has one; where windows cannot
// leave the taskbar (Wayland) the taskbar presence stays too, its item is
// disabled with the reason, and the setting is kept for an X11 session.

#include "shell/DisplayModeView.h"

#include <QCoreApplication>
#include <cstdint>

namespace corvale {

class UserDefaults;

class DisplayModeController
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static inline const QString kDockImage = QStringLiteral("Display-Dock");
    static inline const QString kMenubarImage = QStringLiteral("Display-Menubar");
    static inline const QString kBothImage = QStringLiteral("Display-Both");

    // The tooltip of the disabled taskbar item where windows cannot leave the taskbar.
    static QString taskbarStaysReason();
    // Whether windows can leave the taskbar on Qt's platform of that name: not
    // on Wayland, which has no protocol for it.
    static bool platformLetsWindowsLeaveTaskbar(const QString& platformName)
    {
        return !platformName.startsWith(QLatin1String("wayland"));
    }

    // Neither is owned; both outlive the controller.
    DisplayModeController(UserDefaults& defaults, DisplayModeView& view);
    ~DisplayModeController();
    DisplayModeController(const DisplayModeController&) = delete;
    DisplayModeController& operator=(const DisplayModeController&) = delete;

    // The delegate's initialiser: the taskbar setting, from start-up (nothing
    // raised). The end of the launch: the tray setting, then finishedLaunching.
    void applyAtStartup();
    void applicationDidFinishLaunching();

    std::int32_t appType() const { return m_appType; }
    bool showDockIcon() const { return m_appType == 1; }
    bool showMenuBarItem() const;
    // What the user sees now: the taskbar presence also stands in for a
    // tray the desktop does not have.
    bool taskbarShown() const;
    bool trayShown() const;

    void setShowDockIcon(bool show, bool fromStartup);
    void setShowMenuBarItem(bool show);
    // Keeps one presentation, then refreshes the toolbar pop-up.
    void reloadAppType();

    // The two items of the toolbar pop-up.
    void toggleDockIcon();
    void toggleMenuItem();
    DisplayModeMenuState menuState() const;

    // The desktop's tray came or went (a panel restarted).
    void systemTrayAvailabilityChanged();

private:
    void applyPresentation();
    // A setting of the two changed by someone else.
    void settingChanged(const QString& key);

    UserDefaults& m_defaults;
    DisplayModeView& m_view;
    std::int32_t m_appType = 1;
    bool m_finishedLaunching = false;
    bool m_writing = false; // the controller's own change of a setting
    int m_changeHandler = -1;
};

} // namespace corvale
