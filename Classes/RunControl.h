// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Run control: switches timing on and off and keeps it alive. It starts and
// stops the tracker and the compute tick, shows the state, remembers across
// launches that the timer was on, stops around system sleep, restarts a tick
// that went missing (the 15-second heartbeat), and decides on every tick
// whether the user is idle.

#include <functional>
#include <memory>

namespace corvale {

class ComputeTickTarget;
class ScheduledTimer;
class TimeActivator;
class TimerStateView;
class TimeTracker;
class UserDefaults;

class RunControl
{
public:
    static constexpr double kHeartbeatSeconds = 15.0;

    // The controller is what the activator sends the compute tick to.
    RunControl(TimeTracker& tracker, ComputeTickTarget& controller, UserDefaults& defaults);
    ~RunControl();
    RunControl(const RunControl&) = delete;
    RunControl& operator=(const RunControl&) = delete;

    void setTimerStateView(TimerStateView* view) { m_view = view; }
    void setDatabaseSaver(std::function<void()> saver) { m_saveDatabase = std::move(saver); }

    bool isRunning() const;
    void toggleCounting();
    void startTimer();
    void forceStartTimer();
    void stopTimer();
    // Stops for a sleep, remembering to start again afterwards.
    void stopTimerWithCondition();
    // Starts again after a sleep that stopped the timer.
    void conditionallyStartTimer();
    bool wasRunning() const { return m_wasRunning; }
    // Another user's session is in front: no ticks, and nothing booked for
    // the time away when ours returns. The heartbeat leaves the timer alone
    // in between.
    void sessionResignedActive();
    void sessionBecameActive();

    // Every 15 seconds while the ticks are not running (a beat finds nothing
    // to do while they are), and once on the next turn after startHeartbeat().
    void startHeartbeat();
    void corvaleHeartbeat();

    void destroyComputeTimer();
    void recreateComputeTimer();
    bool computeTimerIsValid() const;

    // The tick: idle decision, booking, display.
    void computeTime();
    bool isIdle();
    // The steady moment by which the next tick is needed while the desktop
    // announces no change: when the idle decision could turn, the history
    // commits or the view's times move on.
    double nextTickWanted(double steadyNow);
    // On every settings change.
    void reload();

private:
    void readIdleSettings();
    // The next beat when the ticks are missing; none while they run.
    void armHeartbeat();

    TimeTracker& m_tracker;
    ComputeTickTarget& m_controller;
    UserDefaults& m_defaults;
    TimerStateView* m_view = nullptr;
    std::function<void()> m_saveDatabase;
    std::unique_ptr<ScheduledTimer> m_heartbeat;
    double m_heartbeatOrigin = 0.0;
    bool m_heartbeatStarted = false;
    int m_settingsHandler = 0;
    bool m_idleDetectionEnabled = true;
    long long m_minutesUntilIdle = 15;
    bool m_wasRunning = false;
    // Between the sleep announcement and the wake: the heartbeat must not
    // start the timer of a machine that is going to sleep.
    bool m_asleep = false;
    bool m_sessionInactive = false;
    // Lets a posted heartbeat notice that this object is gone.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace corvale
