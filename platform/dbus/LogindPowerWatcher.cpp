// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/LogindPowerWatcher.h"

#include "base/Localized.h"
#include "platform/dbus/LogindNames.h"

#include <QDBusConnectionInterface>
#include <QDBusError>
#include <utility>

namespace corvale {

LogindPowerWatcher::LogindPowerWatcher(const QDBusConnection& bus, Handlers handlers)
    : m_bus(bus), m_handlers(std::move(handlers)), m_sleep(bus, QStringLiteral("sleep")),
      m_shutdown(bus, QStringLiteral("shutdown"))
{}

bool LogindPowerWatcher::start()
{
    if (!m_bus.isConnected()) {
        const QString reason = m_bus.lastError().message();
        m_problem = tr("no system bus (%1)").arg(reason.isEmpty() ? tr("not connected") : reason);
        return false;
    }
    m_problem = tr("logind is not on the system bus");
    if (!m_bus.interface() || !m_bus.interface()->isServiceRegistered(logind::Service))
        return false;
    const bool sleep = m_bus.connect(logind::Service, logind::ManagerPath, logind::ManagerInterface,
                                     QStringLiteral("PrepareForSleep"), this, SLOT(prepareForSleep(bool)));
    const bool shutdown =
        m_bus.connect(logind::Service, logind::ManagerPath, logind::ManagerInterface,
                      QStringLiteral("PrepareForShutdown"), this, SLOT(prepareForShutdown(bool)));
    if (!sleep || !shutdown)
        return false;
    m_problem.clear();
    m_sleep.take();
    m_shutdown.take();
    return true;
}

void LogindPowerWatcher::prepareForSleep(bool starting)
{
    if (starting) {
        if (m_handlers.willSleep)
            m_handlers.willSleep();
        return;
    }
    // Armed again first, so that a sleep soon after the wake is delayed as well.
    m_sleep.take();
    if (m_handlers.hasWoken)
        m_handlers.hasWoken();
}

void LogindPowerWatcher::prepareForShutdown(bool starting)
{
    if (!starting) {
        m_shutdown.take(); // the shutdown was cancelled
        return;
    }
    if (m_handlers.willPowerOff)
        m_handlers.willPowerOff();
    m_shutdown.release();
}

} // namespace corvale
