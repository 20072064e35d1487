// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Questions as desktop notifications through org.freedesktop.Notifications
// on the session bus: the server's capabilities are asked each time, so that
// a server started or stopped meanwhile is taken as it is; buttons go along
// only where it has "actions". A question shown again replaces the one shown
// (replaces_id), so the desktop never holds more than one.

#include "platform/QuestionNotifier.h"

#include <QDBusConnection>
#include <QObject>

namespace corvale {

class DesktopNotifications : public QObject, public QuestionNotifier
{
    Q_OBJECT

public:
    static inline const QString kService = QStringLiteral("org.freedesktop.Notifications");
    static inline const QString kPath = QStringLiteral("/org/freedesktop/Notifications");

    explicit DesktopNotifications(QDBusConnection bus, QObject* parent = nullptr);
    ~DesktopNotifications() override;

    void setHandlers(Handlers handlers) override { m_handlers = std::move(handlers); }
    void show(const Question& question) override;
    void withdraw() override;

private Q_SLOTS:
    void actionInvoked(uint id, const QString& key);
    void notificationClosed(uint id, uint reason);

private:
    void notify(const Question& question, bool withAnswers);

    QDBusConnection m_bus;
    Handlers m_handlers;
    uint m_id = 0;        // the notification shown, 0 for none
    quint64 m_serial = 0; // of the last show(): an older reply is stale
    bool m_subscribed = false;
};

} // namespace corvale
