// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The main window at 100,000 nodes (the database benchmark's file), side by
// side in one run on the offscreen platform:
// - start-up to the first painted outline, beside the headless document's
//   start on the same file (target: <= 1.0 s and <= 1.5 times the headless);
// - one compute tick with the window shown and the active row visible,
//   including the repaint it causes (target: median <= 1 ms);
// - a keystroke in the search field to the repainted outline (<= 50 ms);
// - the resident memory the window adds to the loaded document (<= 40 MB).

#include "bench/LargeDatabase.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVSearchField.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/MainWindowController.h"
#include "projects/CVProjectController.h"
#include "shell/CVApplicationDelegate.h"
#include "tests/core/document_test_support.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <benchmark/benchmark.h>
#include <malloc.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const ActiveApplication kFirst{QStringLiteral("Application 0"), QStringLiteral("/usr/bin/app0"), 4242};

// Notes the first paint of a widget.
class PaintSpy : public QObject
{
public:
    explicit PaintSpy(QWidget* widget) { widget->installEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

void waitForPaint(PaintSpy& spy)
{
    while (!spy.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

double residentMegabytes()
{
    malloc_trim(0);
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

// The document on the large file, and the window over it when asked.
struct WindowRig
{
    WindowRig()
    {
        path = rig.dir.filePath(QStringLiteral("large.cvd"));
        writeLargeDatabase(path);
        // The first load files every UUID in the registry; later loads, as at
        // every start after the first, find them there.
        rig.open(path);
        rig.document.reset();
    }
    ~WindowRig() { closeWindow(); }

    void openDocument() { rig.open(path); }
    void openWindow()
    {
        window = std::make_unique<CVWindow>();
        CorvaleDocument& document = *rig.document;
        ProjectControllerServices services{rig.defaults, document.registry(), document.notifications(),
                                           QString()};
        controller = std::make_unique<MainWindowController>(
            MainWindowServices{document.tracker(), document.controller(), document.database(),
                               document.appDelegate()},
            *window, services);
        controller->connectWindow();
        document.finishLaunching();
        PaintSpy spy(window->outline().viewport());
        window->resize(900, 700);
        window->show();
        waitForPaint(spy);
    }
    void closeWindow()
    {
        controller.reset();
        window.reset();
        QCoreApplication::processEvents();
    }
    void closeDocument()
    {
        closeWindow();
        rig.document.reset();
    }

    DocumentRig rig;
    QString path;
    std::unique_ptr<CVWindow> window;
    std::unique_ptr<MainWindowController> controller;
};

// Made on first use, gone before the application object.
std::unique_ptr<WindowRig> sharedRig;

WindowRig& shared()
{
    if (!sharedRig)
        sharedRig = std::make_unique<WindowRig>();
    return *sharedRig;
}

void BM_HeadlessStart(benchmark::State& state)
{
    WindowRig& rig = shared();
    for (auto _ : state) {
        rig.openDocument();
        state.PauseTiming();
        rig.closeDocument();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WindowStartToFirstPaint(benchmark::State& state)
{
    WindowRig& rig = shared();
    for (auto _ : state) {
        rig.openDocument();
        rig.openWindow();
        state.PauseTiming();
        rig.closeDocument();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WindowStartToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

// The document and the window stay for the benchmarks below.
WindowRig& shown()
{
    WindowRig& rig = shared();
    if (!rig.window) {
        rig.openDocument();
        rig.openWindow();
        rig.rig.controller().runControl().startTimer();
        auto& windows = rig.rig.desktop.windows();
        windows.insert(windows.begin(),
                       FakeDesktop::window(kFirst.processId, 42420,
                                           QStringLiteral("Document 1 of application 0.txt"), kFirst.name));
        rig.rig.desktop.switchToApplication(kFirst);
        rig.rig.clock.advance(0.2);
        // The active application is the first row; its window is in view.
        CVOutlineDisplayView& outline = rig.window->outline();
        outline.expand(outline.model()->index(0, 0));
        QCoreApplication::processEvents();
    }
    return rig;
}

void BM_TickWithWindowShown(benchmark::State& state)
{
    WindowRig& rig = shown();
    for (auto _ : state) {
        rig.rig.clock.advance(0.1);        // the poll and the compute tick
        QCoreApplication::processEvents(); // and the repaint they cause
    }
}
BENCHMARK(BM_TickWithWindowShown)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One tick while a search is shown: "Document 5" (11 windows of every
// application found), whose sum of times is recomputed on every tick.
void BM_TickWithSearchShown(benchmark::State& state)
{
    WindowRig& rig = shown();
    CVSearchField& field = rig.window->searchField();
    field.setText(QStringLiteral("Document 5"));
    QCoreApplication::processEvents();
    for (auto _ : state) {
        rig.rig.clock.advance(0.1);
        QCoreApplication::processEvents();
    }
    field.clear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_TickWithSearchShown)
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(50)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Alternately one more and one fewer character: "Application 5" and
// "Application 50" (111 and 11 applications found), or "Document 5" and
// "Document 50" (11 and 1 windows of every application).
void BM_SearchKeystrokeToRepaint(benchmark::State& state)
{
    WindowRig& rig = shown();
    CVSearchField& field = rig.window->searchField();
    const QString base = state.range(0) == 0 ? QStringLiteral("Application 5") : QStringLiteral("Document 5");
    field.setFocus();
    field.setText(base);
    QCoreApplication::processEvents();
    bool longer = true;
    PaintSpy spy(rig.window->outline().viewport());
    for (auto _ : state) {
        spy.painted = false;
        if (longer)
            QTest::keyClick(&field, Qt::Key_0);
        else
            QTest::keyClick(&field, Qt::Key_Backspace);
        longer = !longer;
        waitForPaint(spy);
    }
    field.clear();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_SearchKeystrokeToRepaint)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WindowResidentMemory(benchmark::State& state)
{
    WindowRig& rig = shared();
    rig.closeDocument();
    for (auto _ : state) {
        rig.openDocument();
        const double headless = residentMegabytes();
        rig.openWindow();
        const double window = residentMegabytes();
        rig.window->outline().expandAll();
        QCoreApplication::processEvents();
        const double expanded = residentMegabytes();
        state.counters["headlessMB"] = headless;
        state.counters["windowAddsMB"] = window - headless;
        state.counters["everyRowOpenAddsMB"] = expanded - headless;
        rig.closeDocument();
    }
}
BENCHMARK(BM_WindowResidentMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    // scripts/bench-window asks for the file alone, to start the program on it.
    if (argc == 3 && QByteArray(argv[1]) == "--write-database") {
        QCoreApplication application(argc, argv);
        writeLargeDatabase(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    sharedRig.reset();
    return 0;
}
