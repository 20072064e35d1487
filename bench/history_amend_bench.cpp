// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Putting a whole day right: a day of 2,000 intervals (30 s each, among 20
// applications with a window each and Idle), counted for one application in
// one amend: the history's transaction (the day read, every interval replaced,
// the amend recorded with what it held) and the store's totals. Target: at
// most 20 ms. Between two runs the day is put back as it was (an undo), not
// timed.

#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "history/HistoryStore.h"
#include "history/TimeAmender.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace corvale;

namespace {

constexpr int kIntervals = 2000;
constexpr std::int64_t kIntervalMs = 30000;
constexpr std::int64_t kDayStartMs = 1772956800000; // 2026-03-08 08:00 UTC

class Day
{
public:
    Day() : m_registry(m_dir.filePath(QStringLiteral("UUID.plist")))
    {
        m_tracker = std::make_unique<TimeTracker>(m_clock, m_clock, m_desktop, m_registry, m_notifications);
        Result<std::unique_ptr<HistoryStore>> opened =
            HistoryStore::open(m_dir.filePath(HistoryStore::kFileName));
        store = std::move(*opened);
        std::vector<TimeAmender::Target> targets;
        targets.reserve(21);
        for (int a = 0; a < 20; ++a)
            targets.push_back(TimeAmender::applicationTarget(
                *m_tracker, QStringLiteral("Application %1").arg(a), QStringLiteral("Document %1").arg(a)));
        targets.push_back(TimeAmender::idleTarget(*m_tracker));
        store->begin();
        for (int i = 0; i < kIntervals; ++i) {
            const TimeAmender::Target& target = targets[std::size_t(i * 7) % targets.size()];
            HistoryInterval interval;
            interval.id = i + 1;
            interval.startMs = kDayStartMs + i * kIntervalMs;
            interval.endMs = interval.startMs + kIntervalMs;
            interval.app = target.app;
            interval.window = target.window;
            interval.idle = target.kind == TimeAmender::Target::Kind::Idle;
            store->put(interval);
            TimeStoreApp* app = m_tracker->applicationNamed(target.app.name);
            app->addTimeInterval(double(kIntervalMs) / 1000.0);
            if (!target.window.isNone())
                app->windowFiledUnderName(target.window.name)->addTimeInterval(double(kIntervalMs) / 1000.0);
        }
        store->commit();
        request.fromMs = kDayStartMs;
        request.toMs = kDayStartMs + kIntervals * kIntervalMs;
        request.target = TimeAmender::applicationTarget(*m_tracker, QStringLiteral("Meeting"));
    }
    ~Day() { m_tracker.reset(); }

    HistoryAmend amend(const TimeAmender::Request& made)
    {
        Result<HistoryAmend> done = TimeAmender::amendHistory(*store, made);
        TimeAmender::applyToStore(*m_tracker, *done);
        return *done;
    }

    TimeAmender::Request request;
    std::unique_ptr<HistoryStore> store;

private:
    QTemporaryDir m_dir;
    CVUUIDManager m_registry;
    ManualClock m_clock;
    FakeDesktop m_desktop;
    NotificationCenter m_notifications;
    std::unique_ptr<TimeTracker> m_tracker;
};

void BM_AmendADayOf2000Intervals(benchmark::State& state)
{
    Day day;
    for (auto _ : state) {
        const HistoryAmend done = day.amend(day.request);
        benchmark::DoNotOptimize(done.id);
        state.PauseTiming();
        if (done.before.size() != kIntervals)
            state.SkipWithError("the day did not hold 2,000 intervals");
        day.amend(TimeAmender::undoRequest(done, 0));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AmendADayOf2000Intervals)->Unit(benchmark::kMillisecond);

} // namespace
