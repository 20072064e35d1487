// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Qt's own connection to the X server, for the few requests the desktop
// application makes on its windows and the root window beside Qt.

#include <xcb/xcb.h>

namespace corvale::qtx11 {

// None where Qt has no X connection (Wayland, the offscreen platform).
xcb_connection_t* connection();
xcb_atom_t atom(xcb_connection_t* connection, const char* name);
xcb_window_t rootOf(xcb_connection_t* connection);

} // namespace corvale::qtx11
