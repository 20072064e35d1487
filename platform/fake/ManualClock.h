// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A clock and scheduler for tests: time stands still until the test advances
// it, and due timers then fire in order of their due time (ties in order of
// scheduling). Posted callbacks run on the next "turn": at the start of an
// advance and after every timer callback.

#include "platform/Clock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace corvale {

class ManualClock : public Clock, public Scheduler
{
public:
    // The wall clock starts at the given moment; the steady clock at 1000 s.
    explicit ManualClock(QDateTime wallStart = QDateTime(QDate(2024, 3, 4), QTime(9, 0), Qt::UTC));
    ~ManualClock() override;

    double steadySeconds() const override;
    QDateTime now() const override;

    std::unique_ptr<ScheduledTimer> schedule(double intervalSeconds, double toleranceSeconds, bool repeating,
                                             std::function<void()> callback) override;
    void post(std::function<void()> callback) override;

    // Lets the given span pass, firing every timer that falls due within it.
    void advance(double seconds);
    // One turn of the loop without time passing: runs the posted callbacks.
    void runPending();
    // Steps the wall clock only, as a network time correction would.
    void jumpWallClock(double seconds);
    // The machine sleeps: no timer fires, and both clocks move on (the harder
    // case for the engine: a steady clock that counts suspended time). Timers
    // resume where they were, shifted by the span.
    void suspend(double seconds);

    struct TimerInfo
    {
        double intervalSeconds;
        double toleranceSeconds;
        bool repeating;
    };
    std::vector<TimerInfo> activeTimers() const;
    std::size_t pendingPosts() const { return m_posted.size(); }
    // The moments at which timers fired so far, each counted once however
    // many fired at it: the process's wake-ups on a real clock.
    std::uint64_t wakeUps() const { return m_wakeUps; }

private:
    struct TimerState;
    class Timer;

    std::shared_ptr<TimerState> nextDueTimer(std::int64_t limitNs) const;
    void pruneStoppedTimers();

    std::int64_t m_steadyNs;
    std::int64_t m_wallOffsetNs = 0;
    QDateTime m_wallStart;
    std::uint64_t m_nextSequence = 0;
    std::uint64_t m_wakeUps = 0;
    std::int64_t m_lastWakeNs = -1;
    std::vector<std::shared_ptr<TimerState>> m_timers;
    std::vector<std::function<void()>> m_posted;
};

} // namespace corvale
