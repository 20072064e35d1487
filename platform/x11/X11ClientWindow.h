// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the desktop layer knows of one client window, kept up to date from
// property, map and unmap events.

#include "platform/DesktopPlatform.h"
#include "platform/x11/X11Atoms.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <xcb/xcb.h>

namespace corvale {

class DesktopEntryNames;

struct X11ClientWindow
{
    // The facts that come from the server, as bits of `stale`.
    enum Field : unsigned
    {
        Name = 1u << 0,    // WM_NAME
        NetName = 1u << 1, // _NET_WM_NAME
        Class = 1u << 2,   // WM_CLASS
        Pid = 1u << 3,     // _NET_WM_PID, or the X-Resource client id
        Type = 1u << 4,    // _NET_WM_WINDOW_TYPE
        State = 1u << 5,   // _NET_WM_STATE
        MapState = 1u << 6,
        AllFields = (1u << 7) - 1,
    };

    xcb_window_t id = XCB_WINDOW_NONE;
    unsigned stale = AllFields; // fields to fetch at the next refresh
    bool mapped = false;
    bool hidden = false;
    int layer = 0;
    bool desktop = false;       // _NET_WM_WINDOW_TYPE_DESKTOP
    std::int64_t processId = 0; // 0 when unknown
    QString executablePath;
    QString wmInstance; // the two parts of WM_CLASS
    QString wmClass;
    std::optional<QString> netWmName;
    std::optional<QString> wmName;

    // The fields read with GetProperty, and the property and length (in 32-bit units) of each.
    static constexpr Field PropertyFields[] = {Name, NetName, Class, Pid, Type, State};
    static std::pair<xcb_atom_t, std::uint32_t> property(Field field, const X11Atoms& atoms);
    // Takes the field's value from a GetProperty reply (null when the request failed).
    // False for a missing _NET_WM_PID: the process must then be asked of the server.
    bool apply(Field field, const xcb_get_property_reply_t* reply, const X11Atoms& atoms);
    // Also finds the executable when the process changes.
    void setProcessId(std::int64_t pid);

    bool onScreen() const { return mapped && !hidden; }
    // _NET_WM_NAME, else WM_NAME; absent when neither has text.
    std::optional<QString> title() const;
    // The WM_CLASS class, else the executable's base name.
    QString ownerName() const;
    // The name of the program's desktop entry where one matches WM_CLASS, else ownerName().
    // Asked on every look at the front window: the entry's answer is kept for
    // the WM_CLASS it was found for until the entries may say otherwise.
    QString programName(DesktopEntryNames* names) const;
    WindowRecord record(DesktopEntryNames* names) const;

private:
    struct KeptEntryName
    {
        const DesktopEntryNames* names = nullptr;
        int reads = -1;
        QString instance;
        QString className;
        QString name; // empty: no entry matched
    };
    QString entryName(DesktopEntryNames& names) const;
    mutable KeptEntryName m_entryName;
};

} // namespace corvale
