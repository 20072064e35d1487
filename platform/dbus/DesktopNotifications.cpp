// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/DesktopNotifications.h"

#include "platform/dbus/AsyncDBusCall.h"

#include <QDBusMessage>
#include <QStringList>
#include <QVariantMap>

namespace corvale {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(DesktopNotifications::kService, DesktopNotifications::kPath,
                                          kInterface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection bus, QObject* parent)
    : QObject(parent), m_bus(std::move(bus))
{}

DesktopNotifications::~DesktopNotifications()
{
    withdraw();
}

void DesktopNotifications::show(const Question& question)
{
    if (!m_subscribed && m_bus.isConnected()) {
        m_subscribed = m_bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                                     SLOT(actionInvoked(uint, QString))) &&
                       m_bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                                     SLOT(notificationClosed(uint, uint)));
    }
    const quint64 serial = ++m_serial;
    if (!m_bus.isConnected()) {
        if (m_handlers.shown)
            m_handlers.shown(Shown::NoServer);
        return;
    }
    callAsync<QStringList>(m_bus, call(QStringLiteral("GetCapabilities")), this,
                           [this, serial, question](const QDBusPendingReply<QStringList>& reply) {
                               if (serial != m_serial)
                                   return; // another question came meanwhile
                               if (reply.isError()) {
                                   if (m_handlers.shown)
                                       m_handlers.shown(Shown::NoServer);
                                   return;
                               }
                               notify(question, reply.value().contains(QStringLiteral("actions")));
                           });
}

void DesktopNotifications::notify(const Question& question, bool withAnswers)
{
    QStringList actions;
    if (withAnswers) {
        for (const Answer& answer : question.answers)
            actions << answer.key << answer.label;
    }
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("com.corvale.Corvale"));
    // Stays until answered where the server keeps notifications.
    hints.insert(QStringLiteral("resident"), true);
    QDBusMessage notify = call(QStringLiteral("Notify"));
    notify.setArguments({QStringLiteral("Corvale"), m_id, QStringLiteral("com.corvale.Corvale"),
                         question.summary, question.body, actions, hints, -1});
    const quint64 serial = m_serial;
    callAsync<uint>(m_bus, notify, this, [this, serial, withAnswers](const QDBusPendingReply<uint>& reply) {
        if (serial != m_serial) {
            // Withdrawn or replaced before the server answered.
            if (!reply.isError() && reply.value() != m_id)
                m_bus.asyncCall(QDBusMessage(call(QStringLiteral("CloseNotification"))) << reply.value());
            return;
        }
        if (reply.isError()) {
            if (m_handlers.shown)
                m_handlers.shown(Shown::NoServer);
            return;
        }
        m_id = reply.value();
        if (m_handlers.shown)
            m_handlers.shown(withAnswers ? Shown::WithAnswers : Shown::WithoutAnswers);
    });
}

void DesktopNotifications::withdraw()
{
    ++m_serial;
    if (m_id == 0)
        return;
    const uint id = std::exchange(m_id, 0u);
    if (m_bus.isConnected())
        m_bus.asyncCall(QDBusMessage(call(QStringLiteral("CloseNotification"))) << id);
}

void DesktopNotifications::actionInvoked(uint id, const QString& key)
{
    if (id == 0 || id != m_id)
        return;
    m_id = 0; // its NotificationClosed that follows is no dismissal
    ++m_serial;
    if (m_handlers.answered)
        m_handlers.answered(key);
}

void DesktopNotifications::notificationClosed(uint id, uint reason)
{
    Q_UNUSED(reason); // expired, closed by the user or by the server: not answered
    if (id == 0 || id != m_id)
        return;
    m_id = 0;
    ++m_serial;
    if (m_handlers.dismissed)
        m_handlers.dismissed();
}

} // namespace corvale
