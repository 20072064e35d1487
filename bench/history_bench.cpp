// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history's cost on the main thread and its reports over a year.
// - One booking as the tick hands it to the recorder, and the hand-over of
//   30 seconds of bookings to the worker (the commit). Target: the commit at
//   most 1 ms on the main thread.
// - A year of history (about 200,000 intervals, bench/HistoryYear.h): the
//   week's report and a day's timeline read and summed in process (the end to
//   end figures, with the process start, come from scripts/bench-history).
// - Sharing it with other machines: publishing the year into a shared folder
//   (target: at most 300 ms, on the publisher's thread), what asking for it
//   costs the main thread, and the week's report over three machines with a
//   year each beside the one machine's (target: at most three times as long).

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "HistoryYear.h"
#include "history/HistoryPublisher.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryReport.h"
#include "history/SharedHistories.h"
#include "platform/fake/ManualClock.h"

#include <QDir>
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

// A shared folder where two other machines published a year each, read by
// this machine, whose own history is the year above.
struct ThreeMachines
{
    ThreeMachines()
    {
        QDir().mkpath(dir.filePath(QStringLiteral("Sync")));
        for (const char* id : {"laptop", "work"}) {
            HistoryPublisher::publish(yearStore(), dir.filePath(QStringLiteral("Sync")),
                                      MachineIdentity{QString::fromLatin1(id), QString::fromLatin1(id)},
                                      QStringLiteral("bench"), QDateTime::currentMSecsSinceEpoch());
        }
    }
    SharedHistories histories() const
    {
        return SharedHistories(SharedHistories::Options{
            dir.filePath(QStringLiteral("Sync")),
            MachineIdentity{QStringLiteral("desk"), QStringLiteral("desk")}, yearStore().path(),
            dir.filePath(QStringLiteral("cache")), QDateTime::currentMSecsSinceEpoch()});
    }
    QTemporaryDir dir;
};

ThreeMachines& threeMachines()
{
    static ThreeMachines machines;
    return machines;
}

HistoryReport::Span thisWeek(QDate& first, QDate& today)
{
    today = QDate::currentDate();
    first = today.addDays(-(today.dayOfWeek() - 1));
    return HistoryReport::daysSpan(first, today);
}

void BM_PublishAYear(benchmark::State& state)
{
    HistoryStore& store = yearStore();
    QTemporaryDir sync;
    for (auto _ : state) {
        const auto published = HistoryPublisher::publish(
            store, sync.path(), MachineIdentity{QStringLiteral("desk"), QStringLiteral("desk")},
            QStringLiteral("bench"), 0);
        if (!published)
            state.SkipWithError(qPrintable(published.error()));
    }
    state.counters["intervals"] = double(store.largestId());
    state.counters["target_ms"] = 300;
}
BENCHMARK(BM_PublishAYear)->Unit(benchmark::kMillisecond);

// What the five-minute timer does on the main thread: hand the bookings to
// the history's worker, which asks the publisher once they are written.
void BM_PublishingAskedOnTheMainThread(benchmark::State& state)
{
    RecorderRig rig;
    HistoryPublisher publisher(
        rig.dir.filePath(HistoryStore::kFileName), [] { return std::int64_t(0); }, [](const QString&) {});
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < 50; ++i)
            rig.tick(n++);
        state.ResumeTiming();
        rig.recorder->commitThen([&publisher] { publisher.request(); });
    }
}
BENCHMARK(BM_PublishingAskedOnTheMainThread)->Unit(benchmark::kMicrosecond);

void BM_WeekReportOfOneMachine(benchmark::State& state)
{
    QDate first, today;
    const HistoryReport::Span span = thisWeek(first, today);
    for (auto _ : state) {
        auto store = HistoryStore::open(yearStore().path(), HistoryStore::Mode::ReadOnly);
        const auto intervals = *(*store)->intervals(span.startMs, span.endMs);
        benchmark::DoNotOptimize(HistoryReport::totals(intervals));
        benchmark::DoNotOptimize(HistoryReport::dayTotals(intervals, first, today));
    }
}
BENCHMARK(BM_WeekReportOfOneMachine)->Unit(benchmark::kMillisecond);

// As `report --week --all-machines` reads: a look at the folder (the
// snapshots taken in before, as after the first report), then each
// machine's week, summed together and per machine.
void BM_WeekReportOfThreeMachines(benchmark::State& state)
{
    ThreeMachines& machines = threeMachines();
    machines.histories().refresh(); // takes the snapshots in
    QDate first, today;
    const HistoryReport::Span span = thisWeek(first, today);
    for (auto _ : state) {
        SharedHistories histories = machines.histories();
        histories.refresh();
        std::vector<std::vector<HistoryReport::AppTotal>> each;
        for (const SharedHistories::Machine& machine : histories.machines()) {
            const auto intervals = *machine.store->intervals(span.startMs, span.endMs);
            each.push_back(HistoryReport::totals(intervals));
            benchmark::DoNotOptimize(HistoryReport::dayTotals(intervals, first, today));
        }
        benchmark::DoNotOptimize(HistoryReport::mergedTotals(each));
        state.counters["machines"] = double(histories.machines().size());
    }
    state.counters["target_x_one"] = 3;
}
BENCHMARK(BM_WeekReportOfThreeMachines)->Unit(benchmark::kMillisecond);

// The first report after new snapshots came: each is checked and copied.
void BM_TakingInTwoNewSnapshotsOfAYear(benchmark::State& state)
{
    ThreeMachines& machines = threeMachines();
    for (auto _ : state) {
        state.PauseTiming();
        QDir(machines.dir.filePath(QStringLiteral("cache"))).removeRecursively();
        SharedHistories histories = machines.histories();
        state.ResumeTiming();
        histories.refresh();
    }
}
BENCHMARK(BM_TakingInTwoNewSnapshotsOfAYear)->Unit(benchmark::kMillisecond);

} // namespace

void BM_LookAtTheFolderOnly(benchmark::State& state)
{
    ThreeMachines& machines = threeMachines();
    machines.histories().refresh();
    for (auto _ : state) {
        SharedHistories histories = machines.histories();
        histories.refresh();
    }
}
BENCHMARK(BM_LookAtTheFolderOnly)->Unit(benchmark::kMillisecond);
