// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/DesktopBuses.h"

#include <QFileInfo>

namespace corvale {

namespace {

// Without an address and without the usual socket, libdbus would "autolaunch" a
// session bus of its own, which then outlives us; we would rather have none.
bool hasSessionBus()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}

QString privateName(const char* role, const void* owner)
{
    return QStringLiteral("corvale-%1-%2")
        .arg(QLatin1String(role))
        .arg(reinterpret_cast<quintptr>(owner), 0, 16);
}

} // namespace

DesktopBuses::DesktopBuses(const DesktopBusAddresses& addresses)
{
    if (!addresses.system.isEmpty()) {
        m_systemName = privateName("system", this);
        QDBusConnection::connectToBus(addresses.system, m_systemName);
        m_ownsSystem = true;
    } else {
        m_systemName = QDBusConnection::systemBus().name();
    }
    if (!addresses.session.isEmpty()) {
        m_sessionName = privateName("session", this);
        QDBusConnection::connectToBus(addresses.session, m_sessionName);
        m_ownsSession = true;
    } else if (hasSessionBus()) {
        m_sessionName = QDBusConnection::sessionBus().name();
    } else {
        m_sessionName = privateName("no-session", this); // names no connection: never connected
    }
}

DesktopBuses::~DesktopBuses()
{
    if (m_ownsSystem)
        QDBusConnection::disconnectFromBus(m_systemName);
    if (m_ownsSession)
        QDBusConnection::disconnectFromBus(m_sessionName);
}

QDBusConnection DesktopBuses::system() const
{
    return QDBusConnection(m_systemName);
}

QDBusConnection DesktopBuses::session() const
{
    return QDBusConnection(m_sessionName);
}

} // namespace corvale
