// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The application's life around the timer: a switch to another user, the
// power-off, and the quit while the timer counts.

#include "document_test_support.h"
#include "shell/CVApplicationDelegate.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

using TerminateReply = CVApplicationDelegate::TerminateReply;

class Lifecycle : public ::testing::Test
{
protected:
    Lifecycle()
    {
        rig.bringToFront(kWriter, QStringLiteral("Draft"));
        rig.launch();
    }
    // The timer counts for the span.
    void count(double seconds)
    {
        rig.controller().runControl().startTimer();
        rig.clock.advance(seconds);
    }
    CVApplicationDelegate& delegate() { return rig.document->appDelegate(); }
    bool restartRequested() { return rig.defaults.boolForKey(SettingsKeys::startCorvaleOnNextLaunch); }

    DocumentRig rig;
};

TEST_F(Lifecycle, SwitchingToAnotherUserSavesAndStopsTheTicksAndComingBackResumesThem)
{
    EXPECT_TRUE(delegate().finishedLaunching());
    count(2.0);
    rig.desktop.sendSessionResignedActive();
    EXPECT_FALSE(rig.controller().runControl().computeTimerIsValid());
    EXPECT_TRUE(rig.controller().runControl().isRunning()) << "the tracker itself keeps running";
    EXPECT_EQ(rig.savedSeconds().value("Writer"), 2.0);

    rig.clock.advance(600.0); // another user works for ten minutes, heartbeats and all
    EXPECT_FALSE(rig.controller().runControl().computeTimerIsValid()) << "no heartbeat restarts the ticks";
    rig.desktop.sendSessionBecameActive();
    EXPECT_TRUE(rig.controller().runControl().computeTimerIsValid());
    rig.clock.advance(1.0);
    rig.controller().runControl().stopTimer();
    const QMap<QString, double> saved = rig.savedSeconds();
    EXPECT_NEAR(saved.value("Writer"), 3.0, 0.2) << "the other user's ten minutes are not booked to us";
}

TEST_F(Lifecycle, NothingIsBookedWhileAnotherUsersSessionIsInFrontNorAtTheFirstTickBack)
{
    count(2.0);
    rig.desktop.sendSessionResignedActive();
    // Twenty seconds away: the heartbeat beats in between and must not start the ticks.
    rig.clock.advance(20.0);
    EXPECT_FALSE(rig.controller().runControl().computeTimerIsValid());
    rig.desktop.sendSessionBecameActive();
    rig.clock.advance(0.1); // the first tick back
    rig.controller().runControl().stopTimer();
    EXPECT_NEAR(rig.savedSeconds().value("Writer"), 2.1, 1e-6);
}

TEST_F(Lifecycle, ATimerStartedOrWokenWhileAwayTicksOnlyOnceTheSessionReturns)
{
    rig.desktop.sendSessionResignedActive();
    count(5.0);
    rig.desktop.sendPowerMessage(PowerMessage::WillSleep);
    rig.desktop.sendPowerMessage(PowerMessage::HasPoweredOn);
    rig.clock.advance(5.0);
    EXPECT_FALSE(rig.controller().runControl().computeTimerIsValid());
    rig.desktop.sendSessionBecameActive();
    EXPECT_TRUE(rig.controller().runControl().computeTimerIsValid());
    rig.clock.advance(1.0);
    rig.controller().runControl().stopTimer();
    EXPECT_NEAR(rig.savedSeconds().value("Writer"), 1.0, 1e-6);
}

TEST_F(Lifecycle, PowerOffWhileCountingAsksForARestartAndHasSavedWhenItReturns)
{
    count(3.0);
    rig.desktop.sendWillPowerOff();
    EXPECT_TRUE(restartRequested());
    EXPECT_EQ(rig.storedSeconds().value("Writer"), 3.0) << "written before the handler returned";
    EXPECT_FALSE(rig.controller().runControl().computeTimerIsValid());
}

class PowerOffWhilePaused : public Lifecycle, public ::testing::WithParamInterface<bool>
{
};

TEST_P(PowerOffWhilePaused, LeavesTheRestartRequestAsItWasAndSaves)
{
    count(1.0);
    rig.controller().runControl().stopTimer();
    rig.defaults.setBool(SettingsKeys::startCorvaleOnNextLaunch, GetParam());
    QFile::remove(rig.mainPath());
    rig.desktop.sendWillPowerOff();
    EXPECT_EQ(restartRequested(), GetParam());
    EXPECT_EQ(rig.storedSeconds().value("Writer"), 1.0);
}

INSTANTIATE_TEST_SUITE_P(RestartRequested, PowerOffWhilePaused, ::testing::Bool());

TEST_F(Lifecycle, QuittingWhilePausedNeedsNoQuestion)
{
    int asked = 0;
    EXPECT_EQ(delegate().applicationShouldTerminate([&] { return ++asked, true; }),
              TerminateReply::TerminateNow);
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(restartRequested());
}

TEST_F(Lifecycle, RemainOpenKeepsTheTimerCounting)
{
    count(1.0);
    int asked = 0;
    EXPECT_EQ(delegate().applicationShouldTerminate([&] { return ++asked, false; }),
              TerminateReply::TerminateCancel);
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(restartRequested());
    rig.clock.advance(1.0);
    EXPECT_TRUE(rig.controller().runControl().computeTimerIsValid());
    EXPECT_NEAR(rig.document->tracker().applicationNamed(QStringLiteral("Writer"))->activeTime(), 2.0, 1e-6);
}

TEST_F(Lifecycle, QuitWhileCountingSavesAndTheNextLaunchCountsAgain)
{
    count(4.0);
    EXPECT_EQ(delegate().applicationShouldTerminate([] { return true; }), TerminateReply::TerminateNow);
    EXPECT_TRUE(restartRequested());
    EXPECT_EQ(rig.storedSeconds().value("Writer"), 4.0) << "written before the answer";

    rig.document.reset();
    rig.launch();
    EXPECT_TRUE(rig.controller().runControl().isRunning());
    EXPECT_FALSE(restartRequested());
    rig.clock.advance(1.0);
    rig.controller().runControl().stopTimer();
    EXPECT_NEAR(rig.savedSeconds().value("Writer"), 5.0, 1e-6);
}

} // namespace
