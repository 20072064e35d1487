// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/WaylandIdleWatch.h"

#include "platform/dbus/DesktopBuses.h"
#include "platform/wayland/MutterIdleWatcher.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandIdleSource.h"

namespace corvale {

namespace {

std::uint64_t steadyNanoseconds()
{
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                          std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace

std::unique_ptr<WaylandIdleWatch> WaylandIdleWatch::start(IdleSource source, WaylandConnection* connection,
                                                          const QDBusConnection& session,
                                                          std::chrono::milliseconds timeout)
{
    std::unique_ptr<WaylandIdleWatch> watch(new WaylandIdleWatch(source, timeout));
    if ((source == IdleSource::ExtIdleNotify || source == IdleSource::KdeIdle) && connection)
        watch->m_waylandIdle = WaylandIdleSource::bind(*connection, watch->m_idle, steadyNanoseconds);
    if (source == IdleSource::MutterIdleMonitor) {
        watch->m_mutterIdle = std::make_unique<MutterIdleWatcher>(session, watch->m_idle, steadyNanoseconds);
        if (!watch->m_mutterIdle->start())
            watch->m_mutterIdle.reset();
    }
    if (!watch->m_waylandIdle && !watch->m_mutterIdle)
        return nullptr;
    return watch;
}

WaylandIdleWatch::WaylandIdleWatch(IdleSource source, std::chrono::milliseconds timeout)
    : m_source(source), m_idle(static_cast<std::uint64_t>(std::chrono::nanoseconds(timeout).count()))
{
    m_idle.setResumeListener([this] { inputResumed(); });
}

WaylandIdleWatch::~WaylandIdleWatch()
{
    // The protocol objects before the connection they live on, the watcher before its bus.
    m_waylandIdle.reset();
    m_mutterIdle.reset();
    if (m_connection)
        m_connection->flush();
    m_connection.reset();
    m_buses.reset();
}

void WaylandIdleWatch::keep(std::unique_ptr<WaylandConnection> connection,
                            std::unique_ptr<DesktopBuses> buses)
{
    m_connection = std::move(connection);
    m_buses = std::move(buses);
    if (!m_connection)
        return;
    m_connection->roundtrip();
    m_connection->startDispatching([] {}, [this] { m_lost = true; });
}

std::optional<std::uint64_t> WaylandIdleWatch::idleNanoseconds()
{
    if (m_lost)
        return std::nullopt;
    return m_idle.idleNanoseconds(steadyNanoseconds());
}

bool WaylandIdleWatch::watchForInput()
{
    // The source says itself when input ends its idle spell: while the spell
    // lasts the idle time needs no reading on every tick.
    if (m_lost || !m_idle.idle())
        return false;
    m_watchingInput = true;
    return true;
}

bool WaylandIdleWatch::inputCameBack()
{
    return !m_watchingInput || m_lost;
}

void WaylandIdleWatch::inputResumed()
{
    if (!m_watchingInput)
        return;
    m_watchingInput = false;
    notifyInput();
}

} // namespace corvale
