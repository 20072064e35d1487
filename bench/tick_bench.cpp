// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// One whole tick of tracking (the window poll followed by the compute tick:
// idle decision, window report, lookup by window number, two bookings) while
// the active application holds 10, 1,000 or 10,000 windows. Target: at most
// 2 us per tick at 10,000 windows, and no allocation in a tick that finds
// nothing changed (allocs/tick). The same tick with cold caches, as the real
// tracker meets it after 100 ms asleep on a busy machine. The idle tick, asked
// and watched. The same tick with an item model listening to the store's
// notices shows what announcing the booked nodes costs. The tick with 200
// rules beside the same tick without rules, on stores of 100,000 timers
// (target: at most 1.05 times as long).

#include "Classes/CVController.h"
#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreChanges.h"
#include "Classes/TimeTracker.h"
#include "LargeDatabase.h"
#include "files/TimeTrackerArchive.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QTemporaryDir>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

using namespace corvale;

// Every allocation of the process is counted: a tick that finds nothing
// changed should make none.
namespace {
std::atomic<std::uint64_t> g_allocations{0};
} // namespace

void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace {

const ActiveApplication kEditor{QStringLiteral("Editor"), QStringLiteral("/usr/bin/editor"), 100};

QString title(int i)
{
    return QStringLiteral("Chapter %1 of the long report.txt (edited)").arg(i);
}

// A running tracker whose front application shows `windows` windows, every
// one of them already known to the store, beside the applications of the
// benchmarks' database (100 timers each), under the rules given.
class TickRig
{
public:
    explicit TickRig(int windows, int storedApps = 0, ApplicationRules rules = {})
        : registry(dir.filePath(QStringLiteral("UUID.plist"))),
          tracker(clock, clock, desktop, registry, notifications)
    {
        if (storedApps > 0)
            TimeTrackerArchive::setArrayRepresentation(tracker, largeDatabaseEntries(storedApps));
        tracker.setApplicationRules(std::move(rules));
        PlistDictionary registered;
        registered.insert(SettingsKeys::enableIdleDetection, PlistValue(true));
        registered.insert(SettingsKeys::minutesUntilIdle, PlistValue(15));
        defaults.registerDefaults(registered);

        std::vector<WindowRecord> records;
        records.reserve(static_cast<std::size_t>(windows));
        for (int i = 0; i < windows; ++i)
            records.push_back(FakeDesktop::window(kEditor.processId, 1000 + static_cast<std::uint64_t>(i),
                                                  title(i), kEditor.name));
        desktop.setWindows(std::move(records));
        desktop.switchToApplication(kEditor);

        shared = std::shared_ptr<TimeTracker>(&tracker, [](TimeTracker*) {});
        controller = std::make_unique<CVController>(shared, defaults);
        controller->runControl().startTimer();
        TimeStoreApp* app = tracker.activeStoreApp(); // under its rule's name
        for (int i = 0; i < windows; ++i)
            app->windowStoreForName(TimeActivator::getDocStringNameForName(title(i)),
                                    1000 + static_cast<std::uint64_t>(i));
    }
    ~TickRig() { controller.reset(); }

    QTemporaryDir dir;
    CVUUIDManager registry;
    ManualClock clock;
    FakeDesktop desktop;
    UserDefaults defaults;
    NotificationCenter notifications;
    TimeTracker tracker;
    std::shared_ptr<TimeTracker> shared;
    std::unique_ptr<CVController> controller;
};

// The same window stays in front: the common case.
void BM_Tick(benchmark::State& state)
{
    TickRig rig(static_cast<int>(state.range(0)));
    const std::uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state)
        rig.clock.advance(0.1);
    state.counters["allocs/tick"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
    state.counters["windows"] =
        static_cast<double>(rig.tracker.applicationNamed(kEditor.name)->windowCount());
}

// The same tick after the caches were filled with other data, as on a busy
// machine where a tracker that sleeps 100 ms between ticks finds nothing of
// its own left in them: what the real tick costs is mostly this.
void BM_TickCold(benchmark::State& state)
{
    TickRig rig(static_cast<int>(state.range(0)));
    std::vector<std::uint64_t> other(64u << 20 >> 3); // 64 MB, larger than the last-level cache
    std::uint64_t sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 8)
            other[i] += ++sum;
        state.ResumeTiming();
        rig.clock.advance(0.1);
    }
    benchmark::DoNotOptimize(other.data());
}

// Another window comes to the front before every tick: a new title to cut and
// another node to find by window number.
void BM_TickSwitchingWindows(benchmark::State& state)
{
    const auto windows = static_cast<std::size_t>(state.range(0));
    TickRig rig(static_cast<int>(windows));
    std::vector<QString> titles;
    for (std::size_t i = 0; i < windows; ++i)
        titles.push_back(title(static_cast<int>(i)));
    WindowRecord& front = rig.desktop.windows().front();
    std::size_t next = 1;
    for (auto _ : state) {
        const std::size_t k = next % windows;
        front.windowNumber = 1000 + k;
        front.title = titles[k];
        next = next * 7 + 1;
        rig.clock.advance(0.1);
    }
}

// A user past the idle threshold, on a desktop that can only be asked for the
// idle time (0) and on one that watches for input (1): the readings per tick.
void BM_IdleTick(benchmark::State& state)
{
    TickRig rig(10);
    rig.desktop.setInputWatchAvailable(state.range(0) != 0);
    rig.desktop.followClock(rig.clock);
    rig.clock.advance(20 * 60.0);
    if (!rig.tracker.wasIdle())
        state.SkipWithError("the user did not become idle");
    const int readsBefore = rig.desktop.idleTimeReads();
    for (auto _ : state)
        rig.clock.advance(0.1);
    state.counters["readings/tick"] = benchmark::Counter(
        static_cast<double>(rig.desktop.idleTimeReads() - readsBefore), benchmark::Counter::kAvgIterations);
}

// A listener that takes in each announcement as a model would, cheaply.
struct CountingListener : TimeStoreChangeListener
{
    void nodesChanged(const std::vector<const TimeStoreNode*>& nodes) override { changed += nodes.size(); }
    std::size_t changed = 0;
};

void BM_TickWithListener(benchmark::State& state)
{
    TickRig rig(static_cast<int>(state.range(0)));
    CountingListener listener;
    rig.tracker.changes().addListener(&listener);
    const std::uint64_t allocationsBefore = g_allocations.load();
    for (auto _ : state)
        rig.clock.advance(0.1);
    state.counters["allocs/tick"] = benchmark::Counter(
        static_cast<double>(g_allocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
    rig.tracker.changes().removeListener(&listener);
    state.counters["changed"] = static_cast<double>(listener.changed);
}

// 200 rules of every kind for applications of the store, and for the front
// application a rename (argument 1) or none (0); the default private titles.
ApplicationRules twoHundredRules(bool frontApplicationRenamed)
{
    PlistDictionary rules;
    for (int i = 0; i < 200; ++i) {
        RuleRecord rule;
        switch (i % 4) {
        case 0:
            rule.block = true;
            break;
        case 1:
            rule.enableRename = true;
            rule.rename = QStringLiteral("Renamed %1").arg(i);
            break;
        case 2:
            rule.categories = QStringLiteral("Work, Admin");
            break;
        default:
            rule.recordTitles = false;
        }
        rules.insert(QStringLiteral("Application %1").arg(i * 5), PlistValue(rule.toDictionary()));
    }
    if (frontApplicationRenamed) {
        RuleRecord rename;
        rename.enableRename = true;
        rename.rename = QStringLiteral("Writing");
        rules.insert(kEditor.name, PlistValue(rename.toDictionary()));
    }
    const PlistArray patterns{PlistValue(QStringLiteral("Private Browsing")),
                              PlistValue(QStringLiteral("Incognito")),
                              PlistValue(QStringLiteral("InPrivate"))};
    return ApplicationRules(PlistValue(rules), PlistValue(patterns));
}

// The tick under 200 rules and the tick without rules, both trackers over
// 100,000 timers, in turns of 200 ticks (ABBA, so that neither always runs
// first): the time is the ruled tracker's, the counters give both and their ratio.
void BM_TickWithRules(benchmark::State& state)
{
    TickRig plain(10, kApps);
    TickRig ruled(10, kApps, twoHundredRules(state.range(0) != 0));
    constexpr int kTurn = 200;
    const auto turn = [](TickRig& rig) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTurn; ++i)
            rig.clock.advance(0.1);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    double plainSeconds = 0;
    double ruledSeconds = 0;
    bool ruledFirst = false;
    for (auto _ : state) {
        double ruledTurn = 0;
        if (ruledFirst) {
            ruledTurn = turn(ruled);
            plainSeconds += turn(plain);
        } else {
            plainSeconds += turn(plain);
            ruledTurn = turn(ruled);
        }
        ruledFirst = !ruledFirst;
        ruledSeconds += ruledTurn;
        state.SetIterationTime(ruledTurn / kTurn);
    }
    const double ticks = static_cast<double>(state.iterations()) * kTurn;
    state.counters["plain_ns"] = plainSeconds / ticks * 1e9;
    state.counters["rules_ns"] = ruledSeconds / ticks * 1e9;
    state.counters["ratio"] = plainSeconds > 0 ? ruledSeconds / plainSeconds : 0;
    std::size_t timers = 0;
    for (const auto& app : ruled.tracker.fullTimeSet())
        timers += 1 + app->windowCount();
    state.counters["timers"] = static_cast<double>(timers);
    const QString booked = state.range(0) != 0 ? QStringLiteral("Writing") : kEditor.name;
    if (!(ruled.tracker.applicationNamed(booked) && ruled.tracker.applicationNamed(booked)->activeTime() > 0))
        state.SkipWithError("the ruled tracker booked nothing to its front application");
}

} // namespace

BENCHMARK(BM_TickWithRules)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TickWithListener)->Arg(10)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_Tick)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TickCold)->Arg(10)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_IdleTick)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_TickSwitchingWindows)->Arg(10)->Arg(1000)->Arg(10000)->Unit(benchmark::kNanosecond);
