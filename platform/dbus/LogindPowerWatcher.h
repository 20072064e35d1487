// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Sleep and shutdown through logind's PrepareForSleep and PrepareForShutdown
// signals, with "delay" inhibitors so that the listeners can finish first.

#include "platform/dbus/LogindInhibitor.h"

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace corvale {

class LogindPowerWatcher : public QObject
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void()> willSleep; // the sleep waits for allowSleep()
        std::function<void()> hasWoken;
        std::function<void()> willPowerOff; // the shutdown waits until this returns
    };

    LogindPowerWatcher(const QDBusConnection& bus, Handlers handlers);

    // False when there is no system bus or no logind on it; problem() then
    // says which, in words for the user.
    bool start();
    const QString& problem() const { return m_problem; }
    // Lets a sleep announced by willSleep proceed.
    void allowSleep() { m_sleep.release(); }

    bool holdsSleepInhibitor() const { return m_sleep.isHeld(); }
    bool holdsShutdownInhibitor() const { return m_shutdown.isHeld(); }

private Q_SLOTS:
    void prepareForSleep(bool starting);
    void prepareForShutdown(bool starting);

private:
    QDBusConnection m_bus;
    Handlers m_handlers;
    LogindInhibitor m_sleep;
    LogindInhibitor m_shutdown;
    QString m_problem;
};

} // namespace corvale
