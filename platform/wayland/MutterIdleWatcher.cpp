// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/MutterIdleWatcher.h"

#include <QDBusConnectionInterface>

namespace corvale {

namespace {

const QString kPath = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
const QString kInterface = QStringLiteral("org.gnome.Mutter.IdleMonitor");
constexpr int kCallTimeoutMs = 2000;

} // namespace

MutterIdleWatcher::MutterIdleWatcher(QDBusConnection bus, IdleEstimate& estimate,
                                     std::function<std::uint64_t()> now)
    : m_bus(std::move(bus)), m_estimate(estimate), m_now(std::move(now))
{}

MutterIdleWatcher::~MutterIdleWatcher()
{
    for (const std::uint32_t watch : {m_idleWatch, m_activeWatch}) {
        if (!watch)
            continue;
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), kPath, kInterface,
                                                           QStringLiteral("RemoveWatch"));
        call.setArguments({watch});
        m_bus.send(call);
    }
}

bool MutterIdleWatcher::offered(const QDBusConnection& bus)
{
    return bus.isConnected() && bus.interface()->isServiceRegistered(QString::fromLatin1(kService));
}

std::uint32_t MutterIdleWatcher::addWatch(const QString& method, const QVariantList& arguments)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QString::fromLatin1(kService), kPath, kInterface, method);
    call.setArguments(arguments);
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage ? reply.arguments().value(0).toUInt() : 0;
}

bool MutterIdleWatcher::start()
{
    // Subscribed with the monitor as the sender: a stranger's WatchFired is not ours.
    m_bus.connect(QString::fromLatin1(kService), kPath, kInterface, QStringLiteral("WatchFired"), this,
                  SLOT(watchFired(QDBusMessage)));
    const auto timeoutMs = static_cast<qulonglong>(m_estimate.timeoutNanoseconds() / 1000000);
    m_idleWatch = addWatch(QStringLiteral("AddIdleWatch"), {QVariant::fromValue(timeoutMs)});
    if (!m_idleWatch)
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), kPath, kInterface,
                                                       QStringLiteral("GetIdletime"));
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    const qulonglong idleMs = reply.arguments().value(0).toULongLong();
    if (reply.type() == QDBusMessage::ReplyMessage && idleMs >= timeoutMs) {
        // Already idle for longer than the watch: it will not fire until the next input and idle spell.
        const std::uint64_t now = m_now();
        const std::uint64_t idle = idleMs * 1000000;
        m_estimate.idled(now > idle ? now - idle + m_estimate.timeoutNanoseconds()
                                    : m_estimate.timeoutNanoseconds());
        m_activeWatch = addWatch(QStringLiteral("AddUserActiveWatch"), {});
    }
    return true;
}

void MutterIdleWatcher::watchFired(const QDBusMessage& message)
{
    const std::uint32_t id = message.arguments().value(0).toUInt();
    if (id && id == m_idleWatch) {
        // Mutter fires a new idle watch at once when the idle time is past it
        // already; the user-active watch added at the start then stands.
        if (!m_activeWatch) {
            m_estimate.idled(m_now());
            m_activeWatch = addWatch(QStringLiteral("AddUserActiveWatch"), {});
        }
    } else if (id && id == m_activeWatch) {
        m_activeWatch = 0; // user-active watches fire once
        m_estimate.resumed();
    }
}

} // namespace corvale
