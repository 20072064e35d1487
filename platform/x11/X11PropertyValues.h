// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads the values of window properties out of GetProperty replies. Malformed
// replies (wrong format, short data) give "no value", never a crash.

#include "platform/x11/X11Atoms.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>
#include <xcb/xcb.h>

namespace corvale::x11property {

// The longest title read, in bytes; longer ones are cut (at a character boundary).
constexpr std::uint32_t MaxTitleBytes = 16384;

// A text property, decoded by its type: UTF8_STRING as UTF-8, STRING as Latin-1,
// COMPOUND_TEXT as ISO 2022. `alwaysUtf8` is for _NET_WM_NAME, which is UTF-8 by
// definition whatever type a careless client gave it.
std::optional<QString> text(const xcb_get_property_reply_t* reply, const X11Atoms& atoms, bool alwaysUtf8);
// The class part of WM_CLASS ("instance\0class\0").
struct WindowClass
{
    QString instance;
    QString className;
};
WindowClass wmClass(const xcb_get_property_reply_t* reply);
std::optional<std::uint32_t> cardinal(const xcb_get_property_reply_t* reply);
// A list of 32-bit values: atoms or window ids.
std::vector<std::uint32_t> list32(const xcb_get_property_reply_t* reply);

} // namespace corvale::x11property
