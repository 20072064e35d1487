// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Whether Qt's own X connection hears the property changes of the root
// window. The window manager rewrites _NET_ACTIVE_WINDOW and the stacking
// list there at every switch of windows; Qt wakes its reader thread and the
// main thread for each one, only to look for the two it uses (the work area
// and the list of what the window manager supports) when it places windows
// and menus. The tracker hears the switches on a connection of its own, so
// while the main window is hidden Qt is left out of them: they were about a
// third of what the application cost beyond the tracker while it rested in
// the tray. (A dialog opened from the tray meanwhile is placed by the window
// manager; only a work area changed since the window was hidden is unknown
// to Qt then.)
//
// Listening again, Qt is told of any change it missed: if the work area or
// the supported list changed meanwhile, an empty append to the property
// (which leaves its value as it is) makes the server announce it again to
// every client that listens there, Qt's connection included. A property the
// window manager removed meanwhile cannot be announced that way; Qt keeps
// its last reading of it until the next change, as when it starts before
// the window manager.
//
// Nothing is done where Qt has no X connection (Wayland, the offscreen
// platform of the tests).

#include <QByteArray>
#include <array>
#include <cstdint>

struct xcb_connection_t;

namespace corvale {

class RootPropertyListening final
{
public:
    // Qt listens, as it does by itself, until told otherwise.
    RootPropertyListening();

    void setListening(bool listening);
    bool isListening() const { return !m_paused; }

private:
    struct PropertyValue
    {
        bool exists = false;
        std::uint32_t type = 0;
        std::uint8_t format = 0;
        QByteArray bytes;
        friend bool operator==(const PropertyValue&, const PropertyValue&) = default;
    };

    PropertyValue readProperty(std::uint32_t atom) const;
    void changeRootEventMask(bool withPropertyChanges);

    xcb_connection_t* m_connection = nullptr; // Qt's
    std::uint32_t m_root = 0;
    // _NET_WORKAREA and _NET_SUPPORTED, and what they held when Qt stopped
    // listening.
    std::array<std::uint32_t, 2> m_atoms{};
    std::array<PropertyValue, 2> m_heard;
    bool m_paused = false;
};

} // namespace corvale
