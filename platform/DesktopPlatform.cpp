// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/DesktopPlatform.h"

#include <algorithm>

namespace corvale {

void DesktopPlatform::addListener(DesktopListener* listener)
{
    if (std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void DesktopPlatform::removeListener(DesktopListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

template <typename F> void DesktopPlatform::each(F f)
{
    // A copy, so that a handler may add or remove listeners.
    const auto listeners = m_listeners;
    for (DesktopListener* l : listeners) {
        if (std::find(m_listeners.begin(), m_listeners.end(), l) != m_listeners.end())
            f(l);
    }
}

void DesktopPlatform::notifyFrontApplicationSwitched()
{
    each([](DesktopListener* l) { l->frontApplicationSwitched(); });
}

void DesktopPlatform::notifyPowerMessage(PowerMessage message)
{
    each([message](DesktopListener* l) { l->powerMessage(message); });
}

void DesktopPlatform::notifySessionResignedActive()
{
    each([](DesktopListener* l) { l->sessionResignedActive(); });
}

void DesktopPlatform::notifySessionBecameActive()
{
    each([](DesktopListener* l) { l->sessionBecameActive(); });
}

void DesktopPlatform::notifyWillPowerOff()
{
    each([](DesktopListener* l) { l->willPowerOff(); });
}

void DesktopPlatform::notifyDesktopLost()
{
    each([](DesktopListener* l) { l->desktopLost(); });
}

void DesktopPlatform::notifyDesktopMayHaveChanged()
{
    each([](DesktopListener* l) { l->desktopMayHaveChanged(); });
}

} // namespace corvale
