// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/LogindSessionWatcher.h"

#include "platform/dbus/AsyncDBusCall.h"
#include "platform/dbus/LogindNames.h"

#include <QDBusMessage>
#include <unistd.h>
#include <utility>

namespace corvale {

LogindSessionWatcher::LogindSessionWatcher(QDBusConnection bus, Handlers handlers)
    : m_bus(std::move(bus)), m_handlers(std::move(handlers))
{}

void LogindSessionWatcher::start()
{
    if (m_bus.isConnected())
        findSession(!qEnvironmentVariableIsEmpty("XDG_SESSION_ID"));
}

void LogindSessionWatcher::findSession(bool byId)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        logind::Service, logind::ManagerPath, logind::ManagerInterface,
        byId ? QStringLiteral("GetSession") : QStringLiteral("GetSessionByPID"));
    if (byId)
        call << qEnvironmentVariable("XDG_SESSION_ID");
    else
        call << static_cast<uint>(::getpid());
    callAsync<QDBusObjectPath>(m_bus, call, this,
                               [this, byId](const QDBusPendingReply<QDBusObjectPath>& reply) {
                                   if (reply.isValid())
                                       follow(reply.value().path());
                                   else if (byId) // a stale id, say from a terminal of another session
                                       findSession(false);
                               });
}

void LogindSessionWatcher::follow(const QString& path)
{
    m_path = path;
    // Subscribed before the first read, so that no change falls in between.
    m_bus.connect(logind::Service, m_path, logind::PropertiesInterface, QStringLiteral("PropertiesChanged"),
                  this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    readProperties();
}

void LogindSessionWatcher::readProperties()
{
    QDBusMessage call = QDBusMessage::createMethodCall(logind::Service, m_path, logind::PropertiesInterface,
                                                       QStringLiteral("GetAll"));
    call << logind::SessionInterface;
    callAsync<QVariantMap>(m_bus, call, this, [this](const QDBusPendingReply<QVariantMap>& reply) {
        if (reply.isValid())
            apply(reply.value());
    });
}

void LogindSessionWatcher::propertiesChanged(const QString& interface, const QVariantMap& changed,
                                             const QStringList& invalidated)
{
    if (interface != logind::SessionInterface)
        return;
    apply(changed);
    if (invalidated.contains(QStringLiteral("Active")) || invalidated.contains(QStringLiteral("LockedHint")))
        readProperties();
}

void LogindSessionWatcher::apply(const QVariantMap& values)
{
    if (const auto active = values.find(QStringLiteral("Active")); active != values.end()) {
        const bool now = active->toBool();
        const std::optional<bool> before = std::exchange(m_active, now);
        // The first reading announces only a session that is not in front: a
        // tracker started in it must not book the other user's time.
        const bool changed = before ? *before != now : !now;
        if (changed && m_handlers.activeChanged)
            m_handlers.activeChanged(now);
    }
    if (const auto locked = values.find(QStringLiteral("LockedHint")); locked != values.end()) {
        const bool now = locked->toBool();
        if (std::exchange(m_locked, now) != now && m_handlers.lockedChanged)
            m_handlers.lockedChanged(now);
    }
}

} // namespace corvale
