// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/RunControl.h"

#include "Classes/TimeActivator.h"
#include "Classes/TimeTracker.h"
#include "Classes/TimerStateView.h"
#include "platform/Clock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvale {

RunControl::RunControl(TimeTracker& tracker, ComputeTickTarget& controller, UserDefaults& defaults)
    : m_tracker(tracker), m_controller(controller), m_defaults(defaults)
{
    readIdleSettings();
    m_settingsHandler = m_defaults.addChangeHandler([this](const QString&) { reload(); });
}

RunControl::~RunControl()
{
    m_defaults.removeChangeHandler(m_settingsHandler);
    m_heartbeat.reset();
    // The activator outlives this controller when the tracker is shared: it
    // must not tick a controller that is gone.
    m_tracker.timeActivator().destroyComputeTimer();
}

void RunControl::readIdleSettings()
{
    // Read here rather than on every tick: ten ticks a second must not parse
    // stored settings.
    m_idleDetectionEnabled = m_defaults.boolForKey(SettingsKeys::enableIdleDetection);
    m_minutesUntilIdle = m_defaults.integerForKey(SettingsKeys::minutesUntilIdle);
}

bool RunControl::isRunning() const
{
    return m_tracker.isRunning();
}

void RunControl::toggleCounting()
{
    if (isRunning())
        stopTimer();
    else
        startTimer();
}

void RunControl::startTimer()
{
    m_tracker.setIsRunning(true);
    forceStartTimer();
}

void RunControl::forceStartTimer()
{
    readIdleSettings();
    recreateComputeTimer();
    computeTime();
    if (m_view) {
        m_view->showTimerRunning();
        m_view->updateMenuIconState();
    }
    m_defaults.setBool(kCVWasTimerRunning, true);
    m_defaults.synchronize();
}

void RunControl::stopTimer()
{
    destroyComputeTimer();
    m_tracker.setIsRunning(false);
    m_defaults.setBool(kCVWasTimerRunning, false);
    m_defaults.synchronize();
    if (m_view)
        m_view->showTimerStopped();
    if (m_saveDatabase)
        m_saveDatabase();
    if (m_view)
        m_view->updateMenuIconState();
}

void RunControl::stopTimerWithCondition()
{
    m_asleep = true;
    if (!isRunning())
        return;
    m_wasRunning = true;
    stopTimer();
}

void RunControl::conditionallyStartTimer()
{
    m_asleep = false;
    if (!m_wasRunning)
        return;
    m_wasRunning = false;
    m_tracker.awakeFromSleep();
    recreateComputeTimer();
    startTimer();
}

void RunControl::startHeartbeat()
{
    m_heartbeatOrigin = m_tracker.clock().steadySeconds();
    m_heartbeatStarted = true;
    armHeartbeat();
    // Also once right after start-up, so that a timer that was on when the
    // application last ran starts again without waiting 15 seconds.
    Scheduler& scheduler = m_tracker.scheduler();
    std::weak_ptr<bool> alive = m_alive;
    scheduler.post([this, alive] {
        if (alive.lock())
            corvaleHeartbeat();
    });
}

void RunControl::armHeartbeat()
{
    // A beat can only restart ticks that are missing: while they run the
    // heartbeat waits, and so does the process.
    if (!m_heartbeatStarted || computeTimerIsValid()) {
        m_heartbeat.reset();
        return;
    }
    if (m_heartbeat)
        return;
    // The beats keep to their grid from the start, as a repeating timer's would.
    const double now = m_tracker.clock().steadySeconds();
    const double beats = std::floor((now - m_heartbeatOrigin) / kHeartbeatSeconds + 1e-9) + 1.0;
    m_heartbeat = m_tracker.scheduler().schedule(m_heartbeatOrigin + beats * kHeartbeatSeconds - now, 0.0,
                                                 false, [this] {
                                                     m_heartbeat.reset();
                                                     corvaleHeartbeat();
                                                     armHeartbeat();
                                                 });
}

void RunControl::sessionResignedActive()
{
    if (m_sessionInactive)
        return;
    // What was in front up to the switch is booked; nothing after it.
    if (isRunning() && computeTimerIsValid())
        computeTime();
    m_sessionInactive = true;
    destroyComputeTimer();
}

void RunControl::sessionBecameActive()
{
    if (!m_sessionInactive)
        return;
    m_sessionInactive = false;
    if (!isRunning())
        return;
    // The unbooked time starts now, not at the last tick before the switch.
    m_tracker.resetInternalTimes();
    recreateComputeTimer();
}

void RunControl::corvaleHeartbeat()
{
    // Stopped on purpose: the wake or the return of the session starts the
    // timer again. Restarting it here would book the time asleep or away.
    if (m_asleep || m_sessionInactive)
        return;
    if (!isRunning() && !m_defaults.boolForKey(kCVWasTimerRunning))
        return;
    if (computeTimerIsValid())
        return;
    if (!isRunning())
        m_tracker.setIsRunning(true);
    forceStartTimer();
}

void RunControl::destroyComputeTimer()
{
    m_tracker.timeActivator().destroyComputeTimer();
    armHeartbeat();
}

void RunControl::recreateComputeTimer()
{
    // No ticks while another user's session is in front (a start or a wake
    // then): the session's return makes the timer.
    if (m_sessionInactive)
        return;
    m_tracker.timeActivator().createComputeTimerForController(&m_controller);
    armHeartbeat();
}

bool RunControl::computeTimerIsValid() const
{
    return m_tracker.timeActivator().computeTimerIsValid();
}

void RunControl::computeTime()
{
    m_tracker.updateDisplayTime(isIdle());
    if (m_view) {
        m_view->refreshTimeSum();
        m_view->updateMenus();
    }
}

bool RunControl::isIdle()
{
    if (!m_idleDetectionEnabled)
        return false;
    // Asking the desktop costs a round trip to the display on every tick;
    // while the user is active a recent reading proves the answer is no.
    const double now = m_tracker.clock().steadySeconds();
    IdleTimeReader& reader = m_tracker.idleTimeReader();
    if (!m_tracker.wasIdle() && reader.isCertainlyBelow(m_minutesUntilIdle * 60, now))
        return false;
    // While the user is idle the desktop watches for the input that ends it.
    if (m_tracker.wasIdle() && reader.isCertainlyAtLeast(m_minutesUntilIdle * 60, now))
        return true;
    const double seconds = static_cast<double>(reader.secondsSinceLastInput(now));
    const bool idle = seconds / 60.0 >= static_cast<double>(m_minutesUntilIdle);
    if (idle)
        reader.watchForInput();
    return idle;
}

double RunControl::nextTickWanted(double steadyNow)
{
    const double viewWanted =
        m_view ? m_view->nextTickWanted(steadyNow) : std::numeric_limits<double>::infinity();
    const double wanted = std::min(m_tracker.nextBookingWanted(), viewWanted);
    if (!m_idleDetectionEnabled)
        return wanted;
    return std::min(
        wanted, m_tracker.idleTimeReader().decisionHoldsUntil(m_minutesUntilIdle * 60, m_tracker.wasIdle()));
}

void RunControl::reload()
{
    readIdleSettings();
    if (m_view)
        m_view->refreshTimeSum();
}

} // namespace corvale
