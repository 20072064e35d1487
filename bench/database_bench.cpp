// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Load and save of a 100,000-node database end to end (file, parse, store,
// registry), and the part of a save that runs on the main thread: the
// snapshot. Targets: load <= 0.5 s, save <= 0.3 s, snapshot <= 30 ms.

#include "bench/LargeDatabase.h"
#include "files/LoadedApplications.h"
#include "tests/core/DatabaseTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace corvale;

namespace {

// A document in a temporary folder holding the 100,000-node database file.
class BenchDocument : public testing::DatabaseDocument
{
public:
    BenchDocument() { writeLargeDatabase(controller->mainStoreURL()); }

    std::size_t nodeCount() const
    {
        std::size_t nodes = 0;
        for (const auto& app : tracker->fullTimeSet())
            nodes += 1 + app->windowCount();
        return nodes;
    }
};

BenchDocument& document()
{
    static BenchDocument shared;
    return shared;
}

// Start-up: the file read into an empty store. The previous store is
// dropped outside the measurement.
void BM_LoadDatabase(benchmark::State& state)
{
    BenchDocument& doc = document();
    for (auto _ : state) {
        state.PauseTiming();
        doc.tracker->reset();
        state.ResumeTiming();
        const std::optional<PlistDictionary> loaded =
            doc.controller->loadDictionaryFromURL(doc.controller->mainStoreURL());
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["nodes"] = static_cast<double>(doc.nodeCount());
    state.counters["fileMB"] = static_cast<double>(QFile(doc.controller->mainStoreURL()).size()) / 1e6;
}
BENCHMARK(BM_LoadDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same file read as the commands and the tracker read it: straight into
// records a piece at a time, without the property-list tree (BM_LoadDatabase
// goes through it).
void BM_LoadDatabaseDirect(benchmark::State& state)
{
    BenchDocument& doc = document();
    const QString path = doc.controller->mainStoreURL();
    for (auto _ : state) {
        state.PauseTiming();
        doc.tracker->reset();
        state.ResumeTiming();
        LoadedApplications received(*doc.registry);
        const DatabaseLoadResult loaded =
            doc.controller->loadDatabase(path, DatabaseFile::readForLoad(path, received), &received);
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["nodes"] = static_cast<double>(doc.nodeCount());
}
BENCHMARK(BM_LoadDatabaseDirect)->Unit(benchmark::kMillisecond)->Iterations(5);

// The first start on a new machine (or an import): every UUID is new to the
// registry, which is written once at the end.
void BM_LoadDatabaseNewToTheRegistry(benchmark::State& state)
{
    BenchDocument& doc = document();
    doc.tracker->reset();
    const QString freshPath = doc.dir.filePath(QStringLiteral("fresh registry.plist"));
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(freshPath);
        auto fresh = std::make_unique<CVUUIDManager>(freshPath);
        auto tracker =
            std::make_unique<TimeTracker>(doc.clock, doc.clock, doc.desktop, *fresh, doc.notifications);
        auto controller = std::make_unique<DatabaseController>(*tracker, doc.defaults, doc.ui);
        state.ResumeTiming();
        const std::optional<PlistDictionary> loaded =
            controller->loadDictionaryFromURL(doc.controller->mainStoreURL());
        benchmark::DoNotOptimize(loaded);
        state.PauseTiming();
        controller.reset();
        tracker.reset(); // the nodes go while their registry still exists
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadDatabaseNewToTheRegistry)->Unit(benchmark::kMillisecond)->Iterations(3);

// The whole save: snapshot, XML, atomic write, until the file is in place.
void BM_SaveDatabase(benchmark::State& state)
{
    BenchDocument& doc = document();
    doc.controller->loadDictionaryFromURL(doc.controller->mainStoreURL());
    for (auto _ : state) {
        const Status written = doc.controller->saveSettingsToDiskAtURL().get();
        if (!written.ok())
            state.SkipWithError(written.error().toStdString().c_str());
    }
    state.counters["nodes"] = static_cast<double>(doc.nodeCount());
}
BENCHMARK(BM_SaveDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the main thread spends on a save: taking the snapshot and handing it
// to the worker. The write itself is waited for outside the measurement.
void BM_SaveMainThreadPart(benchmark::State& state)
{
    BenchDocument& doc = document();
    doc.controller->loadDictionaryFromURL(doc.controller->mainStoreURL());
    for (auto _ : state) {
        DatabaseWriter::Outcome outcome = doc.controller->saveSettingsToDiskAtURL();
        benchmark::DoNotOptimize(outcome);
        state.PauseTiming();
        outcome.wait();
        state.ResumeTiming();
    }
    state.counters["nodes"] = static_cast<double>(doc.nodeCount());
}
BENCHMARK(BM_SaveMainThreadPart)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
