// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11IdleAlarm.h"

#include <cstring>

namespace corvale {

namespace {

// A reading below this is too close to input just made to tell the two apart.
constexpr std::int64_t ShortestWatchedMilliseconds = 2;

xcb_sync_int64_t syncValue(std::int64_t value)
{
    return {static_cast<std::int32_t>(value >> 32), static_cast<std::uint32_t>(value & 0xffffffff)};
}

std::int64_t fromSyncValue(const xcb_sync_int64_t& value)
{
    return (static_cast<std::int64_t>(value.hi) << 32) | value.lo;
}

} // namespace

void X11IdleAlarm::start()
{
    xcb_connection_t* c = m_x.raw();
    const xcb_query_extension_reply_t* sync = xcb_get_extension_data(c, &xcb_sync_id);
    if (!sync || !sync->present)
        return;
    // The protocol wants the version said before any other request; system
    // counters came with 3.0.
    auto version = m_x.reply(xcb_sync_initialize_reply,
                             xcb_sync_initialize(c, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION));
    if (!version || version->major_version < 3)
        return;
    m_firstEvent = sync->first_event;
    m_counter = findCounter();
}

xcb_sync_counter_t X11IdleAlarm::findCounter()
{
    auto list = m_x.reply(xcb_sync_list_system_counters_reply, xcb_sync_list_system_counters(m_x.raw()));
    if (!list)
        return XCB_NONE;
    // Walked by hand: on the wire each entry is 14 bytes and its name, padded
    // to four, while XCB's iterator takes the entry's size from the padded C
    // struct and reads every name two bytes late.
    const auto* entry = reinterpret_cast<const std::uint8_t*>(list.get() + 1);
    const auto* end = reinterpret_cast<const std::uint8_t*>(list.get()) +
                      sizeof(xcb_sync_list_system_counters_reply_t) + std::size_t{list->length} * 4;
    for (std::uint32_t i = 0; i < list->counters_len; ++i) {
        if (end - entry < 14)
            break;
        std::uint32_t counter = 0;
        std::uint16_t nameLength = 0;
        std::memcpy(&counter, entry, 4);
        std::memcpy(&nameLength, entry + 12, 2);
        if (end - entry < 14 + nameLength)
            break;
        if (QByteArray::fromRawData(reinterpret_cast<const char*>(entry + 14), nameLength) == m_counterName)
            return counter;
        entry += (14 + nameLength + 3) & ~3u;
    }
    return XCB_NONE;
}

bool X11IdleAlarm::watch(std::uint64_t idleNanoseconds)
{
    m_armed = false;
    const auto milliseconds = static_cast<std::int64_t>(idleNanoseconds / 1'000'000u);
    if (!available() || m_x.failed() || milliseconds < ShortestWatchedMilliseconds)
        return false;
    // Half the reading: far below what the counter shows while no input comes,
    // far above the zero that input sets it to.
    m_armedValue = milliseconds / 2;
    const std::uint32_t mask = XCB_SYNC_CA_COUNTER | XCB_SYNC_CA_VALUE_TYPE | XCB_SYNC_CA_VALUE |
                               XCB_SYNC_CA_TEST_TYPE | XCB_SYNC_CA_DELTA | XCB_SYNC_CA_EVENTS;
    const auto fill = [this](auto& values) {
        values.counter = m_counter;
        values.valueType = XCB_SYNC_VALUETYPE_ABSOLUTE;
        values.value = syncValue(m_armedValue);
        values.testType = XCB_SYNC_TESTTYPE_NEGATIVE_COMPARISON;
        values.delta = syncValue(0); // fires once, then rests until armed again
        values.events = 1;
    };
    if (m_alarm == XCB_NONE) {
        m_alarm = xcb_generate_id(m_x.raw());
        xcb_sync_create_alarm_value_list_t values{};
        fill(values);
        xcb_sync_create_alarm_aux(m_x.raw(), m_alarm, mask, &values);
    } else {
        xcb_sync_change_alarm_value_list_t values{};
        fill(values);
        xcb_sync_change_alarm_aux(m_x.raw(), m_alarm, mask, &values);
    }
    m_x.flush();
    m_armed = true;
    m_fired = false;
    return true;
}

bool X11IdleAlarm::handleEvent(const xcb_generic_event_t* event)
{
    if (m_firstEvent < 0 || (event->response_type & 0x7f) != m_firstEvent + XCB_SYNC_ALARM_NOTIFY)
        return false;
    const auto* notify = reinterpret_cast<const xcb_sync_alarm_notify_event_t*>(event);
    // A notice of an earlier arming that crossed the new one is not news.
    if (notify->alarm == m_alarm && fromSyncValue(notify->alarm_value) == m_armedValue)
        m_fired = true;
    return true;
}

} // namespace corvale
