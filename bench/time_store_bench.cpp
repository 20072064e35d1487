// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The window lookup the tracker runs on every 0.1 s tick, the cost of a large
// store in memory, and reading many windows with the registry's writes deferred.

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

using namespace corvale;

namespace {

// Keeps the benchmarks away from the user's own registry file.
class ScratchRegistry
{
public:
    ScratchRegistry() : m_manager(m_dir.filePath(QStringLiteral("UUID.plist"))) {}
    CVUUIDManager& manager() { return m_manager; }

private:
    QTemporaryDir m_dir;
    CVUUIDManager m_manager;
};

std::unique_ptr<TimeStoreApp> appWithWindows(ScratchRegistry& registry, int count)
{
    auto app = std::make_unique<TimeStoreApp>(registry.manager(), QStringLiteral("Browser"));
    for (int i = 0; i < count; ++i)
        app->windowStoreForName(QStringLiteral("Page %1").arg(i), static_cast<std::uint64_t>(1000 + i));
    return app;
}

// One tick's share of the store: find the front window by element (the usual
// case) and book the interval to it and to its application.
void BM_TickLookupAndBooking(benchmark::State& state)
{
    ScratchRegistry registry;
    const int count = static_cast<int>(state.range(0));
    auto app = appWithWindows(registry, count);
    const QString name = QStringLiteral("Page %1").arg(count / 2);
    const std::uint64_t element = static_cast<std::uint64_t>(1000 + count / 2);
    for (auto _ : state) {
        TimeStoreWindow* window = app->windowStoreForName(name, element);
        window->addTimeInterval(0.1);
        app->addTimeInterval(0.1);
        benchmark::DoNotOptimize(window);
    }
}
BENCHMARK(BM_TickLookupAndBooking)->Arg(10)->Arg(10000)->Arg(100000);

// A window seen for the first time in a new on-screen window: the element
// misses and the name is found.
void BM_LookupByNameAfterElementMiss(benchmark::State& state)
{
    ScratchRegistry registry;
    auto app = appWithWindows(registry, 10000);
    const QString name = QStringLiteral("Page 5000");
    std::uint64_t element = 1000000;
    for (auto _ : state)
        benchmark::DoNotOptimize(app->windowStoreForName(name, ++element));
}
BENCHMARK(BM_LookupByNameAfterElementMiss);

// Heap bytes per window node, table entries and registry entry included.
void BM_MemoryPerWindow(benchmark::State& state)
{
    ScratchRegistry registry;
    const int count = 100000;
    for (auto _ : state) {
        const auto before = mallinfo2().uordblks;
        auto app = appWithWindows(registry, count);
        const auto after = mallinfo2().uordblks;
        state.counters["bytes_per_window"] = static_cast<double>(after - before) / count;
        benchmark::DoNotOptimize(app);
    }
}
BENCHMARK(BM_MemoryPerWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Reading a database's windows: every one registers its UUID; the registry
// writes its file once at the end.
void BM_ReadWindowsWithDeferredRegistryWrites(benchmark::State& state)
{
    ScratchRegistry registry;
    const int count = static_cast<int>(state.range(0));
    std::vector<PlistDictionary> dictionaries;
    {
        auto source = appWithWindows(registry, count);
        for (const auto& window : source->windows())
            dictionaries.push_back(window->dictionaryRepresentation());
    }
    for (auto _ : state) {
        CVUUIDManager::DeferredWrites deferred(registry.manager());
        TimeStoreApp app(registry.manager(), QStringLiteral("Browser"));
        for (const PlistDictionary& d : dictionaries)
            app.addChildFromDictionary(d);
        benchmark::DoNotOptimize(app.windowCount());
    }
}
BENCHMARK(BM_ReadWindowsWithDeferredRegistryWrites)->Arg(10000)->Unit(benchmark::kMillisecond);

// A title change at 20,000 registry entries. Side by side: the registry file
// written at every change (as it was), and written only at the next save
// occasion (as it is now; the renames then only touch the table in memory).
void titleChanges(benchmark::State& state, bool writeEveryChange)
{
    ScratchRegistry registry;
    for (int i = 0; i < 20000; ++i)
        registry.manager().setUUID(QByteArray(16, static_cast<char>(i)),
                                   QStringLiteral("TimeStoreWindowDoc %1").arg(i));
    registry.manager().saveIfChanged();
    TimeStoreWindow window(registry.manager(), QStringLiteral("Tab A"));
    const int writesBefore = registry.manager().fileWriteCount();
    std::int64_t changes = 0;
    for (auto _ : state) {
        window.setName(changes % 2 == 0 ? QStringLiteral("Tab B") : QStringLiteral("Tab A"));
        if (writeEveryChange)
            registry.manager().saveData();
        ++changes;
    }
    state.counters["registry_writes_per_change"] =
        static_cast<double>(registry.manager().fileWriteCount() - writesBefore) /
        static_cast<double>(changes);
    state.counters["file_bytes"] = static_cast<double>(QFileInfo(registry.manager().filePath()).size());
}
void BM_TitleChangeRegistryWrittenEveryChange(benchmark::State& state)
{
    titleChanges(state, true);
}
void BM_TitleChangeRegistryWrittenAtSaveOccasions(benchmark::State& state)
{
    titleChanges(state, false);
}
BENCHMARK(BM_TitleChangeRegistryWrittenEveryChange)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleChangeRegistryWrittenAtSaveOccasions)->Unit(benchmark::kMicrosecond);

} // namespace
