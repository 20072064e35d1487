// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A logind "delay" inhibitor lock: while we hold its file descriptor, logind
// waits (up to its InhibitDelayMaxSec) before sleeping or shutting down, which
// gives us the time to stop the timer and save the database.

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>
#include <cstdint>

namespace corvale {

class LogindInhibitor
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // what: "sleep" or "shutdown".
    LogindInhibitor(QDBusConnection bus, QString what);

    // Asks logind for the lock, asynchronously; nothing when held or asked for already.
    void take();
    // Closes our descriptor, which lets the pending sleep or shutdown go on. A take
    // still waiting for its answer is cancelled.
    void release();
    bool isHeld() const { return m_descriptor.isValid(); }

private:
    QDBusConnection m_bus;
    QString m_what;
    QDBusUnixFileDescriptor m_descriptor;
    std::uint64_t m_generation = 0; // answers to older requests are dropped
    bool m_pending = false;
    bool m_warned = false;
    QObject m_context; // ends the pending calls' callbacks with this object
};

} // namespace corvale
