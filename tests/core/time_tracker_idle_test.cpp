// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Idle: the threshold in the reader's seconds (nanoseconds >> 30), the idle
// span moved from the nodes that received it to "Idle", and the way back.

#include "Classes/IdleTimeReader.h"
#include "engine_test_support.h"

#include <array>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString E = QStringLiteral("Editor");
const QString Draft = QStringLiteral("Draft");
const QString Idle = QStringLiteral("Idle");
const ActiveApplication kScreenSaver{QStringLiteral("ScreenSaverEngine"), QString(), 900};

// 15 minutes of 2^30 ns "seconds" in real seconds, and the first 0.1 s tick
// at or after it.
constexpr double kThresholdSeconds = 900.0 * 1073741824.0 / 1e9; // 966.3676416
constexpr double kFirstIdleTick = 966.4;

class IdleTracking : public ::testing::Test
{
protected:
    IdleTracking()
    {
        rig.desktop.followClock(rig.clock);
        rig.bringToFront(kEditor, Draft);
        rig.makeController().runControl().startTimer();
    }
    EngineRig rig;
};

TEST_F(IdleTracking, TheIdleSpanMovesFromTheWorkToIdleAndTheWayBackBooksTheFrontAgain)
{
    rig.wait(60.0);
    rig.desktop.userInput();
    rig.wait(kFirstIdleTick - 0.1);
    EXPECT_FALSE(rig.tracker->wasIdle());
    EXPECT_NEAR(rig.appSeconds(E), 60.0 + kFirstIdleTick - 0.1, 1e-6);

    rig.wait(0.1); // the threshold is passed at this tick
    EXPECT_TRUE(rig.tracker->wasIdle());
    EXPECT_EQ(rig.tracker->activeStoreApp(), rig.app(Idle));
    EXPECT_EQ(rig.tracker->activeStoreWindow(), nullptr);
    EXPECT_NEAR(rig.appSeconds(E), 60.0, 1e-6);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 60.0, 1e-6);
    EXPECT_NEAR(rig.appSeconds(Idle), kFirstIdleTick, 1e-6);

    rig.wait(100.0); // idle ticks go to Idle only
    EXPECT_NEAR(rig.appSeconds(Idle), kFirstIdleTick + 100.0, 1e-6);
    EXPECT_NEAR(rig.appSeconds(E), 60.0, 1e-6);

    rig.desktop.userInput();
    rig.wait(0.1); // leaving idle makes the front application current again
    EXPECT_FALSE(rig.tracker->wasIdle());
    EXPECT_EQ(rig.tracker->activeStoreApp(), rig.app(E));
    rig.wait(10.0);
    EXPECT_NEAR(rig.appSeconds(E), 70.1, 1e-6);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 70.1, 1e-6);
    // Every running second is booked once.
    EXPECT_NEAR(rig.storeSeconds(), 60.0 + kFirstIdleTick + 100.0 + 10.1, 1e-6);
}

TEST_F(IdleTracking, AScreenSaverBeforeTheThresholdDoesNotCountItsMinutesTwice)
{
    rig.desktop.userInput();
    rig.wait(300.0);
    rig.desktop.switchToApplication(kScreenSaver); // five minutes without input
    rig.wait(kFirstIdleTick - 300.0);
    ASSERT_TRUE(rig.tracker->wasIdle());
    EXPECT_NEAR(rig.appSeconds(E), 0.0, 1e-6);
    EXPECT_NEAR(rig.appSeconds(Idle), kFirstIdleTick, 1e-6);
    EXPECT_NEAR(rig.storeSeconds(), kFirstIdleTick, 1e-6);
}

TEST_F(IdleTracking, StartingWhileAlreadyIdleTakesBackNothingThatWasNotBooked)
{
    rig.controller->runControl().stopTimer();
    rig.wait(20 * 60.0); // stopped, no input
    rig.wait(0.05);
    rig.controller->runControl().startTimer();
    EXPECT_TRUE(rig.tracker->wasIdle());
    EXPECT_NEAR(rig.appSeconds(E), 0.0, 1e-9);
    EXPECT_NEAR(rig.appSeconds(Idle), 0.0, 1e-9);
    rig.wait(10.0); // the last tick is 0.05 s before the end
    EXPECT_NEAR(rig.appSeconds(Idle), 9.95, 1e-6);
    EXPECT_GE(rig.appSeconds(E), 0.0);
}

TEST_F(IdleTracking, ClearingTheTimersDuringTheSpanTakesBackOnlyWhatCameAfter)
{
    rig.wait(60.0);
    rig.desktop.userInput();
    rig.wait(300.0);
    rig.tracker->reset();
    rig.wait(kFirstIdleTick - 300.0);
    ASSERT_TRUE(rig.tracker->wasIdle());
    EXPECT_NEAR(rig.appSeconds(E), 0.0, 1e-6);
    EXPECT_NEAR(rig.appSeconds(Idle), kFirstIdleTick - 300.0, 1e-6);
}

TEST_F(IdleTracking, WithIdleDetectionOffTheUserIsNeverIdle)
{
    rig.defaults.setBool(SettingsKeys::enableIdleDetection, false);
    rig.wait(2 * kThresholdSeconds);
    EXPECT_FALSE(rig.tracker->wasIdle());
    EXPECT_NEAR(rig.appSeconds(E), std::round(2 * kThresholdSeconds * 10) / 10, 0.11);
    EXPECT_EQ(rig.app(Idle), nullptr);
}

struct ThresholdCase
{
    bool enabled;
    int minutes;
    std::optional<std::uint64_t> idleNanoseconds;
    bool idle;
};

class IdleThreshold : public ::testing::TestWithParam<ThresholdCase>
{
};

TEST_P(IdleThreshold, DecidesInReaderSeconds)
{
    EngineRig rig;
    rig.defaults.setBool(SettingsKeys::enableIdleDetection, GetParam().enabled);
    rig.defaults.setInteger(SettingsKeys::minutesUntilIdle, GetParam().minutes);
    rig.desktop.setIdleNanoseconds(GetParam().idleNanoseconds);
    EXPECT_EQ(rig.makeController().runControl().isIdle(), GetParam().idle);
}

constexpr std::uint64_t kReaderSecond = std::uint64_t{1} << 30;

INSTANTIATE_TEST_SUITE_P(
    Settings, IdleThreshold,
    ::testing::Values(ThresholdCase{true, 15, 900 * kReaderSecond, true},
                      ThresholdCase{true, 15, 900 * kReaderSecond - 1, false},        // 899 reader-seconds
                      ThresholdCase{true, 15, std::uint64_t{900'000'000'000}, false}, // 900 real seconds
                      ThresholdCase{false, 15, 100000 * kReaderSecond, false},
                      ThresholdCase{true, 0, 0, true}, // 0 minutes: always idle
                      ThresholdCase{true, 1, std::nullopt, false}));

TEST(IdleTimeReader, SaysOncePerOutageThatItCannotTellAndAnswersZero)
{
    FakeDesktop desktop;
    IdleTimeReader reader(desktop);
    desktop.setIdleNanoseconds(std::nullopt);
    ::testing::internal::CaptureStdout();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(reader.secondsSinceLastInput(), 0u);
    desktop.setIdleNanoseconds(5 * kReaderSecond + kReaderSecond / 2);
    EXPECT_EQ(reader.secondsSinceLastInput(), 5u); // shifted, not rounded
    desktop.setIdleNanoseconds(std::nullopt);
    reader.secondsSinceLastInput();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "Can't find idle time\nCan't find idle time\n");
}

} // namespace

// A saver already on when the timer starts is never announced as a switch and
// has no window: its time is still Idle's from the first tick.
TEST(IdleAtStart, AScreenSaverAlreadyInFrontBooksToIdleFromTheStart)
{
    EngineRig rig;
    rig.desktop.followClock(rig.clock);
    rig.desktop.setWindows({});
    rig.desktop.setActiveApplication(kScreenSaver);
    rig.makeController().runControl().startTimer();
    rig.wait(4.0);
    EXPECT_NEAR(rig.appSeconds(Idle), 4.0, 1e-6);
}

// The same user before two desktops: one that can only be asked for the idle
// time, one that also watches for input. Watching must change nothing but the
// number of readings: every tick agrees on idleness, and the times booked match.
TEST(IdleWatch, IdlenessStartsAndEndsOnTheSameTicksAsWhenEveryTickAsks)
{
    std::array<EngineRig, 2> rigs;
    EngineRig& asked = rigs[0];
    EngineRig& watched = rigs[1];
    watched.desktop.setInputWatchAvailable(true);
    for (EngineRig& rig : rigs) {
        rig.desktop.followClock(rig.clock);
        rig.bringToFront(kEditor, Draft);
        rig.makeController().runControl().startTimer();
    }
    int tick = 0;
    std::vector<int> changes; // the ticks on which idleness began or ended
    const auto run = [&](double seconds) {
        for (long i = std::lround(seconds * 10); i > 0; --i) {
            const bool wasIdle = asked.tracker->wasIdle();
            for (EngineRig& rig : rigs)
                rig.wait(0.1);
            ++tick;
            ASSERT_EQ(watched.tracker->wasIdle(), asked.tracker->wasIdle()) << "tick " << tick;
            if (asked.tracker->wasIdle() != wasIdle)
                changes.push_back(tick);
        }
    };
    const auto input = [&] {
        for (EngineRig& rig : rigs)
            rig.desktop.userInput();
    };

    run(60.0);
    input();
    run(kFirstIdleTick + 2.0);
    const int readsBefore = watched.desktop.idleTimeReads();
    const int askedBefore = asked.desktop.idleTimeReads();
    run(100.0);
    // A reading every few seconds at most, where the other desktop is asked on every tick.
    EXPECT_LE(watched.desktop.idleTimeReads() - readsBefore,
              100.0 / IdleTimeReader::kReadingTrustedSeconds + 2);
    EXPECT_GE(asked.desktop.idleTimeReads() - askedBefore, 1000);
    run(2.3);
    input(); // between two readings: ends idleness on the next tick all the same
    const int inputTick = tick;
    run(10.0);
    run(kFirstIdleTick + 3.0);
    // A longer threshold while idle: the count is below it, so the user is back at once.
    for (EngineRig& rig : rigs)
        rig.defaults.setInteger(SettingsKeys::minutesUntilIdle, 20);
    run(400.0); // and idle again once the count reaches the new threshold
    input();
    run(1.0);

    ASSERT_EQ(changes.size(), 6u) << "idle, back, idle, back with the new threshold, idle, back";
    EXPECT_EQ(changes[1], inputTick + 1) << "input ends idleness on the next tick";
    EXPECT_GT(watched.desktop.inputWatches(), 0);
    for (const QString& name : {E, Idle})
        EXPECT_NEAR(watched.appSeconds(name), asked.appSeconds(name), 1e-6) << name.toStdString();
    EXPECT_NEAR(watched.storeSeconds(), asked.storeSeconds(), 1e-6);
}
