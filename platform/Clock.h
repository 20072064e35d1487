// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Time and timers, injected so that the engine can be driven exactly in tests.
// Booked intervals come from the steady clock; stored and shown dates from the wall clock.

#include <QDateTime>
#include <functional>
#include <memory>

namespace corvale {

class Clock
{
public:
    virtual ~Clock() = default;
    // Seconds on a monotonic clock from an arbitrary origin. Never goes back.
    virtual double steadySeconds() const = 0;
    // The wall-clock date and time.
    virtual QDateTime now() const = 0;
    // The same as milliseconds since the epoch, cheap enough for every tick.
    virtual qint64 nowMSecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }
};

// A timer made by a Scheduler. Destroying it stops it.
class ScheduledTimer
{
public:
    virtual ~ScheduledTimer() = default;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class Scheduler
{
public:
    virtual ~Scheduler() = default;
    // Calls back every interval seconds (or once, when not repeating) on the main thread.
    virtual std::unique_ptr<ScheduledTimer> schedule(double intervalSeconds, double toleranceSeconds,
                                                     bool repeating, std::function<void()> callback) = 0;
    // Runs the callback on the next turn of the main loop.
    virtual void post(std::function<void()> callback) = 0;
};

// The process's real clock and a scheduler on the Qt event loop.
Clock& systemClock();
Scheduler& qtScheduler();

} // namespace corvale
