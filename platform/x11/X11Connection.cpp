// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11Connection.h"

#include "base/Localized.h"

#include <xcb/res.h>
#include <xcb/screensaver.h>
#include <xcb/sync.h>

namespace corvale {

namespace {

QString connectionErrorText(int code)
{
    switch (code) {
    case XCB_CONN_CLOSED_EXT_NOTSUPPORTED:
        return localized("an extension is not supported");
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
        return localized("out of memory");
    case XCB_CONN_CLOSED_PARSE_ERR:
        return localized("the display name cannot be parsed");
    case XCB_CONN_CLOSED_INVALID_SCREEN:
        return localized("the display has no such screen");
    default:
        return localized("the X server cannot be reached or refused the connection");
    }
}

} // namespace

Result<std::unique_ptr<X11Connection>> X11Connection::open()
{
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        return Error{localized("No X display: DISPLAY is not set (Corvale tracks an X11 desktop; "
                               "under Wayland it needs Xwayland)")};
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    if (const int code = xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return Error{
            localized("Cannot open the X display \"%1\": %2").arg(display, connectionErrorText(code))};
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i)
        xcb_screen_next(&screens);
    if (screens.rem == 0) {
        xcb_disconnect(connection);
        return Error{localized("Cannot open the X display \"%1\": %2")
                         .arg(display, connectionErrorText(XCB_CONN_CLOSED_INVALID_SCREEN))};
    }
    return std::unique_ptr<X11Connection>(new X11Connection(connection, screens.data->root));
}

X11Connection::X11Connection(xcb_connection_t* connection, xcb_window_t root)
    : m_connection(connection), m_root(root)
{
    xcb_prefetch_extension_data(m_connection, &xcb_screensaver_id);
    xcb_prefetch_extension_data(m_connection, &xcb_res_id);
    xcb_prefetch_extension_data(m_connection, &xcb_sync_id);
    m_atoms = X11Atoms::intern(m_connection, [this] { ++m_repliesAwaited; });
    queryExtensions();
}

X11Connection::~X11Connection()
{
    xcb_disconnect(m_connection);
}

void X11Connection::queryExtensions()
{
    if (const xcb_query_extension_reply_t* saver = xcb_get_extension_data(m_connection, &xcb_screensaver_id);
        saver && saver->present)
        m_screenSaverFirstEvent = saver->first_event;

    const xcb_query_extension_reply_t* res = xcb_get_extension_data(m_connection, &xcb_res_id);
    if (!res || !res->present)
        return;
    // Client ids (and with them process ids) came with version 1.2.
    auto version = reply(xcb_res_query_version_reply, xcb_res_query_version(m_connection, 1, 2));
    m_hasClientIds =
        version && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
}

} // namespace corvale
