// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The XCB connection of the desktop layer: the display, its root window, the
// atoms we use and the extensions we rely on. Every wait for a reply goes
// through reply(), which counts it, so tests and benchmarks can show that a
// poll with nothing changed costs no round trip.

#include "base/Result.h"
#include "platform/x11/X11Atoms.h"

#include <QCoreApplication>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace corvale {

struct FreeDeleter
{
    void operator()(void* p) const { std::free(p); }
};
template <typename T> using XcbReply = std::unique_ptr<T, FreeDeleter>;

class X11Connection
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Opens $DISPLAY. The error names the display and says why it failed.
    static Result<std::unique_ptr<X11Connection>> open();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    xcb_connection_t* raw() const { return m_connection; }
    xcb_window_t root() const { return m_root; }
    const X11Atoms& atoms() const { return m_atoms; }
    int fileDescriptor() const { return xcb_get_file_descriptor(m_connection); }
    bool failed() const { return xcb_connection_has_error(m_connection) != 0; }

    // The first event code of MIT-SCREEN-SAVER, or -1 when the server lacks it.
    int screenSaverFirstEvent() const { return m_screenSaverFirstEvent; }
    // X-Resource 1.2 or later: the server can name a client's process.
    bool hasClientIds() const { return m_hasClientIds; }

    // Waits for the reply of a request; null when the request failed.
    template <typename Reply, typename Cookie>
    XcbReply<Reply> reply(Reply* (*replyFunction)(xcb_connection_t*, Cookie, xcb_generic_error_t**),
                          Cookie cookie)
    {
        ++m_repliesAwaited;
        xcb_generic_error_t* error = nullptr;
        XcbReply<Reply> result(replyFunction(m_connection, cookie, &error));
        std::free(error);
        return result;
    }

    // The number of replies waited for since the connection was opened.
    std::uint64_t repliesAwaited() const { return m_repliesAwaited; }

    // Sends what is buffered. May read events into XCB's queue while it waits.
    void flush()
    {
        ++m_flushes;
        xcb_flush(m_connection);
    }
    // Grows with every call that may have read from the socket (a reply waited
    // for, a flush): while it stands still XCB's queue holds nothing new.
    std::uint64_t activity() const { return m_repliesAwaited + m_flushes; }

private:
    X11Connection(xcb_connection_t* connection, xcb_window_t root);
    void queryExtensions();

    xcb_connection_t* m_connection;
    xcb_window_t m_root;
    X11Atoms m_atoms;
    int m_screenSaverFirstEvent = -1;
    bool m_hasClientIds = false;
    std::uint64_t m_repliesAwaited = 0;
    std::uint64_t m_flushes = 0;
};

} // namespace corvale
