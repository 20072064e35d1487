// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// MIT-SCREEN-SAVER: the time since the last keyboard or mouse input, and
// whether the server's screen saver is on (followed through its notify events).

#include "platform/x11/X11Connection.h"

#include <cstdint>
#include <optional>
#include <xcb/xcb.h>

namespace corvale {

class X11ScreenSaver
{
public:
    explicit X11ScreenSaver(X11Connection& connection) : m_x(connection) {}

    bool available() const { return m_x.screenSaverFirstEvent() >= 0; }
    // Asks for the notify events and reads the current state (one round trip).
    void start();
    // True when the event was the extension's.
    bool handleEvent(const xcb_generic_event_t* event);
    bool active() const { return m_active; }
    // One round trip: the server keeps the count, nothing announces it.
    std::optional<std::uint64_t> idleNanoseconds();

private:
    X11Connection& m_x;
    bool m_active = false;
};

} // namespace corvale
