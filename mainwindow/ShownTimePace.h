// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// When a counting time on screen moves on. The tick books time ten times a
// second and every row (and the sum) crosses a whole second on a tick of its
// own, so the window would be painted two or three times a second. Each shower
// of counting times holds one pace: a time that merely counted on by one
// second is shown on the first tick of a new second of the steady clock, with
// the others, so the window paints every changed time in one pass a second.
// A time that moved otherwise (cleared, edited, a row of its own) is shown at
// once by its owner; the pace only paces counting.

#include <functional>
#include <memory>

namespace corvale {

class Clock;
class ScheduledTimer;
class Scheduler;

class ShownTimePace
{
public:
    // showWaiting runs when times wait and no tick comes to show them (the
    // timer was paused just after a second was crossed), shortly after the
    // second they wait for begins. The clock and scheduler must outlive the pace.
    ShownTimePace(Clock& clock, Scheduler& scheduler, std::function<void()> showWaiting);
    ~ShownTimePace();
    ShownTimePace(const ShownTimePace&) = delete;
    ShownTimePace& operator=(const ShownTimePace&) = delete;

    // Whether this tick is the first of a new second: the counted times are
    // shown now (and beginBeat() says so). Else they wait.
    bool isBeat() const;
    // The counted times are shown on this second; nothing waits any more.
    void beginBeat();
    // A counted time waits for the next second.
    void wait();
    // Nothing waits any more (all was shown at once).
    void stopWaiting();

    // A counted time may be shown at most this late.
    static constexpr double kBeatSeconds = 1.0;
    // The first steady moment after steadySeconds that a tick opens a new
    // second at: a tick then shows what counted on.
    static double nextBeatBegins(double steadySeconds);

private:
    double beatOf(double steadySeconds) const;

    Clock& m_clock;
    Scheduler& m_scheduler;
    std::function<void()> m_showWaiting;
    double m_shownBeat = -1.0;
    std::unique_ptr<ScheduledTimer> m_fallback;
};

} // namespace corvale
