// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The views over the store. Targets: rebuilding the filtered view for a
// search string over 100,000 nodes (1,000 applications x 100 windows) in at
// most 20 ms; the sum of a category of 1,000 members, recomputed on every
// tick, in at most 20 us.

#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/SearchMatching.h"
#include "Classes/SumOfTimes.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeTracker.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace corvale;

namespace {

constexpr int kApplications = 1000;
constexpr int kWindowsPerApplication = 100;

// Window titles as the desktop gives them; one in ten carries accents, so the
// slower path of the matching rule is part of the figure.
QString windowTitle(int app, int window)
{
    if (window % 10 == 3)
        return QStringLiteral("R\u00e9sum\u00e9 %1 \u2013 candidate %2.pdf").arg(window).arg(app);
    return QStringLiteral("Invoice 2024-%1 for customer %2 - Report.xlsx").arg(window).arg(app);
}

class StoreRig
{
public:
    StoreRig()
        : registry(dir.filePath(QStringLiteral("UUID.plist"))),
          tracker(clock, clock, desktop, registry, notifications)
    {
        PlistDictionary registered;
        registered.insert(SettingsKeys::includeIdleInSumofTimes, PlistValue(false));
        registered.insert(SettingsKeys::includeSelfInSumofTimes, PlistValue(true));
        defaults.registerDefaults(registered);
        for (int a = 0; a < kApplications; ++a) {
            TimeStoreApp* app =
                tracker.addWindowWithName(QStringLiteral("Application %1").arg(a), 3600.0 + a);
            for (int w = 0; w < kWindowsPerApplication; ++w)
                app->windowStoreForName(windowTitle(a, w), std::nullopt)->addTimeInterval(10.0 + w);
        }
    }

    QTemporaryDir dir;
    CVUUIDManager registry;
    UserDefaults defaults;
    ManualClock clock;
    FakeDesktop desktop;
    NotificationCenter notifications;
    TimeTracker tracker;
};

StoreRig& store()
{
    static StoreRig rig;
    return rig;
}

const char* const kSearches[] = {
    "invoice 2024-42 ",    // one window in each application: 1,000 pruned views
    "application 7",       // 111 applications whole
    "r\u00e9sum\u00e9 53", // non-ASCII search string, one accented window per application
    "no such title",       // every name read, nothing shown
};

void BM_ReloadSearchFiltering(benchmark::State& state)
{
    // As typing does: the string with its last character and without, one
    // after the other, so that no search is the same as the one before.
    TimeTracker& tracker = store().tracker;
    const QString full = QString::fromUtf8(kSearches[state.range(0)]);
    bool shorter = false;
    for (auto _ : state) {
        tracker.setSearchString(shorter ? full.chopped(1) : full);
        shorter = !shorter;
    }
    tracker.setSearchString(full);
    state.counters["shown"] = static_cast<double>(tracker.timeSet().size());
    state.SetLabel(kSearches[state.range(0)]);
    tracker.setSearchString(QString());
}
BENCHMARK(BM_ReloadSearchFiltering)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_ReloadCutoffFiltering(benchmark::State& state)
{
    TimeTracker& tracker = store().tracker;
    tracker.setCutoffTime(4000.0f);
    for (auto _ : state)
        tracker.reloadSearchFiltering();
    state.counters["shown"] = static_cast<double>(tracker.timeSet().size());
    tracker.setCutoffTime(0.0f);
}
BENCHMARK(BM_ReloadCutoffFiltering)->Unit(benchmark::kMillisecond);

// 1,000 members: windows of different applications, or whole applications.
std::shared_ptr<TimeStoreCategory> categoryOfThousand(bool applications)
{
    std::vector<QByteArray> uuids;
    const auto& apps = store().tracker.fullTimeSet();
    for (int i = 0; i < 1000; ++i) {
        const auto& app = apps[static_cast<std::size_t>(i)];
        uuids.push_back(applications ? app->uuid()
                                     : app->windows()[static_cast<std::size_t>(i % 100)]->uuid());
    }
    auto category = std::make_shared<TimeStoreCategory>(store().registry, QStringLiteral("Thousand"));
    store().tracker.updateTimeStoreCategory(*category, uuids);
    return category;
}

void BM_CategorySum(benchmark::State& state)
{
    const auto category = categoryOfThousand(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(category->activeTime());
    state.counters["members"] = static_cast<double>(category->members().size());
    state.SetLabel(state.range(0) ? "application members" : "window members");
}
BENCHMARK(BM_CategorySum)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The window's sum in project mode, as refreshTimeSum computes it on a tick.
struct ProjectShown : SumOfTimesSelection
{
    TimeStoreNodeList selectedObjects() const override { return {}; }
    bool hasSelectionIndexPaths() const override { return false; }
    TimeStoreNodeList topLevelContent() const override { return *category->children(); }
    bool showsAllApplications() const override { return false; }
    QString searchFieldString() const override { return {}; }
    std::shared_ptr<TimeStoreCategory> category;
};

void BM_ProjectSumOfTimes(benchmark::State& state)
{
    ProjectShown shown;
    shown.category = categoryOfThousand(state.range(0) != 0);
    SumOfTimes sums(store().tracker, shown);
    for (auto _ : state)
        benchmark::DoNotOptimize(sums.sumForAllObjects(SumOfTimes::UseSelection));
    state.SetLabel(state.range(0) ? "application members" : "window members");
}
BENCHMARK(BM_ProjectSumOfTimes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The window's sum while a search is shown and nothing is selected ("found"),
// as refreshTimeSum computes it on every tick: over the filtered view.
struct SearchShown : SumOfTimesSelection
{
    TimeStoreNodeList selectedObjects() const override { return {}; }
    bool hasSelectionIndexPaths() const override { return false; }
    TimeStoreNodeList topLevelContent() const override { return store().tracker.timeSet(); }
    bool showsAllApplications() const override { return true; }
    QString searchFieldString() const override { return store().tracker.searchString(); }
};

void BM_FoundSumOfTimes(benchmark::State& state)
{
    TimeTracker& tracker = store().tracker;
    tracker.setSearchString(QString::fromUtf8(kSearches[state.range(0)]));
    SearchShown shown;
    SumOfTimes sums(tracker, shown);
    for (auto _ : state)
        benchmark::DoNotOptimize(sums.sumForAllObjects(SumOfTimes::UseSelection));
    state.SetLabel(kSearches[state.range(0)]);
    tracker.setSearchString(QString());
}
BENCHMARK(BM_FoundSumOfTimes)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_TotalTime(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(store().tracker.totalTime());
}
BENCHMARK(BM_TotalTime)->Unit(benchmark::kMicrosecond);

// One name against a search string: an ASCII name, and one with accents.
void BM_MatchOne(benchmark::State& state)
{
    const SearchMatching search(QStringLiteral("no such title"));
    const QString title = state.range(0) ? windowTitle(5, 3) : windowTitle(5, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(search.matches(title));
}
BENCHMARK(BM_MatchOne)->Arg(0)->Arg(1);

} // namespace
