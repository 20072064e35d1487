// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/DisplayModeController.h"

#include "base/Localized.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

DisplayModeController::DisplayModeController(UserDefaults& defaults, DisplayModeView& view)
    : m_defaults(defaults), m_view(view)
{
    m_changeHandler = m_defaults.addChangeHandler([this](const QString& key) { settingChanged(key); });
}

DisplayModeController::~DisplayModeController()
{
    m_defaults.removeChangeHandler(m_changeHandler);
}

void DisplayModeController::settingChanged(const QString& key)
{
    if (m_writing || !m_finishedLaunching || (key != kCVPrefAppType && key != kCVPrefShowMenuItem))
        return;
    m_appType = m_defaults.integerForKey(kCVPrefAppType) == 1 ? 1 : 0;
    applyPresentation();
    reloadAppType();
}

void DisplayModeController::applyAtStartup()
{
    setShowDockIcon(m_defaults.integerForKey(kCVPrefAppType) == 1, true);
}

void DisplayModeController::applicationDidFinishLaunching()
{
    setShowMenuBarItem(showMenuBarItem());
    m_finishedLaunching = true;
}

bool DisplayModeController::showMenuBarItem() const
{
    return m_defaults.boolForKey(kCVPrefShowMenuItem);
}

bool DisplayModeController::trayShown() const
{
    return showMenuBarItem() && m_view.isSystemTrayAvailable();
}

bool DisplayModeController::taskbarShown() const
{
    return showDockIcon() || !trayShown() || !m_view.canLeaveTaskbar();
}

QString DisplayModeController::taskbarStaysReason()
{
    return localized("This desktop keeps every window in the taskbar (Wayland), so Corvale stays there too. "
                     "The setting is kept for an X11 session.");
}

void DisplayModeController::applyPresentation()
{
    m_view.setTaskbarPresence(taskbarShown());
    m_view.setStatusItemShown(trayShown());
    m_view.showTrayUnavailable(showMenuBarItem() && !m_view.isSystemTrayAvailable());
}

void DisplayModeController::setShowDockIcon(bool show, bool fromStartup)
{
    m_appType = show ? 1 : 0;
    m_writing = true;
    m_defaults.setInteger(kCVPrefAppType, m_appType);
    m_writing = false;
    applyPresentation();
    if (show && !fromStartup)
        m_view.activateApplication();
    // During the launch nothing is brought forward.
    if (m_finishedLaunching)
        m_view.setWindowStateShown(true);
    reloadAppType();
}

void DisplayModeController::setShowMenuBarItem(bool show)
{
    m_writing = true;
    m_defaults.setBool(kCVPrefShowMenuItem, show);
    m_writing = false;
    applyPresentation();
    reloadAppType();
}

void DisplayModeController::reloadAppType()
{
    if (!showMenuBarItem() && !showDockIcon())
        setShowDockIcon(true, false);
    m_view.showDisplayModeMenu(menuState());
}

void DisplayModeController::toggleDockIcon()
{
    if (!m_view.canLeaveTaskbar())
        return; // the item is disabled: nothing the desktop would honour
    if (m_appType != 0 && !showMenuBarItem())
        setShowDockIcon(true, false); // the one presentation left stays
    else
        setShowDockIcon(!showDockIcon(), false);
}

void DisplayModeController::toggleMenuItem()
{
    // Where the taskbar entry stays whatever the setting says, the tray may go.
    if (m_appType != 1 && m_view.canLeaveTaskbar())
        setShowMenuBarItem(true); // the one presentation left stays
    else
        setShowMenuBarItem(!showMenuBarItem());
}

DisplayModeMenuState DisplayModeController::menuState() const
{
    const bool canLeave = m_view.canLeaveTaskbar();
    const bool dock = showDockIcon() || !canLeave; // as the user sees it
    const bool menu = showMenuBarItem();
    DisplayModeMenuState state;
    state.dockItemTitle = dock ? localized("Hide Taskbar Entry") : localized("Show Taskbar Entry");
    state.dockItemImage = dock ? QStringLiteral("Display-Dock-Hide") : QStringLiteral("Display-Dock-Show");
    state.dockItemEnabled = menu && canLeave;
    if (!canLeave)
        state.dockItemToolTip = taskbarStaysReason();
    state.menuItemTitle = menu ? localized("Hide Tray Icon") : localized("Show Tray Icon");
    state.menuItemImage =
        menu ? QStringLiteral("Display-Menubar-Hide") : QStringLiteral("Display-Menubar-Show");
    state.menuItemEnabled = dock;
    state.faceImage = dock && !menu ? kDockImage : !dock && menu ? kMenubarImage : kBothImage;
    return state;
}

void DisplayModeController::systemTrayAvailabilityChanged()
{
    applyPresentation();
    m_view.showDisplayModeMenu(menuState());
}

} // namespace corvale
