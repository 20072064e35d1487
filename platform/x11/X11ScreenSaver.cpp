// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11ScreenSaver.h"

#include <xcb/screensaver.h>

namespace corvale {

namespace {

bool isOn(std::uint8_t state)
{
    return state == XCB_SCREENSAVER_STATE_ON || state == XCB_SCREENSAVER_STATE_CYCLE;
}

} // namespace

void X11ScreenSaver::start()
{
    if (!available())
        return;
    xcb_screensaver_select_input(m_x.raw(), m_x.root(), XCB_SCREENSAVER_EVENT_NOTIFY_MASK);
    idleNanoseconds();
}

bool X11ScreenSaver::handleEvent(const xcb_generic_event_t* event)
{
    if (!available() || (event->response_type & 0x7f) != m_x.screenSaverFirstEvent() + XCB_SCREENSAVER_NOTIFY)
        return false;
    m_active = isOn(reinterpret_cast<const xcb_screensaver_notify_event_t*>(event)->state);
    return true;
}

std::optional<std::uint64_t> X11ScreenSaver::idleNanoseconds()
{
    if (!available())
        return std::nullopt;
    auto info =
        m_x.reply(xcb_screensaver_query_info_reply, xcb_screensaver_query_info(m_x.raw(), m_x.root()));
    if (!info)
        return std::nullopt;
    m_active = isOn(info->state);
    return std::uint64_t{info->ms_since_user_input} * 1'000'000u;
}

} // namespace corvale
