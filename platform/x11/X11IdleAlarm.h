// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Input coming back after an idle reading, told by the server instead of
// asked for on every tick: an XSync alarm on the IDLETIME system counter.
// The counter falls to zero on any keyboard or mouse input; the alarm fires
// once when it falls to half the reading or below. Being a comparison, it
// also fires at once when input came between the reading and the arming, so
// no input is missed in between.

#include "platform/x11/X11Connection.h"

#include <QByteArray>
#include <cstdint>
#include <xcb/sync.h>
#include <xcb/xcb.h>

namespace corvale {

class X11IdleAlarm
{
public:
    // The counter is named for tests that stand for a server without one.
    explicit X11IdleAlarm(X11Connection& connection, QByteArray counterName = QByteArrayLiteral("IDLETIME"))
        : m_x(connection), m_counterName(std::move(counterName))
    {}

    // Finds the counter (two round trips, once). Without the extension or the
    // counter the alarm is unavailable and watch() refuses.
    void start();
    bool available() const { return m_counter != XCB_NONE; }

    // Arms the alarm after a reading of the idle time. False when it cannot be
    // armed: unavailable, or a reading too short to tell from new input.
    bool watch(std::uint64_t idleNanoseconds);
    // True once input came back after the last watch(), and when nothing is
    // watched (the caller must then ask). Looks only at events already handled.
    bool inputCameBack() const { return !m_armed || m_fired; }
    // Makes inputCameBack() true until the next watch(): for when the alarm
    // cannot be trusted to have seen what happened (a wake from sleep).
    void forget() { m_armed = false; }

    // True when the event was the alarm's.
    bool handleEvent(const xcb_generic_event_t* event);

private:
    xcb_sync_counter_t findCounter();

    X11Connection& m_x;
    QByteArray m_counterName;
    int m_firstEvent = -1;
    xcb_sync_counter_t m_counter = XCB_NONE;
    xcb_sync_alarm_t m_alarm = XCB_NONE;
    std::int64_t m_armedValue = 0; // milliseconds; tells this arming's notice from an older one's
    bool m_armed = false;
    bool m_fired = false;
};

} // namespace corvale
