// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/LogindInhibitor.h"

#include "base/Localized.h"
#include "platform/dbus/AsyncDBusCall.h"
#include "platform/dbus/LogindNames.h"

#include <QDBusMessage>
#include <QtDebug>
#include <utility>

namespace corvale {

LogindInhibitor::LogindInhibitor(QDBusConnection bus, QString what)
    : m_bus(std::move(bus)), m_what(std::move(what))
{}

void LogindInhibitor::take()
{
    if (isHeld() || m_pending || !m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(logind::Service, logind::ManagerPath,
                                                       logind::ManagerInterface, QStringLiteral("Inhibit"));
    call << m_what << QStringLiteral("Corvale") << localized("Saving the time database")
         << QStringLiteral("delay");
    m_pending = true;
    const std::uint64_t generation = ++m_generation;
    callAsync<QDBusUnixFileDescriptor>(
        m_bus, call, &m_context, [this, generation](const QDBusPendingReply<QDBusUnixFileDescriptor>& reply) {
            if (generation != m_generation)
                return;
            m_pending = false;
            if (reply.isValid() && reply.value().isValid()) {
                m_descriptor = reply.value();
            } else if (!std::exchange(m_warned, true)) {
                qWarning().noquote() << localized("Corvale could not take a %1 inhibitor from logind: %2")
                                            .arg(m_what, reply.error().message());
            }
        });
}

void LogindInhibitor::release()
{
    ++m_generation;
    m_pending = false;
    m_descriptor = QDBusUnixFileDescriptor();
}

} // namespace corvale
