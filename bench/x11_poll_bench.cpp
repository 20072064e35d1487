// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The cost of the tracker's 0.1-second poll on a real X server (run under
// scripts/with-xvfb): the front application, the window list and the idle time,
// with 20 windows, when nothing changed and right after a title change; and
// the idle tick's question, asked of the server or answered by its alarm.

#include "platform/x11/X11Desktop.h"
#include "tests/x11/X11TestSupport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

using namespace corvale;

namespace {

constexpr int WindowCount = 20;

struct Desktop
{
    std::unique_ptr<X11Desktop> desktop;
    std::unique_ptr<test::TestClient> client;
    std::vector<xcb_window_t> windows;
    xcb_atom_t netWmName = XCB_ATOM_NONE;
    xcb_atom_t utf8 = XCB_ATOM_NONE;
    QString error;
};

Desktop& desktop()
{
    static Desktop d = [] {
        Desktop made;
        test::application();
        made.desktop = X11Desktop::connect(&made.error);
        if (!made.desktop)
            return made;
        made.client = std::make_unique<test::TestClient>();
        made.netWmName = made.client->atom("_NET_WM_NAME");
        made.utf8 = made.client->atom("UTF8_STRING");
        for (int i = 0; i < WindowCount; ++i) {
            const xcb_window_t w = made.client->createWindow("BenchWindow" + std::to_string(i));
            made.client->setBytes(w, made.netWmName, made.utf8,
                                  "Document " + std::to_string(i) + " - Editor");
            made.client->map(w);
            made.windows.push_back(w);
        }
        X11Desktop* tracked = made.desktop.get();
        if (!test::waitUntil([tracked] { return tracked->onScreenWindows().size() >= WindowCount; }, 10000))
            made.error = QStringLiteral("the window manager did not list the windows");
        test::settle(300);
        return made;
    }();
    return d;
}

bool ready(benchmark::State& state)
{
    if (desktop().desktop && desktop().error.isEmpty())
        return true;
    state.SkipWithError(("no X desktop: " + desktop().error.toStdString()).c_str());
    return false;
}

void poll(X11Desktop& d, benchmark::State& state)
{
    benchmark::DoNotOptimize(d.activeApplication());
    benchmark::DoNotOptimize(d.onScreenWindows().data());
    benchmark::DoNotOptimize(d.inputIdleNanoseconds());
    if (d.onScreenWindows().size() < WindowCount)
        state.SkipWithError("windows went missing");
}

bool shows(X11Desktop& d, xcb_window_t window, const QString& title)
{
    for (const WindowRecord& r : d.onScreenWindows()) {
        if (r.windowNumber == window && r.title == title)
            return true;
    }
    return false;
}

void reportReplies(benchmark::State& state, std::uint64_t replies)
{
    state.counters["replies/poll"] =
        benchmark::Counter(static_cast<double>(replies), benchmark::Counter::kAvgIterations);
}

void BM_PollNothingChanged(benchmark::State& state)
{
    if (!ready(state))
        return;
    X11Desktop& d = *desktop().desktop;
    const std::uint64_t before = d.repliesAwaited();
    for (auto _ : state)
        poll(d, state);
    reportReplies(state, d.repliesAwaited() - before);
}
BENCHMARK(BM_PollNothingChanged);

// The same without the idle query: the part that is answered from the cache alone.
void BM_WindowsAndFrontNothingChanged(benchmark::State& state)
{
    if (!ready(state))
        return;
    X11Desktop& d = *desktop().desktop;
    const std::uint64_t before = d.repliesAwaited();
    for (auto _ : state) {
        benchmark::DoNotOptimize(d.activeApplication());
        benchmark::DoNotOptimize(d.onScreenWindows().data());
    }
    reportReplies(state, d.repliesAwaited() - before);
}
BENCHMARK(BM_WindowsAndFrontNothingChanged);

void BM_PollAfterTitleChange(benchmark::State& state)
{
    if (!ready(state))
        return;
    Desktop& setup = desktop();
    X11Desktop& d = *setup.desktop;
    std::uint64_t replies = 0;
    std::int64_t missed = 0;
    std::int64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string title = "Renamed " + std::to_string(n++);
        const xcb_window_t w = setup.windows[static_cast<std::size_t>(n) % setup.windows.size()];
        setup.client->setBytes(w, setup.netWmName, setup.utf8, title); // returns once the server has it
        const std::uint64_t before = d.repliesAwaited();
        state.ResumeTiming();

        // The change is read when the socket notifier says so, as between two ticks.
        QCoreApplication::processEvents();
        poll(d, state);

        state.PauseTiming();
        replies += d.repliesAwaited() - before;
        const QString expected = QString::fromStdString(title);
        if (!shows(d, w, expected)) {
            ++missed;
            test::waitUntil([&] { return shows(d, w, expected); });
        }
        state.ResumeTiming();
    }
    reportReplies(state, replies);
    state.counters["late"] = static_cast<double>(missed);
}
BENCHMARK(BM_PollAfterTitleChange);

void BM_IdleQuery(benchmark::State& state)
{
    if (!ready(state))
        return;
    X11Desktop& d = *desktop().desktop;
    for (auto _ : state)
        benchmark::DoNotOptimize(d.inputIdleNanoseconds());
}
BENCHMARK(BM_IdleQuery);

// What an idle tick asks instead while the alarm watches for input.
void BM_IdleWatched(benchmark::State& state)
{
    if (!ready(state))
        return;
    X11Desktop& d = *desktop().desktop;
    if (!d.watchForInput(d.inputIdleNanoseconds().value_or(0))) {
        state.SkipWithError("the server cannot watch for input");
        return;
    }
    const std::uint64_t before = d.repliesAwaited();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.inputCameBack());
    reportReplies(state, d.repliesAwaited() - before);
}
BENCHMARK(BM_IdleWatched);

} // namespace
