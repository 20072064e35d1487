// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/fake/ManualClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace corvale {

namespace {
constexpr std::int64_t kNsPerSecond = 1'000'000'000;

std::int64_t toNs(double seconds)
{
    return static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(kNsPerSecond)));
}
} // namespace

struct ManualClock::TimerState
{
    std::int64_t intervalNs;
    double toleranceSeconds;
    bool repeating;
    bool active = true;
    std::int64_t dueNs;
    std::uint64_t sequence;
    std::function<void()> callback;
};

class ManualClock::Timer : public ScheduledTimer
{
public:
    explicit Timer(std::shared_ptr<TimerState> state) : m_state(std::move(state)) {}
    ~Timer() override { stop(); }
    void stop() override { m_state->active = false; }
    bool isActive() const override { return m_state->active; }

private:
    std::shared_ptr<TimerState> m_state;
};

ManualClock::ManualClock(QDateTime wallStart)
    : m_steadyNs(1000 * kNsPerSecond), m_wallStart(std::move(wallStart))
{}

ManualClock::~ManualClock()
{
    // Timers may outlive the clock in a test's teardown order; they then stay inert.
    for (auto& timer : m_timers)
        timer->active = false;
}

double ManualClock::steadySeconds() const
{
    return static_cast<double>(m_steadyNs) / static_cast<double>(kNsPerSecond);
}

QDateTime ManualClock::now() const
{
    const std::int64_t elapsedNs = m_steadyNs - 1000 * kNsPerSecond + m_wallOffsetNs;
    return m_wallStart.addMSecs(elapsedNs / 1'000'000);
}

std::unique_ptr<ScheduledTimer> ManualClock::schedule(double intervalSeconds, double toleranceSeconds,
                                                      bool repeating, std::function<void()> callback)
{
    auto state = std::make_shared<TimerState>();
    // A repeating timer of no interval would fire forever within one advance.
    state->intervalNs = std::max<std::int64_t>(toNs(intervalSeconds), repeating ? 1 : 0);
    state->toleranceSeconds = toleranceSeconds;
    state->repeating = repeating;
    state->dueNs = m_steadyNs + state->intervalNs;
    state->sequence = m_nextSequence++;
    state->callback = std::move(callback);
    m_timers.push_back(state);
    return std::make_unique<Timer>(std::move(state));
}

void ManualClock::post(std::function<void()> callback)
{
    m_posted.push_back(std::move(callback));
}

void ManualClock::runPending()
{
    // Callbacks posted while these run belong to a later turn, which in a test
    // without time passing is simply the next round of this loop.
    for (int round = 0; round < 1000 && !m_posted.empty(); ++round) {
        auto batch = std::exchange(m_posted, {});
        for (auto& callback : batch)
            callback();
    }
}

std::shared_ptr<ManualClock::TimerState> ManualClock::nextDueTimer(std::int64_t limitNs) const
{
    std::shared_ptr<TimerState> best;
    for (const auto& timer : m_timers) {
        if (!timer->active || timer->dueNs > limitNs)
            continue;
        if (!best || timer->dueNs < best->dueNs ||
            (timer->dueNs == best->dueNs && timer->sequence < best->sequence))
            best = timer;
    }
    return best;
}

void ManualClock::pruneStoppedTimers()
{
    std::erase_if(m_timers, [](const auto& timer) { return !timer->active; });
}

void ManualClock::advance(double seconds)
{
    const std::int64_t target = m_steadyNs + std::max<std::int64_t>(0, toNs(seconds));
    runPending();
    while (auto timer = nextDueTimer(target)) {
        if (timer->dueNs != m_lastWakeNs)
            ++m_wakeUps;
        m_lastWakeNs = timer->dueNs;
        m_steadyNs = timer->dueNs;
        if (timer->repeating) {
            timer->dueNs += timer->intervalNs;
        } else {
            timer->active = false;
        }
        timer->callback();
        runPending();
        pruneStoppedTimers();
    }
    m_steadyNs = target;
}

void ManualClock::suspend(double seconds)
{
    const std::int64_t span = std::max<std::int64_t>(0, toNs(seconds));
    m_steadyNs += span;
    for (auto& timer : m_timers)
        timer->dueNs += span;
}

void ManualClock::jumpWallClock(double seconds)
{
    m_wallOffsetNs += toNs(seconds);
}

std::vector<ManualClock::TimerInfo> ManualClock::activeTimers() const
{
    std::vector<TimerInfo> infos;
    for (const auto& timer : m_timers) {
        if (timer->active)
            infos.push_back({static_cast<double>(timer->intervalNs) / static_cast<double>(kNsPerSecond),
                             timer->toleranceSeconds, timer->repeating});
    }
    return infos;
}

} // namespace corvale
