// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/Clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Runs the Qt loop until the condition holds or two seconds pass.
bool spinUntil(const std::function<bool()>& condition)
{
    QElapsedTimer waited;
    waited.start();
    while (!condition() && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// Counts the deferred deletions the loop delivers: each one was a wake-up of its own.
class DeferredDeletions : public QObject
{
public:
    DeferredDeletions() { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete)
            ++count;
        return false;
    }
};

} // namespace

TEST(SystemClock, SteadyClockNeverGoesBack)
{
    Clock& clock = systemClock();
    double previous = clock.steadySeconds();
    for (int i = 0; i < 1000; ++i) {
        const double now = clock.steadySeconds();
        ASSERT_GE(now, previous);
        previous = now;
    }
    EXPECT_LE(qAbs(clock.now().secsTo(QDateTime::currentDateTime())), 1);
}

TEST(SystemClock, QtSchedulerPostsToTheNextTurnAndRunsTimers)
{
    int argc = 1;
    char name[] = "time_store_system_clock_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    bool posted = false;
    qtScheduler().post([&] { posted = true; });
    EXPECT_FALSE(posted); // not from inside post()
    EXPECT_TRUE(spinUntil([&] { return posted; }));

    int ticks = 0;
    std::unique_ptr<ScheduledTimer> repeating = qtScheduler().schedule(0.01, 0.005, true, [&] { ++ticks; });
    EXPECT_TRUE(repeating->isActive());
    EXPECT_TRUE(spinUntil([&] { return ticks >= 3; }));
    repeating.reset(); // destroying it stops it
    const int stoppedAt = ticks;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(ticks, stoppedAt);

    int once = 0;
    std::unique_ptr<ScheduledTimer> single;
    single = qtScheduler().schedule(0.01, 0.0, false, [&] {
        ++once;
        single.reset(); // a callback may end its own timer
    });
    EXPECT_TRUE(spinUntil([&] { return once == 1 && !single; }));

    // A repeating one too, and the callback's own state outlives the call that ended it.
    QString seen;
    std::unique_ptr<ScheduledTimer> self;
    self = qtScheduler().schedule(0.01, 0.0, true, [&, tag = QString::number(42)] {
        self.reset();
        seen = tag;
    });
    EXPECT_TRUE(spinUntil([&] { return !self; }));
    EXPECT_EQ(seen, QStringLiteral("42"));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    // Timers that end, from their own callback or from outside, leave
    // nothing for the loop to do afterwards.
    DeferredDeletions deletions;
    int fired = 0;
    std::unique_ptr<ScheduledTimer> poll;
    poll = qtScheduler().schedule(0.01, 0.0, true, [&] {
        ++fired;
        poll = qtScheduler().schedule(10.0, 0.0, false, [] {}); // a rest, from the poll's own tick
    });
    EXPECT_TRUE(spinUntil([&] { return fired == 1; }));
    poll.reset(); // the rest ends from outside
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(deletions.count, 0);
}
