// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/dbus/ScreenSaverWatcher.h"

#include "platform/dbus/AsyncDBusCall.h"

#include <QDBusMessage>
#include <utility>

namespace corvale {

namespace {

const QString FreedesktopInterface = QStringLiteral("org.freedesktop.ScreenSaver");
const QString GnomeInterface = QStringLiteral("org.gnome.ScreenSaver");

} // namespace

ScreenSaverWatcher::ScreenSaverWatcher(QDBusConnection bus, std::function<void(bool)> activeChanged)
    : m_bus(std::move(bus)), m_handler(std::move(activeChanged))
{}

void ScreenSaverWatcher::start()
{
    if (!m_bus.isConnected())
        return;
    // Any sender and any path: the services publish the interface under several.
    for (const QString& interface : {FreedesktopInterface, GnomeInterface}) {
        m_bus.connect(QString(), QString(), interface, QStringLiteral("ActiveChanged"), this,
                      SLOT(activeChanged(bool)));
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall(FreedesktopInterface, QStringLiteral("/org/freedesktop/ScreenSaver"),
                                       FreedesktopInterface, QStringLiteral("GetActive"));
    call.setAutoStartService(false); // no screen saver is started just to ask it
    callAsync<bool>(m_bus, call, this, [this](const QDBusPendingReply<bool>& reply) {
        if (reply.isValid())
            activeChanged(reply.value());
    });
}

void ScreenSaverWatcher::activeChanged(bool active)
{
    if (std::exchange(m_active, active) != active && m_handler)
        m_handler(active);
}

} // namespace corvale
