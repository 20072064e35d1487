// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The client windows of the desktop and the active one, cached so that reading
// them costs nothing when nothing changed. Events mark what went stale; refresh()
// fetches all of it in one pipelined batch of requests.

#include "platform/DesktopPlatform.h"
#include "platform/x11/X11ClientWindow.h"
#include "platform/x11/X11Connection.h"

#include <unordered_map>
#include <vector>
#include <xcb/xcb.h>

namespace corvale {

class X11WindowCache
{
public:
    // Names the windows' programs from their desktop entries when names is given.
    X11WindowCache(X11Connection& connection, DesktopEntryNames* names);

    // Asks for the root window's property events; everything starts stale.
    void start();
    // True when the event may change what the cache answers (a property it
    // reads, the stacking, the active window, a window mapped or gone).
    bool handleEvent(const xcb_generic_event_t* event);
    bool isStale() const;
    // Fetches whatever events marked stale. Waits for replies, so it may queue
    // further events, which the caller drains.
    void refresh();

    // Viewable windows without _NET_WM_STATE_HIDDEN, front to back.
    const std::vector<WindowRecord>& onScreenWindows();
    // The window _NET_ACTIVE_WINDOW names, or null (the desktop, or none).
    const X11ClientWindow* activeWindow() const;

private:
    void refreshRoot();
    void track(const std::vector<xcb_window_t>& windows);
    void refreshWindows();
    void lookUpProcessIds(const std::vector<xcb_window_t>& windows);
    bool markStale(xcb_window_t window, xcb_atom_t atom);

    X11Connection& m_x;
    DesktopEntryNames* m_names;
    std::unordered_map<xcb_window_t, X11ClientWindow> m_windows;
    std::vector<xcb_window_t> m_stacking; // bottom to top, as the window manager lists them
    xcb_window_t m_active = XCB_WINDOW_NONE;
    bool m_stackingStale = true;
    bool m_activeStale = true;
    bool m_windowsStale = false;
    bool m_listChanged = true;
    std::vector<WindowRecord> m_onScreen;
};

} // namespace corvale
