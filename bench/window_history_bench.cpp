// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The History page over a year of history (bench/HistoryYear.h, some 200,000
// intervals), on the offscreen platform, from the key press to the painted
// chart, side by side in one run with a bare read of the same days:
// - the next day (Alt+Left in the day view): target median <= 30 ms;
// - a week (Alt+Left in the week view, and the Week button from a day): <= 60 ms;
// - a month (Alt+Left in the month view): <= 150 ms;
// - the memory the page holds for a day, a week, a month and the whole year,
//   beside the memory of the year's intervals read into a list (the page
//   holds what it shows, never every interval);
// - a second of the page following a tracker that books to today, beside a
//   second of the timers' outline on the same tracker (bench/desktop-app
//   measures the same with the real program: target 1.2 times).

#include "Classes/CVController.h"
#include "HistoryYear.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/DayBarsChart.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "mainwindow/MainWindowController.h"
#include "platform/Clock.h"
#include "projects/CVProjectController.h"
#include "shell/CVApplicationDelegate.h"
#include "tests/core/DatabaseTestSupport.h"
#include "tests/core/document_test_support.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <map>

using namespace corvale;
using namespace corvale::testing;

namespace {

// Notes the next paint of a widget.
class PaintSpy : public QObject
{
public:
    explicit PaintSpy(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~PaintSpy() override { m_widget->removeEventFilter(this); }
    bool painted = false;
    void waitForPaint()
    {
        while (!painted)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        painted = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }

private:
    QWidget* m_widget;
};

// The bytes allocated, in the arena and in blocks of their own.
std::size_t heapInUse()
{
    malloc_trim(0);
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

struct PageRig
{
    PageRig()
    {
        path = dir.filePath(HistoryStore::kFileName);
        auto store = HistoryStore::open(path);
        if (!store || !bench::writeHistoryYear(**store).ok())
            std::abort();
        intervals = (*store)->largestId();
        view = std::make_unique<HistoryView>();
        controller = std::make_unique<HistoryViewController>(
            *view, HistoryViewServices{systemClock(), ui, [this] { return path; },
                                       [] { return std::vector<HistoryTimerSet>(); },
                                       [] { return std::optional<std::size_t>(); }, nullptr});
        view->resize(900, 640);
        view->show();
        controller->setShown(true);
        QCoreApplication::processEvents();
    }

    // The key in the page, and the chart painted after it.
    void pressAndPaint(QWidget& chart, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::AltModifier)
    {
        PaintSpy spy(&chart);
        QTest::keyClick(view.get(), key, modifiers);
        spy.waitForPaint();
    }

    QTemporaryDir dir;
    QString path;
    std::int64_t intervals = 0;
    FakeDocumentUI ui;
    std::unique_ptr<HistoryView> view;
    std::unique_ptr<HistoryViewController> controller;
};

std::unique_ptr<PageRig> sharedRig;
PageRig& rig()
{
    if (!sharedRig)
        sharedRig = std::make_unique<PageRig>();
    return *sharedRig;
}

// Milliseconds of every timed round, by benchmark, for the targets at the end.
std::map<std::string, std::vector<double>> g_rounds;

template <typename Work> void timeRounds(benchmark::State& state, const std::string& name, Work work)
{
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        work();
        g_rounds[name].push_back(double(timer.nsecsElapsed()) / 1e6);
    }
}

void BM_ReadDayIntervals(benchmark::State& state)
{
    PageRig& page = rig();
    auto store = HistoryStore::open(page.path, HistoryStore::Mode::ReadOnly);
    QDate day = QDate::currentDate();
    timeRounds(state, "read a day's intervals", [&] {
        day = day.addDays(-1);
        const HistoryPeriod period = HistoryPeriod::day(day);
        benchmark::DoNotOptimize((*store)->intervals(period.startMs(), period.endMs()));
    });
}
BENCHMARK(BM_ReadDayIntervals)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_DayKeyToPaint(benchmark::State& state)
{
    PageRig& page = rig();
    page.controller->showPeriod(HistoryPeriod::day(QDate::currentDate()));
    QCoreApplication::processEvents();
    timeRounds(state, "day: key to painted timeline",
               [&] { page.pressAndPaint(page.view->timeline(), Qt::Key_Left); });
    state.counters["stretches"] = double(page.view->timeline().stretches().size());
}
BENCHMARK(BM_DayKeyToPaint)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ReadWeekIntervals(benchmark::State& state)
{
    PageRig& page = rig();
    auto store = HistoryStore::open(page.path, HistoryStore::Mode::ReadOnly);
    HistoryPeriod week = HistoryPeriod::week(QDate::currentDate(), Qt::Monday);
    timeRounds(state, "read a week's intervals", [&] {
        week = week.moved(-1, Qt::Monday);
        benchmark::DoNotOptimize((*store)->intervals(week.startMs(), week.endMs()));
    });
}
BENCHMARK(BM_ReadWeekIntervals)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WeekKeyToPaint(benchmark::State& state)
{
    PageRig& page = rig();
    page.controller->showPeriod(
        HistoryPeriod::week(QDate::currentDate(), HistoryViewController::firstDayOfWeek()));
    QCoreApplication::processEvents();
    timeRounds(state, "week: key to painted bars",
               [&] { page.pressAndPaint(page.view->bars(), Qt::Key_Left); });
}
BENCHMARK(BM_WeekKeyToPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WeekButtonFromDay(benchmark::State& state)
{
    PageRig& page = rig();
    auto* week = page.view->findChild<QAbstractButton*>(QStringLiteral("periodWeek"));
    auto* day = page.view->findChild<QAbstractButton*>(QStringLiteral("periodDay"));
    timeRounds(state, "week: the Week button from a day to painted bars", [&] {
        state.PauseTiming();
        day->click();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        PaintSpy spy(&page.view->bars());
        QTest::mouseClick(week, Qt::LeftButton);
        spy.waitForPaint();
    });
}
BENCHMARK(BM_WeekButtonFromDay)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ReadMonthIntervals(benchmark::State& state)
{
    PageRig& page = rig();
    auto store = HistoryStore::open(page.path, HistoryStore::Mode::ReadOnly);
    HistoryPeriod month = HistoryPeriod::month(QDate::currentDate());
    timeRounds(state, "read a month's intervals", [&] {
        month = month.moved(-1, Qt::Monday);
        benchmark::DoNotOptimize((*store)->intervals(month.startMs(), month.endMs()));
    });
}
BENCHMARK(BM_ReadMonthIntervals)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MonthKeyToPaint(benchmark::State& state)
{
    PageRig& page = rig();
    page.controller->showPeriod(HistoryPeriod::month(QDate::currentDate()));
    QCoreApplication::processEvents();
    timeRounds(state, "month: key to painted bars",
               [&] { page.pressAndPaint(page.view->bars(), Qt::Key_Left); });
}
BENCHMARK(BM_MonthKeyToPaint)->Unit(benchmark::kMillisecond)->Iterations(10);

// One second of a page that follows a tracker booking to today, from the
// tick to the painted page, beside the same second of the timers' outline
// (the window's main view) on the same tracker.
void BM_LiveSecond(benchmark::State& state)
{
    const bool history = state.range(0) == 1;
    QTemporaryDir folder;
    DocumentRig documents;
    CorvaleDocument& document = documents.open(folder.filePath(QStringLiteral("live.cvd")));
    auto store = HistoryStore::open(HistoryStore::pathBesideDatabase(document.database().mainStoreURL()));
    HistoryRecorder recorder(std::move(*store), documents.clock, [](const QString&) {});
    document.tracker().setBookingListener(&recorder);
    CVWindow window;
    ProjectControllerServices services{documents.defaults, document.registry(), document.notifications(),
                                       QString()};
    MainWindowController controller(MainWindowServices{document.tracker(), document.controller(),
                                                       document.database(), document.appDelegate()},
                                    window, services);
    controller.connectWindow();
    controller.setLiveHistory(&recorder);
    document.finishLaunching();
    window.setShowsHistory(history);
    window.resize(900, 640);
    window.show();
    QCoreApplication::processEvents();
    for (int app = 0; app < 12; ++app) {
        const ActiveApplication active{QStringLiteral("Application %1").arg(app),
                                       QStringLiteral("/usr/bin/app"), 4000 + app};
        documents.bringToFront(active, QStringLiteral("Document %1").arg(app));
        if (app == 0)
            document.controller().runControl().startTimer();
        documents.clock.advance(30.0);
    }
    QCoreApplication::processEvents();
    // Each second repaints the list's time cell (and the band where it moved by a pixel).
    QWidget& painted = history ? *window.historyView().appList().viewport() : *window.outline().viewport();
    for (auto _ : state) {
        PaintSpy spy(&painted);
        documents.clock.advance(1.0);
        spy.waitForPaint();
    }
    document.tracker().setBookingListener(nullptr);
}
BENCHMARK(BM_LiveSecond)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"history"})
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(300);

// What the page holds for what it shows, beside the year's intervals in a list.
void BM_MemoryHeld(benchmark::State& state)
{
    PageRig& page = rig();
    for (auto _ : state) {
        // Measured from a day of no history, the lists empty.
        const QDate today = QDate::currentDate();
        const auto held = [&](const HistoryPeriod& period) {
            page.controller->showPeriod(HistoryPeriod::day(today.addYears(-5)));
            QCoreApplication::processEvents();
            const std::size_t empty = heapInUse();
            page.controller->showPeriod(period);
            QCoreApplication::processEvents();
            return double(heapInUse()) - double(empty);
        };
        state.counters["day_KB"] = held(HistoryPeriod::day(today.addDays(-1))) / 1024.0;
        state.counters["week_KB"] = held(HistoryPeriod::week(today.addDays(-7), Qt::Monday)) / 1024.0;
        state.counters["month_KB"] = held(HistoryPeriod::month(today.addMonths(-1))) / 1024.0;
        state.counters["year_KB"] = held(HistoryPeriod::range(today.addDays(-364), today)) / 1024.0;
        page.controller->showPeriod(HistoryPeriod::day(today.addDays(-1)));
        QCoreApplication::processEvents();
        const std::size_t before = heapInUse();
        auto store = HistoryStore::open(page.path, HistoryStore::Mode::ReadOnly);
        const HistoryPeriod year = HistoryPeriod::range(today.addDays(-364), today);
        auto all = (*store)->intervals(year.startMs(), year.endMs());
        state.counters["year_as_list_KB"] = (double(heapInUse()) - double(before)) / 1024.0;
        state.counters["intervals"] = double(all ? all->size() : 0);
    }
}
BENCHMARK(BM_MemoryHeld)->Unit(benchmark::kMillisecond)->Iterations(1);

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    int status = 0;
    std::printf("History page over %lld intervals, from the key press to the painted chart:\n",
                static_cast<long long>(sharedRig ? sharedRig->intervals : 0));
    for (const auto& [name, target] : std::vector<std::pair<std::string, double>>{
             {"day: key to painted timeline", 30.0},
             {"week: key to painted bars", 60.0},
             {"week: the Week button from a day to painted bars", 60.0},
             {"month: key to painted bars", 150.0}}) {
        const std::vector<double>& rounds = g_rounds[name];
        if (rounds.empty())
            continue;
        const double middle = median(rounds);
        const bool met = middle <= target;
        status |= met ? 0 : 1;
        std::printf("  %-52s median %6.1f ms, longest %6.1f ms, target %3.0f ms %s\n", name.c_str(), middle,
                    *std::max_element(rounds.begin(), rounds.end()), target, met ? "ok" : "OVER");
    }
    for (const char* name :
         {"read a day's intervals", "read a week's intervals", "read a month's intervals"}) {
        if (!g_rounds[name].empty())
            std::printf("  beside it, %-41s median %6.1f ms\n", name, median(g_rounds[name]));
    }
    sharedRig.reset();
    return status;
}
