// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history's cost on the main thread and its reports over a year.
// - One booking as the tick hands it to the recorder, and the hand-over of
//   30 seconds of bookings to the worker (the commit). Target: the commit at
//   most 1 ms on the main thread.
// - A year of history (about 200,000 intervals, bench/HistoryYear.h): the
//   week's report and a day's timeline read and summed in process (the end to
//   end figures, with the process start, come from scripts/bench-history).

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "HistoryYear.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryReport.h"
#include "platform/fake/ManualClock.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace corvale;

namespace {

struct RecorderRig
{
    RecorderRig() : registry(dir.filePath(QStringLiteral("UUID.plist")))
    {
        for (int i = 0; i < 6; ++i) {
            apps.push_back(std::make_shared<TimeStoreApp>(registry, QStringLiteral("Application %1").arg(i)));
            windows.push_back(
                apps.back()->windowStoreForName(QStringLiteral("Document %1").arg(i), std::nullopt));
        }
        auto store = HistoryStore::open(dir.filePath(HistoryStore::kFileName));
        recorder = std::make_unique<HistoryRecorder>(
            std::move(*store), clock, [](const QString&) {}, 1e9);
    }
    ~RecorderRig()
    {
        recorder.reset();
        apps.clear();
    }
    // One tick of 0.1 s to the application, switching every 5 seconds.
    void tick(int n)
    {
        clock.advance(0.1);
        const std::size_t which = std::size_t(n / 50) % apps.size();
        recorder->didBook({*apps[which], windows[which], 0.1, clock.nowMSecsSinceEpoch(), false});
    }

    QTemporaryDir dir;
    CVUUIDManager registry;
    ManualClock clock;
    std::vector<std::shared_ptr<TimeStoreApp>> apps;
    std::vector<TimeStoreWindow*> windows;
    std::unique_ptr<HistoryRecorder> recorder;
};

void BM_BookingTick(benchmark::State& state)
{
    RecorderRig rig;
    int n = 0;
    for (auto _ : state)
        rig.tick(n++);
}
BENCHMARK(BM_BookingTick);

void BM_CommitOfThirtySeconds(benchmark::State& state)
{
    RecorderRig rig;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 300; ++i)
            rig.tick(n++);
        state.ResumeTiming();
        rig.recorder->commit();
    }
    state.counters["target_us"] = 1000;
}
BENCHMARK(BM_CommitOfThirtySeconds)->Unit(benchmark::kMicrosecond);

HistoryStore& yearStore()
{
    static QTemporaryDir dir;
    static std::unique_ptr<HistoryStore> store = [] {
        auto opened = HistoryStore::open(dir.filePath(HistoryStore::kFileName));
        bench::writeHistoryYear(**opened);
        return std::move(*opened);
    }();
    return *store;
}

void BM_WeekReportOfAYear(benchmark::State& state)
{
    HistoryStore& store = yearStore();
    const QDate today = QDate::currentDate();
    const QDate first = today.addDays(-(today.dayOfWeek() - 1));
    for (auto _ : state) {
        const HistoryReport::Span span = HistoryReport::daysSpan(first, today);
        const auto intervals = *store.intervals(span.startMs, span.endMs);
        benchmark::DoNotOptimize(HistoryReport::totals(intervals));
        benchmark::DoNotOptimize(HistoryReport::dayTotals(intervals, first, today));
    }
    state.counters["intervals"] = double(store.largestId());
}
BENCHMARK(BM_WeekReportOfAYear)->Unit(benchmark::kMillisecond);

void BM_TimelineOfADayOfAYear(benchmark::State& state)
{
    HistoryStore& store = yearStore();
    const QDate day = QDate::currentDate().addDays(-200);
    for (auto _ : state) {
        const HistoryReport::Span span = HistoryReport::daysSpan(day, day);
        benchmark::DoNotOptimize(HistoryReport::timeline(*store.intervals(span.startMs, span.endMs)));
    }
}
BENCHMARK(BM_TimelineOfADayOfAYear)->Unit(benchmark::kMillisecond);

} // namespace
