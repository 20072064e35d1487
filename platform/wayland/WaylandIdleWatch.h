// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Idle time from the compositor's idle notifications (ext-idle-notify, KDE's
// idle protocol) or from Mutter's idle monitor on the session bus, for the
// Wayland desktop and for an X11 desktop on Xwayland, whose X server cannot
// tell.

#include "platform/InputIdleWatch.h"
#include "platform/wayland/IdleEstimate.h"
#include "platform/wayland/SourceSelector.h"

#include <QDBusConnection>
#include <chrono>
#include <memory>

namespace corvale {

class DesktopBuses;
class MutterIdleWatcher;
class WaylandConnection;
class WaylandIdleSource;

class WaylandIdleWatch final : public InputIdleWatch
{
public:
    // How long without input before the compositor tells us; the idle time
    // below it reads 0. Short enough for the tracker's minute resolution.
    static constexpr std::chrono::milliseconds kDefaultTimeout{5000};

    // Starts the source on the connection (used, not owned, for the Wayland
    // sources) or on the session bus (Mutter's); null when it does not answer.
    static std::unique_ptr<WaylandIdleWatch> start(IdleSource source, WaylandConnection* connection,
                                                   const QDBusConnection& session,
                                                   std::chrono::milliseconds timeout = kDefaultTimeout);
    ~WaylandIdleWatch() override;

    // For a desktop that is not Wayland's: the watch keeps the connection and
    // the buses it was started on and reads the connection's events itself.
    void keep(std::unique_ptr<WaylandConnection> connection, std::unique_ptr<DesktopBuses> buses);

    IdleSource source() const { return m_source; }
    std::optional<std::uint64_t> idleNanoseconds() override;
    bool watchForInput() override;
    bool inputCameBack() override;

private:
    WaylandIdleWatch(IdleSource source, std::chrono::milliseconds timeout);
    void inputResumed();

    IdleSource m_source;
    IdleEstimate m_idle;
    std::unique_ptr<WaylandIdleSource> m_waylandIdle;
    std::unique_ptr<MutterIdleWatcher> m_mutterIdle;
    std::unique_ptr<WaylandConnection> m_connection;
    std::unique_ptr<DesktopBuses> m_buses;
    bool m_lost = false;
    // Between watchForInput() and the end of the idle spell.
    bool m_watchingInput = false;
};

} // namespace corvale
