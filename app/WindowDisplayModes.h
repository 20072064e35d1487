// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The display modes on the main window and the desktop: the taskbar presence
// of the window, the tray icon (made while it is shown), the toolbar pop-up
// with its face and two items, and the window's note when the desktop has no
// tray.

#include "app/TaskbarPresence.h"
#include "shell/DisplayModeView.h"

#include <QObject>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolButton;

namespace corvale {

class CVWindow;
class DisplayModeController;
class StatusMenuModel;
class StatusTrayIcon;

class WindowDisplayModes final : public QObject, public DisplayModeView
{
    Q_OBJECT

public:
    // None is owned; all outlive this object. showWindow brings the main
    // window up (a left click on the tray icon, the application's activation).
    WindowDisplayModes(CVWindow& window, StatusMenuModel& menuModel, std::function<void()> showWindow);
    ~WindowDisplayModes() override;

    // The controller the pop-up's two items go to.
    void setController(DisplayModeController* controller) { m_controller = controller; }
    StatusTrayIcon* tray() const { return m_tray.get(); }
    QToolButton& popUp() const { return *m_popUp; }
    QAction& dockItem() const { return *m_dockItem; }
    QAction& menuItem() const { return *m_menuItem; }
    TaskbarPresence& taskbar() { return m_taskbar; }

    // DisplayModeView
    bool isSystemTrayAvailable() const override;
    bool canLeaveTaskbar() const override;
    void setTaskbarPresence(bool shown) override;
    void setStatusItemShown(bool shown) override;
    void activateApplication() override;
    void setWindowStateShown(bool shown) override;
    void showDisplayModeMenu(const DisplayModeMenuState& state) override;
    void showTrayUnavailable(bool unavailable) override;

private:
    CVWindow& m_window;
    StatusMenuModel& m_menuModel;
    std::function<void()> m_showWindow;
    DisplayModeController* m_controller = nullptr;
    TaskbarPresence m_taskbar;
    std::unique_ptr<StatusTrayIcon> m_tray;
    QToolButton* m_popUp = nullptr; // owned by the window
    QAction* m_dockItem = nullptr;
    QAction* m_menuItem = nullptr;
    QLabel* m_trayNote = nullptr; // owned by the window's status bar
};

} // namespace corvale
