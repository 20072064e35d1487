// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/RootPropertyListening.h"

#include "app/QtX11Connection.h"

#include <QByteArray>
#include <cstdlib>

namespace corvale {

namespace {

// Larger than any work area (four numbers a desktop) or supported list.
constexpr std::uint32_t kLongestPropertyWords = 16384;

} // namespace

RootPropertyListening::RootPropertyListening()
{
    xcb_connection_t* connection = qtx11::connection();
    if (!connection)
        return;
    m_connection = connection;
    m_root = qtx11::rootOf(connection);
    m_atoms = {qtx11::atom(connection, "_NET_WORKAREA"), qtx11::atom(connection, "_NET_SUPPORTED")};
}

void RootPropertyListening::setListening(bool listening)
{
    if (!m_connection || listening == !m_paused)
        return;
    xcb_connection_t* connection = m_connection;
    if (!listening) {
        for (std::size_t i = 0; i < m_atoms.size(); ++i)
            m_heard[i] = readProperty(m_atoms[i]);
        changeRootEventMask(false);
        m_paused = true;
        return;
    }
    // Listening first: a change from now on reaches Qt by itself, one before
    // shows in the comparison (and a change in between is announced twice).
    changeRootEventMask(true);
    m_paused = false;
    for (std::size_t i = 0; i < m_atoms.size(); ++i) {
        const PropertyValue now = readProperty(m_atoms[i]);
        if (now.exists && now != m_heard[i])
            xcb_change_property(connection, XCB_PROP_MODE_APPEND, m_root, m_atoms[i], now.type, now.format, 0,
                                nullptr);
    }
    xcb_flush(connection);
}

RootPropertyListening::PropertyValue RootPropertyListening::readProperty(std::uint32_t atom) const
{
    xcb_connection_t* connection = m_connection;
    PropertyValue value;
    if (atom == XCB_ATOM_NONE)
        return value;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, m_root, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, kLongestPropertyWords),
        nullptr);
    if (reply && reply->type != XCB_ATOM_NONE) {
        value.exists = true;
        value.type = reply->type;
        value.format = reply->format;
        value.bytes = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return value;
}

void RootPropertyListening::changeRootEventMask(bool withPropertyChanges)
{
    xcb_connection_t* connection = m_connection;
    // From the mask Qt has now, so that whatever else it asked for stays.
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, m_root), nullptr);
    if (!attributes)
        return;
    std::uint32_t mask = attributes->your_event_mask;
    std::free(attributes);
    if (withPropertyChanges)
        mask |= XCB_EVENT_MASK_PROPERTY_CHANGE;
    else
        mask &= ~std::uint32_t(XCB_EVENT_MASK_PROPERTY_CHANGE);
    xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection);
}

} // namespace corvale
