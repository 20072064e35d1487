// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The poll rests while a desktop that announces its changes announces none:
// the same day on such a desktop books what the poll at its rate books, with a
// small part of the ticks; what rested goes to the state it belonged to,
// booked up to the change, and up to now whenever someone looks (a stop, a
// save, a view shown).

#include "Classes/RunControl.h"
#include "Classes/TimeActivatorScreenCapture.h"
#include "Classes/TimerStateView.h"
#include "engine_test_support.h"

#include <QMap>
#include <gtest/gtest.h>
#include <limits>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString Idle = QStringLiteral("Idle");

class RestingRig : public EngineRig
{
public:
    explicit RestingRig(bool announces)
    {
        desktop.setAnnouncesChanges(announces);
        desktop.setInputWatchAvailable(true);
        desktop.followClock(clock);
        defaults.setInteger(SettingsKeys::minutesUntilIdle, 1); // 64.4 s of real time
    }
    RunControl& start(const ActiveApplication& app, const QString& title)
    {
        bringToFront(app, title);
        RunControl& runControl = makeController().runControl();
        runControl.startTimer();
        return runControl;
    }
    TimeActivatorScreenCapture& activator() const
    {
        return static_cast<TimeActivatorScreenCapture&>(tracker->timeActivator());
    }
    // "App" and "App/Window" to their seconds.
    QMap<QString, double> times() const
    {
        QMap<QString, double> seconds;
        for (const auto& app : tracker->fullTimeSet()) {
            seconds.insert(app->name(), app->activeTime());
            for (const auto& window : app->windows())
                seconds.insert(app->name() + QLatin1Char('/') + window->name(), window->activeTime());
        }
        return seconds;
    }
};

// A morning: tab switches, front switches, a second window raised, input now
// and then, a pause long enough to count as idle, the return, a stop.
void liveTheMorning(RestingRig& rig)
{
    RunControl& runControl = rig.start(kEditor, QStringLiteral("a.txt"));
    rig.wait(7.337);
    rig.desktop.userInput();
    rig.desktop.setWindowTitle(EngineRig::windowNumber(kEditor, 1), QStringLiteral("b.txt"));
    rig.wait(3.05);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(2.513);
    rig.desktop.userInput();
    rig.putWindowOnTop(kBrowser, QStringLiteral("Mail"), 2);
    rig.desktop.raiseWindow(EngineRig::windowNumber(kBrowser, 2));
    rig.wait(30.013);
    rig.desktop.userInput();
    rig.wait(200.0); // idle from 64.4 s on
    EXPECT_TRUE(rig.tracker->wasIdle());
    rig.desktop.userInput();
    rig.wait(4.2);
    EXPECT_FALSE(rig.tracker->wasIdle());
    rig.bringToFront(kTerminal, QStringLiteral("shell"));
    rig.wait(12.487);
    runControl.stopTimer();
    rig.wait(3.0);
}

TEST(RestingPoll, BooksADayAsThePollAtItsRateWithAFractionOfTheTicks)
{
    RestingRig polled(false);
    RestingRig resting(true);
    liveTheMorning(polled);
    liveTheMorning(resting);

    // The poll books a change at its next tick; resting books the time
    // before it up to the change itself. Nothing is booked twice or lost.
    const QMap<QString, double> expected = polled.times();
    const QMap<QString, double> booked = resting.times();
    ASSERT_EQ(booked.keys(), expected.keys());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_NEAR(booked.value(it.key()), it.value(), 0.1 + 1e-6) << it.key().toStdString();
    // Every second of the run once; the poll loses what followed its last tick.
    const double ran = 7.337 + 3.05 + 2.513 + 30.013 + 200.0 + 4.2 + 12.487;
    EXPECT_NEAR(resting.storeSeconds(), ran, 1e-6);
    EXPECT_NEAR(polled.storeSeconds(), ran - 0.05, 0.05 + 1e-6);
    EXPECT_NEAR(booked.value(QStringLiteral("Editor/a.txt")), 7.337, 1e-6);
    EXPECT_NEAR(booked.value(QStringLiteral("Editor/b.txt")), 3.05, 1e-6);
    EXPECT_NEAR(booked.value(QStringLiteral("Browser/News")), 2.513, 1e-6);
    EXPECT_GT(booked.value(QStringLiteral("Browser/Mail")), 30.013);
    EXPECT_GT(booked.value(Idle), 150.0);

    // About 2,600 ticks at the poll's rate; resting, a tick now and then.
    EXPECT_GT(polled.desktop.activeApplicationReads(), 2500);
    EXPECT_LT(resting.desktop.activeApplicationReads(), polled.desktop.activeApplicationReads() / 10);
}

TEST(RestingPoll, AChangeIsSeenByTheNextTickAndEveryLookBooksUpToNow)
{
    RestingRig rig(true);
    RunControl& runControl = rig.start(kEditor, QStringLiteral("a.txt"));
    rig.wait(1.0);
    ASSERT_TRUE(rig.activator().isResting());

    // A tab switch in mid-rest: the next tick of the poll's grid sees it.
    rig.wait(0.05);
    rig.desktop.setWindowTitle(EngineRig::windowNumber(kEditor, 1), QStringLiteral("b.txt"));
    EXPECT_NEAR(rig.windowSeconds(QStringLiteral("Editor"), QStringLiteral("a.txt")), 1.05, 1e-6);
    rig.wait(0.049);
    EXPECT_NE(rig.tracker->activeStoreWindow(),
              rig.window(QStringLiteral("Editor"), QStringLiteral("b.txt")));
    rig.wait(0.001);
    EXPECT_EQ(rig.tracker->activeStoreWindow(),
              rig.window(QStringLiteral("Editor"), QStringLiteral("b.txt")));
    EXPECT_NEAR(rig.windowSeconds(QStringLiteral("Editor"), QStringLiteral("a.txt")), 1.05, 1e-6);

    // Someone looks mid-rest (a view shown, a save): booked up to now.
    rig.wait(2.03);
    ASSERT_TRUE(rig.activator().isResting());
    rig.activator().resumeTicks();
    EXPECT_NEAR(rig.appSeconds(QStringLiteral("Editor")), 3.13, 1e-6);

    // A stop in mid-rest books up to the stop.
    rig.wait(1.507);
    ASSERT_TRUE(rig.activator().isResting());
    runControl.stopTimer();
    EXPECT_NEAR(rig.appSeconds(QStringLiteral("Editor")), 4.637, 1e-6);
}

TEST(RestingPoll, AtRestTheTrackerWakesAboutOnceAMinuteAndStillMeetsTheThreshold)
{
    RestingRig rig(true);
    rig.start(kEditor, QStringLiteral("a.txt"));
    rig.desktop.userInput();
    rig.wait(1.0);
    ASSERT_TRUE(rig.activator().isResting());
    const std::uint64_t wakeUps = rig.clock.wakeUps();

    // The threshold (64.42 s after the input) is met within a tick, though
    // nothing woke the tracker since the first second.
    rig.wait(63.3);
    EXPECT_FALSE(rig.tracker->wasIdle());
    rig.wait(0.2);
    EXPECT_TRUE(rig.tracker->wasIdle());

    // Three minutes without change or input: no heartbeat, no poll, a
    // reading of the idle count now and then.
    rig.wait(180.0 - 64.5);
    EXPECT_TRUE(rig.tracker->wasIdle());
    EXPECT_LE(rig.clock.wakeUps() - wakeUps, 6u);

    // The return is seen by the desktop's watch at once, not at the next wake.
    rig.desktop.userInput();
    rig.wait(0.1);
    EXPECT_FALSE(rig.tracker->wasIdle());
}

TEST(RestingPoll, NothingInFrontTakesTheTimeFromTheWindowThatLostIt)
{
    for (const bool announces : {false, true}) {
        RestingRig rig(announces);
        rig.start(kEditor, QStringLiteral("a.txt"));
        rig.wait(1.05);
        // The last window closed, twice: the second time "Desktop" is known.
        for (int visit = 0; visit < 2; ++visit) {
            rig.desktop.switchToApplication(ActiveApplication{});
            rig.wait(2.0);
            rig.bringToFront(kEditor, QStringLiteral("a.txt"));
            rig.wait(1.0);
        }
        rig.activator().resumeTicks(); // someone looks
        EXPECT_NEAR(rig.appSeconds(QStringLiteral("Desktop")), 4.0, 0.2 + 1e-6) << announces;
        EXPECT_NEAR(rig.windowSeconds(QStringLiteral("Editor"), QStringLiteral("a.txt")),
                    rig.appSeconds(QStringLiteral("Editor")), 0.2 + 1e-6)
            << announces;
        EXPECT_NEAR(rig.appSeconds(QStringLiteral("Editor")), 3.05, 0.2 + 1e-6) << announces;
    }
}

struct LiveView : TimerStateView
{
    void showTimerRunning() override {}
    void showTimerStopped() override {}
    double nextTickWanted(double steadyNow) const override
    {
        return live ? steadyNow : std::numeric_limits<double>::infinity();
    }
    bool live = true;
};

TEST(RestingPoll, TimesOnShowAndADesktopThatCannotAnnounceKeepEveryTick)
{
    LiveView view; // first: the rig's controller shows the time in it until the rig is gone
    RestingRig shown(true);
    shown.start(kEditor, QStringLiteral("a.txt")).setTimerStateView(&view);
    RestingRig polledOnly(false);
    polledOnly.start(kEditor, QStringLiteral("a.txt"));

    const int shownBefore = shown.desktop.activeApplicationReads();
    const int polledBefore = polledOnly.desktop.activeApplicationReads();
    shown.wait(10.0);
    polledOnly.wait(10.0);
    EXPECT_GE(shown.desktop.activeApplicationReads() - shownBefore, 100);
    EXPECT_GE(polledOnly.desktop.activeApplicationReads() - polledBefore, 100);
    EXPECT_FALSE(shown.activator().isResting());

    view.live = false; // the window closed
    shown.wait(0.2);
    EXPECT_TRUE(shown.activator().isResting());
}

} // namespace
