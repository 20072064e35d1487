// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/AtspiStateChange.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace corvale {

bool AtspiStateChange::needed()
{
    return QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
}

void AtspiStateChange::send(QAccessibleInterface* accessible, const QString& state, bool on)
{
    if (!accessible)
        return;
    const QDBusConnection bus(QStringLiteral("a11y"));
    if (!bus.isConnected())
        return;
    const QString path =
        QStringLiteral("/org/a11y/atspi/accessible/") + QString::number(QAccessible::uniqueId(accessible));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"),
                                                     QStringLiteral("StateChanged"));
    // The event's kind, its two details, its value and its properties ("siiva{sv}").
    signal << state << int(on ? 1 : 0) << 0 << QVariant::fromValue(QDBusVariant(0)) << QVariantMap();
    bus.send(signal);
}

} // namespace corvale
