// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Run control: start and stop with their effects, the heartbeat, sleep and wake.

#include "Classes/SystemSleepObserver.h"
#include "Classes/TimeActivator.h"
#include "Classes/TimerStateView.h"
#include "engine_test_support.h"

#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString E = QStringLiteral("Editor");
const QString Draft = QStringLiteral("Draft");

struct RecordingView : TimerStateView
{
    void showTimerRunning() override { events << QStringLiteral("running"); }
    void showTimerStopped() override { events << QStringLiteral("stopped"); }
    void updateMenuIconState() override { events << QStringLiteral("menu icon"); }
    void refreshTimeSum() override { ++sums; }
    void updateMenus() override { ++menus; }
    QStringList events;
    int sums = 0;
    int menus = 0;
};

class RunControlTest : public ::testing::Test
{
protected:
    RunControlTest()
    {
        rig.bringToFront(kEditor, Draft);
        controller = &rig.makeController();
        controller->runControl().setTimerStateView(&view);
        controller->runControl().setDatabaseSaver([this] {
            ++saves;
            view.events << QStringLiteral("save");
        });
    }

    EngineRig rig;
    CVController* controller = nullptr;
    RecordingView view;
    int saves = 0;
};

TEST_F(RunControlTest, StartAndStopShowTheStateRememberItAndSaveOnStop)
{
    controller->runControl().startTimer();
    EXPECT_TRUE(controller->runControl().isRunning());
    EXPECT_TRUE(controller->runControl().computeTimerIsValid());
    EXPECT_EQ(view.events, (QStringList{QStringLiteral("running"), QStringLiteral("menu icon")}));
    EXPECT_TRUE(rig.defaults.boolForKey(kCVWasTimerRunning));
    EXPECT_EQ(view.menus, 1); // the tick at once
    rig.wait(1.0);
    EXPECT_EQ(view.menus, 11);
    EXPECT_GE(view.sums, 11);

    view.events.clear();
    controller->runControl().stopTimer();
    EXPECT_FALSE(controller->runControl().isRunning());
    EXPECT_FALSE(controller->runControl().computeTimerIsValid());
    EXPECT_FALSE(rig.defaults.boolForKey(kCVWasTimerRunning));
    EXPECT_EQ(view.events,
              (QStringList{QStringLiteral("stopped"), QStringLiteral("save"), QStringLiteral("menu icon")}));
    rig.wait(5.0);
    EXPECT_NEAR(rig.appSeconds(E), 1.0, 1e-9);
}

TEST_F(RunControlTest, ToggleCountingSwitchesBetweenTheTwo)
{
    controller->runControl().toggleCounting();
    EXPECT_TRUE(controller->runControl().isRunning());
    controller->runControl().toggleCounting();
    EXPECT_FALSE(controller->runControl().isRunning());
    EXPECT_EQ(saves, 1);
}

TEST(RunControlDisk, TheRunningFlagIsOnDiskAtOnceOnStartAndStop)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvale.conf"));
    EngineRig rig;
    UserDefaults onDisk(path);
    CVController controller(rig.tracker, onDisk);
    controller.runControl().startTimer();
    EXPECT_TRUE(UserDefaults(path).boolForKey(kCVWasTimerRunning));
    controller.runControl().stopTimer();
    EXPECT_FALSE(UserDefaults(path).boolForKey(kCVWasTimerRunning));
}

class Relaunch : public ::testing::TestWithParam<bool>
{
};

TEST_P(Relaunch, TheFirstHeartbeatStartsTheTimerOnlyWhenItWasRunning)
{
    EngineRig rig;
    rig.defaults.setBool(kCVWasTimerRunning, GetParam());
    rig.bringToFront(kEditor, Draft);
    CVController& controller = rig.makeController();
    EXPECT_FALSE(controller.runControl().isRunning());
    rig.clock.runPending(); // the next turn of the loop
    EXPECT_EQ(controller.runControl().isRunning(), GetParam());
    rig.wait(30.0);
    EXPECT_EQ(controller.runControl().isRunning(), GetParam());
    EXPECT_NEAR(rig.appSeconds(E), GetParam() ? 30.0 : -1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(WasTimerRunning, Relaunch, ::testing::Bool());

TEST_F(RunControlTest, TheHeartbeatSwitchesLostTicksOnAgainWithinFifteenSeconds)
{
    controller->runControl().startTimer();
    rig.wait(1.0);
    controller->runControl().destroyComputeTimer(); // e.g. a switch to another user session
    rig.wait(13.9);
    EXPECT_FALSE(controller->runControl().computeTimerIsValid());
    EXPECT_TRUE(controller->runControl().isRunning());
    rig.wait(0.1); // 15 s after the controller was made
    EXPECT_TRUE(controller->runControl().computeTimerIsValid());
    // The gap goes to the front application at the heartbeat's tick.
    EXPECT_NEAR(rig.appSeconds(E), 15.0, 1e-6);
}

TEST_F(RunControlTest, TheHeartbeatLeavesAStoppedTimerAlone)
{
    controller->runControl().startTimer();
    controller->runControl().stopTimer();
    rig.wait(60.0);
    EXPECT_FALSE(controller->runControl().isRunning());
}

TEST_F(RunControlTest, ASettingsChangeRefreshesTheSumAndTheIdleThreshold)
{
    rig.desktop.setIdleReaderSeconds(61);
    controller->runControl().startTimer();
    EXPECT_FALSE(controller->runControl().isIdle());
    const int sums = view.sums;
    rig.defaults.setInteger(SettingsKeys::minutesUntilIdle, 1);
    EXPECT_EQ(view.sums, sums + 1);
    EXPECT_TRUE(controller->runControl().isIdle());
}

TEST_F(RunControlTest, AnActiveUserIsAskedForRarelyAndIdlenessIsStillSeenOnTime)
{
    // One minute of the reader's seconds is 60 * 2^30 ns, about 64.42 s.
    rig.defaults.setInteger(SettingsKeys::minutesUntilIdle, 1);
    rig.desktop.followClock(rig.clock);
    rig.desktop.userInput();
    controller->runControl().startTimer();
    const int readsAtStart = rig.desktop.idleTimeReads();
    rig.wait(30.0); // 300 ticks
    EXPECT_LE(rig.desktop.idleTimeReads() - readsAtStart,
              static_cast<int>(30.0 / IdleTimeReader::kReadingTrustedSeconds) + 1);
    EXPECT_FALSE(rig.tracker->wasIdle());

    rig.wait(64.3 - 30.0);
    EXPECT_FALSE(rig.tracker->wasIdle());
    rig.wait(0.2);
    EXPECT_TRUE(rig.tracker->wasIdle());
    // While idle the desktop is asked on every tick, so that a return is seen at once.
    const int readsWhileIdle = rig.desktop.idleTimeReads();
    rig.desktop.userInput();
    rig.wait(0.1);
    EXPECT_GT(rig.desktop.idleTimeReads(), readsWhileIdle);
    EXPECT_FALSE(rig.tracker->wasIdle());
}

class Sleep : public RunControlTest
{
protected:
    SystemSleepObserver observer{rig.desktop, controller->runControl()};
};

TEST_F(Sleep, TheTimerStopsBeforeSleepAndRunsAgainAfterWakeWithoutBookingTheSleep)
{
    controller->runControl().startTimer();
    rig.wait(10.0);
    rig.desktop.sendPowerMessage(PowerMessage::WillSleep);
    EXPECT_FALSE(controller->runControl().isRunning());
    EXPECT_TRUE(controller->runControl().wasRunning());
    EXPECT_EQ(rig.desktop.powerChangesAllowed(), 1);
    EXPECT_EQ(saves, 1);
    // Stopped for sleep: the flag says the timer is off.
    EXPECT_FALSE(rig.defaults.boolForKey(kCVWasTimerRunning));

    rig.clock.suspend(3600);
    rig.desktop.sendPowerMessage(PowerMessage::HasPoweredOn);
    EXPECT_TRUE(controller->runControl().isRunning());
    EXPECT_FALSE(controller->runControl().wasRunning());
    EXPECT_TRUE(controller->runControl().computeTimerIsValid());
    EXPECT_NEAR(rig.appSeconds(E), 10.0, 1e-6);
    rig.wait(1.0);
    EXPECT_NEAR(rig.appSeconds(E), 11.0, 1e-6);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 11.0, 1e-6);
}

TEST_F(Sleep, WillSleepWhileStoppedChangesNothingAndTheWakeStartsNothing)
{
    rig.desktop.sendPowerMessage(PowerMessage::WillSleep);
    EXPECT_EQ(rig.desktop.powerChangesAllowed(), 1); // never holds up the sleep
    EXPECT_FALSE(controller->runControl().wasRunning());
    EXPECT_EQ(saves, 0);
    rig.desktop.sendPowerMessage(PowerMessage::HasPoweredOn);
    EXPECT_FALSE(controller->runControl().isRunning());
    rig.wait(30.0);
    EXPECT_FALSE(controller->runControl().isRunning());
}

TEST_F(Sleep, ASleepQueryFollowedByWillNotSleepStopsAndRestarts)
{
    controller->runControl().startTimer();
    rig.wait(2.0);
    rig.desktop.sendPowerMessage(PowerMessage::CanSleep);
    EXPECT_FALSE(controller->runControl().isRunning());
    rig.desktop.sendPowerMessage(PowerMessage::WillNotSleep);
    EXPECT_TRUE(controller->runControl().isRunning());
    EXPECT_EQ(rig.desktop.powerChangesAllowed(), 1);
}

TEST_F(Sleep, TheHeartbeatBetweenTheSleepAndTheWakeLeavesTheTimerStopped)
{
    controller->runControl().startTimer();
    rig.wait(1.0);
    for (int cycle = 0; cycle < 3; ++cycle) {
        rig.desktop.sendPowerMessage(PowerMessage::WillSleep);
        rig.wait(35.0); // no wake yet: two heartbeats
        EXPECT_FALSE(controller->runControl().isRunning());
        EXPECT_FALSE(controller->runControl().computeTimerIsValid());
        rig.desktop.sendPowerMessage(PowerMessage::HasPoweredOn);
        EXPECT_TRUE(controller->runControl().isRunning());
        rig.wait(1.0);
    }
    EXPECT_NEAR(rig.appSeconds(E), 4.0, 1e-6);
}

TEST(SleepRegistration, SaysSoOnceWhenTheDesktopCannotDeliverPowerMessages)
{
    EngineRig rig;
    rig.desktop.setPowerMessagesAvailable(false);
    RunControl& runControl = rig.makeController().runControl();
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    SystemSleepObserver observer(rig.desktop, runControl);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // Once, on standard error, in words a Linux user can act on.
    EXPECT_EQ(err.find("sleep, shutdown and session changes are not watched: "), 0u) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(observer.isRegistered());
    rig.desktop.sendPowerMessage(PowerMessage::WillSleep);
    EXPECT_EQ(rig.desktop.powerChangesAllowed(), 0);
}

} // namespace
