// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/SystemPowerRegistration.h"

#include <utility>

namespace corvale {

bool SystemPowerRegistration::registerOnce(const QDBusConnection& systemBus,
                                           LogindPowerWatcher::Handlers handlers)
{
    if (m_watcher)
        return true;
    auto watcher = std::make_unique<LogindPowerWatcher>(systemBus, std::move(handlers));
    if (!watcher->start()) {
        m_problem = watcher->problem();
        return false;
    }
    m_problem.clear();
    m_watcher = std::move(watcher);
    return true;
}

void SystemPowerRegistration::allowSleep()
{
    if (m_watcher)
        m_watcher->allowSleep();
}

} // namespace corvale
