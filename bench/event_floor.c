// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

/* The floor under a tracker that follows the desktop by its events instead
   of a poll: a process that waits for X PropertyNotify events on the root
   window (the window manager's _NET_ACTIVE_WINDOW) and on the active window
   (its title), and on each change reads what a tracker must read: the
   active window, then its title. It wakes only when something changed, and
   not at all while nothing does. scripts/bench-track measures it beside
   `corvale track` and the ten-a-second loop. Runs until it is ended by a
   signal or the display closes. */

#include <stdlib.h>
#include <string.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, (uint16_t)strlen(name), name), 0);
    xcb_atom_t found = reply ? reply->atom : XCB_ATOM_NONE;
    free(reply);
    return found;
}

static xcb_window_t activeWindow(xcb_connection_t* c, xcb_window_t root, xcb_atom_t property)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, root, property, XCB_ATOM_WINDOW, 0, 1), 0);
    xcb_window_t window = XCB_WINDOW_NONE;
    if (reply && xcb_get_property_value_length(reply) == 4)
        window = *(xcb_window_t*)xcb_get_property_value(reply);
    free(reply);
    return window;
}

// The title's length, read as a tracker reads it (the whole property).
static int titleLength(xcb_connection_t* c, xcb_window_t window, xcb_atom_t name, xcb_atom_t utf8)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, name, utf8, 0, 1024), 0);
    const int length = reply ? xcb_get_property_value_length(reply) : 0;
    free(reply);
    return length;
}

static void watch(xcb_connection_t* c, xcb_window_t window, uint32_t mask)
{
    if (window != XCB_WINDOW_NONE)
        xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

int main(void)
{
    xcb_connection_t* c = xcb_connect(0, 0);
    if (xcb_connection_has_error(c))
        return 1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    const xcb_atom_t name = atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
    watch(c, root, XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_window_t front = activeWindow(c, root, active);
    watch(c, front, XCB_EVENT_MASK_PROPERTY_CHANGE);
    volatile int seen = titleLength(c, front, name, utf8);
    xcb_flush(c);
    for (xcb_generic_event_t* event; (event = xcb_wait_for_event(c)); free(event)) {
        if ((event->response_type & 0x7f) != XCB_PROPERTY_NOTIFY)
            continue;
        const xcb_property_notify_event_t* notify = (const xcb_property_notify_event_t*)event;
        if (notify->window == root && notify->atom == active) {
            const xcb_window_t now = activeWindow(c, root, active);
            if (now != front) {
                watch(c, front, XCB_EVENT_MASK_NO_EVENT);
                watch(c, now, XCB_EVENT_MASK_PROPERTY_CHANGE);
                front = now;
            }
            seen = titleLength(c, front, name, utf8);
        } else if (notify->window == front && notify->atom == name) {
            seen = titleLength(c, front, name, utf8);
        }
        xcb_flush(c);
    }
    (void)seen;
    return 0;
}
