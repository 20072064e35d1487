// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the display modes ask of the window layer. The "Dock icon" of the
// settings is the taskbar presence: shown, the main window is a normal window
// with its menu bar; hidden, the window stays out of the taskbar and its menu
// bar is hidden (its commands stay on their keys). The status item is the
// tray icon.

#include <QString>

namespace corvale {

// The toolbar pop-up that switches the two presentations: its face and its two items.
struct DisplayModeMenuState
{
    QString faceImage; // "Display-Dock", "Display-Menubar" or "Display-Both"
    QString dockItemTitle;
    QString dockItemImage;
    bool dockItemEnabled = true;
    QString dockItemToolTip; // why it is disabled, where the desktop decides
    QString menuItemTitle;
    QString menuItemImage;
    bool menuItemEnabled = true;

    bool operator==(const DisplayModeMenuState&) const = default;
};

class DisplayModeView
{
public:
    virtual ~DisplayModeView() = default;

    // Whether the desktop shows tray icons at all.
    virtual bool isSystemTrayAvailable() const = 0;
    // Whether a window may leave the taskbar (Wayland compositors keep every window there).
    virtual bool canLeaveTaskbar() const { return true; }
    virtual void setTaskbarPresence(bool shown) = 0;
    virtual void setStatusItemShown(bool shown) = 0;
    // Raises the application's main window (the macOS activation).
    virtual void activateApplication() = 0;
    // The controller's setWindowStateShown: true brings the main window to the front.
    virtual void setWindowStateShown(bool shown) = 0;
    virtual void showDisplayModeMenu(const DisplayModeMenuState& state) = 0;
    // The tray setting is kept but cannot be honoured: the window says so.
    virtual void showTrayUnavailable(bool unavailable) = 0;
};

} // namespace corvale
