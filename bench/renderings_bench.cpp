// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Copying "All Timers" from the project list with 1,000 applications of 10
// windows each: the four renderings a receiver may ask for, made from the
// store at that moment (UUIDs to nodes, then HTML, tab-separated text, RTF and
// plain text). Target: all four in 50 ms or less.

#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "mainwindow/PasteboardDataProvider.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"
#include "plist/UserDefaults.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace corvale;

namespace {

class Store : public PasteboardRowSource
{
public:
    Store(int applications, int windowsEach) : m_registry(m_dir.filePath(QStringLiteral("UUID.plist")))
    {
        m_tracker = std::make_unique<TimeTracker>(m_clock, m_clock, m_desktop, m_registry, m_notifications);
        for (int a = 0; a < applications; ++a) {
            TimeStoreApp* app =
                m_tracker->addWindowWithName(QStringLiteral("Application %1").arg(a), 3600.0 + a);
            for (int w = 0; w < windowsEach; ++w) {
                // Web page titles: markup, quotes and text outside ASCII to escape.
                const QString title =
                    QStringLiteral("Page %1 of site %2 \u2013 \"News\" & <b>caf\u00e9</b> \U0001F600")
                        .arg(w)
                        .arg(a);
                app->windowStoreForName(title, std::nullopt)->addTimeInterval(60.0 * w + 1);
            }
        }
    }
    ~Store() override { m_tracker.reset(); }

    std::optional<std::vector<QByteArray>> uuidsForProjectIndex(int) const override { return std::nullopt; }
    std::vector<QByteArray> primaryUUIDs() const override { return m_tracker->primaryUUIDs(); }
    TimeStoreNodeList timeChildrenForChildUUIDs(const std::vector<QByteArray>& uuids,
                                                bool excluding) const override
    {
        return m_tracker->timeChildrenForChildUUIDs(uuids, excluding);
    }

private:
    QTemporaryDir m_dir;
    CVUUIDManager m_registry;
    UserDefaults m_defaults;
    ManualClock m_clock;
    FakeDesktop m_desktop;
    NotificationCenter m_notifications;
    std::unique_ptr<TimeTracker> m_tracker;
};

// The four renderings, each made from scratch as a clipboard receiver asks.
void BM_FourRenderingsOfAllTimers(benchmark::State& state)
{
    Store store(int(state.range(0)), int(state.range(1)));
    const PasteboardDataProvider provider(store);
    const PasteboardItem allTimers = PasteboardItem::forProjectRow(0);
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (PasteboardType type : PasteboardItem::promisedTypes()) {
            const std::optional<QByteArray> data = provider.provideDataForType(allTimers, type);
            bytes += std::size_t(data->size());
            benchmark::DoNotOptimize(data->constData());
        }
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_FourRenderingsOfAllTimers)->Args({1000, 10})->Unit(benchmark::kMillisecond);

// Each layout alone, from entries already found.
void BM_OneRendering(benchmark::State& state)
{
    Store store(1000, 10);
    const RenderedEntries entries =
        renderedEntriesForNodes(store.timeChildrenForChildUUIDs(store.primaryUUIDs(), true));
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0:
            benchmark::DoNotOptimize(Renderings::html(entries).size());
            break;
        case 1:
            benchmark::DoNotOptimize(Renderings::tabSeparated(entries).size());
            break;
        case 2:
            benchmark::DoNotOptimize(Renderings::rtf(entries).size());
            break;
        default:
            benchmark::DoNotOptimize(Renderings::plainText(entries).size());
        }
    }
    static const char* const names[] = {"html", "tab-separated", "rtf", "plain text"};
    state.SetLabel(names[state.range(0)]);
}
BENCHMARK(BM_OneRendering)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Finding the rows: the store's nodes for the UUIDs, then their names and times.
void BM_FindEntries(benchmark::State& state)
{
    Store store(1000, 10);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            renderedEntriesForNodes(store.timeChildrenForChildUUIDs(store.primaryUUIDs(), true)).size());
}
BENCHMARK(BM_FindEntries)->Unit(benchmark::kMillisecond);

} // namespace
