// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "tests/x11/X11DesktopFixture.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::test;

namespace {

class SwitchRecorder : public DesktopListener
{
public:
    explicit SwitchRecorder(X11Desktop& desktop) : m_desktop(desktop) {}

    void frontApplicationSwitched() override
    {
        // Never announced from inside a poll the engine is making.
        EXPECT_FALSE(polling);
        names.push_back(m_desktop.activeApplication().name);
    }

    bool polling = false;
    std::vector<QString> names;

private:
    X11Desktop& m_desktop;
};

class X11FrontSwitch : public X11DesktopTest
{
protected:
    void SetUp() override
    {
        X11DesktopTest::SetUp();
        if (HasFatalFailure())
            return;
        recorder = std::make_unique<SwitchRecorder>(*desktop);
        desktop->addListener(recorder.get());
        ASSERT_TRUE(desktop->installFrontSwitchObserver());
    }

    std::uint64_t windowOf(const QString& owner)
    {
        for (const WindowRecord& w : desktop->onScreenWindows()) {
            if (w.ownerName == owner)
                return w.windowNumber;
        }
        return 0;
    }
    // Polls as the engine does, and waits for the announcement of the given front application.
    bool switchedTo(const QString& name)
    {
        return waitUntil([&] {
            recorder->polling = true;
            desktop->activeApplication();
            desktop->onScreenWindows();
            recorder->polling = false;
            return !recorder->names.empty() && recorder->names.back() == name;
        });
    }
    bool activate(const QString& owner)
    {
        return runTool(QStringLiteral("xdotool"),
                       {QStringLiteral("windowactivate"), QString::number(windowOf(owner))});
    }

    std::unique_ptr<SwitchRecorder> recorder;
};

} // namespace

TEST_F(X11FrontSwitch, AnnouncedWhenTheOwningProcessChanges)
{
    Xterm alpha(QStringLiteral("AlphaTerm"), QStringLiteral("Alpha"));
    Xterm beta(QStringLiteral("BetaTerm"), QStringLiteral("Beta"));
    ASSERT_TRUE(waitUntil(
        [&] { return windowOf(QStringLiteral("AlphaTerm")) && windowOf(QStringLiteral("BetaTerm")); }));

    ASSERT_TRUE(activate(QStringLiteral("AlphaTerm")));
    EXPECT_TRUE(switchedTo(QStringLiteral("AlphaTerm")));
    ASSERT_TRUE(activate(QStringLiteral("BetaTerm")));
    EXPECT_TRUE(switchedTo(QStringLiteral("BetaTerm")));

    // The same window again, and a title change: no switch.
    const std::size_t seen = recorder->names.size();
    ASSERT_TRUE(activate(QStringLiteral("BetaTerm")));
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
                        {QStringLiteral("set_window"), QStringLiteral("--name"), QStringLiteral("Renamed"),
                         QString::number(windowOf(QStringLiteral("BetaTerm")))}));
    settle(300);
    desktop->activeApplication();
    settle(50);
    EXPECT_EQ(recorder->names.size(), seen);
}

TEST_F(X11FrontSwitch, TheScreenSaverIsAnApplicationOfItsOwn)
{
    Xterm term(QStringLiteral("WorkTerm"), QStringLiteral("Work"));
    ASSERT_TRUE(waitUntil([&] { return windowOf(QStringLiteral("WorkTerm")) != 0; }));
    ASSERT_TRUE(activate(QStringLiteral("WorkTerm")));
    ASSERT_TRUE(switchedTo(QStringLiteral("WorkTerm")));

    TestClient client;
    client.forceScreenSaver(true);
    EXPECT_TRUE(switchedTo(QStringLiteral("ScreenSaverEngine")));
    EXPECT_EQ(desktop->activeApplication().processId, 0);
    // The front window list goes on as before.
    EXPECT_NE(windowOf(QStringLiteral("WorkTerm")), 0u);
    client.forceScreenSaver(false);
    EXPECT_TRUE(switchedTo(QStringLiteral("WorkTerm")));
}

TEST_F(X11FrontSwitch, EventsReadWhileWaitingForTheIdleTimeAreNotLeftBehind)
{
    Xterm term(QStringLiteral("IdleTerm"), QStringLiteral("Idle"));
    ASSERT_TRUE(waitUntil([&] { return windowOf(QStringLiteral("IdleTerm")) != 0; }));
    ASSERT_TRUE(activate(QStringLiteral("IdleTerm")));
    ASSERT_TRUE(switchedTo(QStringLiteral("IdleTerm")));

    TestClient client;
    client.forceScreenSaver(true);
    // Only the idle query runs; its wait reads the notify event into XCB's queue.
    desktop->inputIdleNanoseconds();
    EXPECT_TRUE(waitUntil([&] {
        return !recorder->names.empty() && recorder->names.back() == QStringLiteral("ScreenSaverEngine");
    }));
    client.forceScreenSaver(false);
}
