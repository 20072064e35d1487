// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A desktop's registration for sleep and shutdown through logind: made once,
// on the first registerForSystemPower() that finds logind; a failed try keeps
// the reason in words for the user and leaves the next call to try again.

#include "platform/dbus/LogindPowerWatcher.h"

#include <QDBusConnection>
#include <QString>
#include <memory>

namespace corvale {

class SystemPowerRegistration
{
public:
    // Watches logind on the system bus with the handlers; true once watching.
    // Later calls return true at once and keep the first handlers.
    bool registerOnce(const QDBusConnection& systemBus, LogindPowerWatcher::Handlers handlers);
    // Why the last try failed; empty after a success.
    const QString& problem() const { return m_problem; }
    // Lets a sleep announced by the willSleep handler proceed.
    void allowSleep();

    bool holdsSleepInhibitor() const { return m_watcher && m_watcher->holdsSleepInhibitor(); }
    bool holdsShutdownInhibitor() const { return m_watcher && m_watcher->holdsShutdownInhibitor(); }

private:
    std::unique_ptr<LogindPowerWatcher> m_watcher;
    QString m_problem;
};

} // namespace corvale
