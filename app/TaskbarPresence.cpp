// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/TaskbarPresence.h"

#include "app/QtX11Connection.h"

#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <cstdlib>
#include <cstring>

namespace corvale {

using qtx11::atom;
using qtx11::rootOf;

TaskbarPresence::TaskbarPresence(QMainWindow& window) : m_window(window)
{
    m_window.installEventFilter(this);
}

TaskbarPresence::~TaskbarPresence()
{
    m_window.removeEventFilter(this);
}

void TaskbarPresence::setShown(bool shown)
{
    m_shown = shown;
    m_window.menuBar()->setVisible(shown);
    if (m_window.isVisible())
        writeWindowState(true);
}

bool TaskbarPresence::eventFilter(QObject* watched, QEvent* event)
{
    // Sent before the window is mapped: the state goes on the window itself,
    // where the window manager reads it when it takes the window.
    if (watched == &m_window && event->type() == QEvent::Show)
        writeWindowState(false);
    return QObject::eventFilter(watched, event);
}

void TaskbarPresence::writeWindowState(bool mapped)
{
    xcb_connection_t* connection = qtx11::connection();
    if (!connection)
        return;
    const xcb_window_t window = xcb_window_t(m_window.winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skips[] = {atom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                atom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    if (mapped) {
        // A managed window asks the window manager (EWMH _NET_WM_STATE message).
        xcb_client_message_event_t message;
        std::memset(&message, 0, sizeof message);
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = state;
        message.data.data32[0] = m_shown ? 0 : 1; // remove : add
        message.data.data32[1] = skips[0];
        message.data.data32[2] = skips[1];
        message.data.data32[3] = 1; // from a normal application
        xcb_send_event(connection, 0, rootOf(connection),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
    } else {
        // Qt merges what it adds at mapping with what the property holds.
        std::vector<xcb_atom_t> atoms;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, state, XCB_ATOM_ATOM, 0, 1024), nullptr);
        if (reply && reply->format == 32) {
            const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
            atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
        }
        std::free(reply);
        std::erase_if(atoms, [&](xcb_atom_t a) { return a == skips[0] || a == skips[1]; });
        if (!m_shown)
            atoms.insert(atoms.end(), std::begin(skips), std::end(skips));
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, state, XCB_ATOM_ATOM, 32,
                            std::uint32_t(atoms.size()), atoms.data());
    }
    xcb_flush(connection);
}

} // namespace corvale
