// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/ShownTimePace.h"

#include "platform/Clock.h"

#include <cmath>

namespace corvale {

namespace {

// A tick due on a whole second may come a hair early; it still opens the second.
constexpr double kEarlyTick = 0.005;
// How long after a second begins the fallback shows what waits, when no tick
// came: later than a tick of a counting timer normally comes (every 0.1 s).
constexpr double kFallbackDelay = 0.15;

} // namespace

ShownTimePace::ShownTimePace(Clock& clock, Scheduler& scheduler, std::function<void()> showWaiting)
    : m_clock(clock), m_scheduler(scheduler), m_showWaiting(std::move(showWaiting))
{}

ShownTimePace::~ShownTimePace() = default;

double ShownTimePace::beatOf(double steadySeconds) const
{
    return std::floor((steadySeconds + kEarlyTick) / kBeatSeconds);
}

double ShownTimePace::nextBeatBegins(double steadySeconds)
{
    return (std::floor((steadySeconds + kEarlyTick) / kBeatSeconds) + 1.0) * kBeatSeconds - kEarlyTick;
}

bool ShownTimePace::isBeat() const
{
    return beatOf(m_clock.steadySeconds()) != m_shownBeat;
}

void ShownTimePace::beginBeat()
{
    m_shownBeat = beatOf(m_clock.steadySeconds());
    stopWaiting();
}

void ShownTimePace::wait()
{
    if (m_fallback)
        return;
    const double now = m_clock.steadySeconds();
    const double nextBeat = (beatOf(now) + 1.0) * kBeatSeconds - kEarlyTick;
    const double delay = std::max(0.0, nextBeat - now) + kFallbackDelay;
    m_fallback = m_scheduler.schedule(delay, 0.1, false, [this] {
        // The callback's timer lives until the event loop frees it.
        m_fallback.reset();
        if (m_showWaiting)
            m_showWaiting();
    });
}

void ShownTimePace::stopWaiting()
{
    m_fallback.reset();
}

} // namespace corvale
