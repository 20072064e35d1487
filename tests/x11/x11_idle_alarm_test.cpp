// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Input coming back after an idle reading, told by the server's XSync alarm
// instead of asked for on every tick: on Xvfb, with xdotool's pointer moves
// standing for the user.

#include "platform/x11/X11IdleAlarm.h"
#include "tests/x11/X11DesktopFixture.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

namespace {

constexpr std::uint64_t kMillisecond = 1'000'000;

class X11IdleWatch : public X11DesktopTest
{
protected:
    // Moves the pointer somewhere new: input as the server counts it.
    static void input()
    {
        static int x = 10;
        x = x % 500 + 7;
        ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
                            {QStringLiteral("mousemove"), QString::number(x), QStringLiteral("30")}));
    }
    // A reading of the idle time once it is at least that long.
    std::uint64_t readingOfAtLeast(std::uint64_t nanoseconds)
    {
        std::uint64_t idle = 0;
        EXPECT_TRUE(
            waitUntil([&] { return (idle = desktop->inputIdleNanoseconds().value_or(0)) >= nanoseconds; }));
        return idle;
    }
    bool toldOfInput()
    {
        return waitUntil([&] { return desktop->inputCameBack(); }, 3000);
    }
};

TEST_F(X11IdleWatch, InputAfterAReadingIsToldWithoutARoundTripAndAgainAfterTheNext)
{
    input();
    ASSERT_TRUE(desktop->watchForInput(readingOfAtLeast(300 * kMillisecond)));
    const std::uint64_t replies = desktop->repliesAwaited();
    settle(300);
    EXPECT_FALSE(desktop->inputCameBack()) << "no input yet";
    input();
    EXPECT_TRUE(toldOfInput());
    EXPECT_EQ(desktop->repliesAwaited(), replies);

    // The spent alarm, armed again after a new reading, tells the next input too.
    ASSERT_TRUE(desktop->watchForInput(readingOfAtLeast(300 * kMillisecond)));
    settle(300);
    EXPECT_FALSE(desktop->inputCameBack());
    input();
    EXPECT_TRUE(toldOfInput());
}

TEST_F(X11IdleWatch, InputBetweenTheReadingAndTheWatchIsNotMissed)
{
    input();
    const std::uint64_t idle = readingOfAtLeast(300 * kMillisecond);
    input(); // after the reading, before the alarm is armed
    ASSERT_TRUE(desktop->watchForInput(idle));
    EXPECT_TRUE(toldOfInput());
}

TEST(X11IdleAlarm, WithoutTheCounterNothingIsWatchedAndTheCallerMustAsk)
{
    application();
    auto connection = X11Connection::open();
    ASSERT_TRUE(connection) << connection.error().toStdString();
    X11Connection& x = *connection.value();

    X11IdleAlarm missing(x, QByteArrayLiteral("NO-SUCH-COUNTER"));
    missing.start();
    EXPECT_FALSE(missing.available());
    EXPECT_FALSE(missing.watch(60'000 * kMillisecond));
    EXPECT_TRUE(missing.inputCameBack());

    X11IdleAlarm idle(x);
    idle.start();
    EXPECT_TRUE(idle.available()) << "Xvfb counts IDLETIME";
    EXPECT_FALSE(idle.watch(1 * kMillisecond)) << "too close to input to tell the two apart";
    EXPECT_TRUE(idle.inputCameBack());
}

} // namespace
