// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Sends a D-Bus call without blocking the main thread and hands the typed reply
// to a callback, which is dropped if the context object goes first.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QObject>
#include <utility>

namespace corvale {

template <typename Reply, typename Callback>
void callAsync(const QDBusConnection& bus, const QDBusMessage& call, QObject* context, Callback onReply)
{
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [onReply = std::move(onReply)](QDBusPendingCallWatcher* finished) {
                         finished->deleteLater();
                         onReply(QDBusPendingReply<Reply>(*finished));
                     });
}

} // namespace corvale
