// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Idle and active again from GNOME's org.gnome.Mutter.IdleMonitor: an idle
// watch at our timeout, and after it fires a one-shot user-active watch.

#include "platform/wayland/IdleEstimate.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>
#include <functional>

namespace corvale {

class MutterIdleWatcher : public QObject
{
    Q_OBJECT

public:
    static constexpr const char* kService = "org.gnome.Mutter.IdleMonitor";

    MutterIdleWatcher(QDBusConnection bus, IdleEstimate& estimate, std::function<std::uint64_t()> now);
    ~MutterIdleWatcher() override;

    static bool offered(const QDBusConnection& bus);
    // Adds the idle watch and reads the idle time once; false when the monitor does not answer.
    bool start();

private Q_SLOTS:
    void watchFired(const QDBusMessage& message);

private:
    std::uint32_t addWatch(const QString& method, const QVariantList& arguments);

    QDBusConnection m_bus;
    IdleEstimate& m_estimate;
    std::function<std::uint64_t()> m_now;
    std::uint32_t m_idleWatch = 0;
    std::uint32_t m_activeWatch = 0;
};

} // namespace corvale
