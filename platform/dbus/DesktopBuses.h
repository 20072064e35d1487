// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The system and session D-Bus connections of the desktop layer. Addresses
// can be given (tests run a private bus); empty ones mean the standard buses.

#include <QDBusConnection>
#include <QString>

namespace corvale {

struct DesktopBusAddresses
{
    QString system;
    QString session;
};

class DesktopBuses
{
public:
    explicit DesktopBuses(const DesktopBusAddresses& addresses);
    ~DesktopBuses();
    DesktopBuses(const DesktopBuses&) = delete;
    DesktopBuses& operator=(const DesktopBuses&) = delete;

    // Possibly not connected: check isConnected().
    QDBusConnection system() const;
    QDBusConnection session() const;

private:
    QString m_systemName;
    QString m_sessionName;
    bool m_ownsSystem = false;
    bool m_ownsSession = false;
};

} // namespace corvale
