// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The Wayland desktop on a real headless sway (started by scripts/with-sway):
// the front window from the foreign-toplevel protocol, one announcement per
// focus change with no moment of nothing in front, and the idle time from
// org_kde_kwin_idle with a short timeout.

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandDesktop.h"
#include "tests/support/EventLoop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

using namespace corvale;
using corvale::test::application;
using corvale::test::waitUntil;

namespace {

bool swaymsg(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral("swaymsg"), arguments);
    return process.waitForFinished(10000) && process.exitCode() == 0;
}

class FrontRecorder : public DesktopListener
{
public:
    explicit FrontRecorder(DesktopPlatform& desktop) : m_desktop(desktop) {}
    void frontApplicationSwitched() override { fronts.push_back(m_desktop.activeApplication().name); }
    QStringList fronts;

private:
    DesktopPlatform& m_desktop;
};

class ChangeCounter : public DesktopListener
{
public:
    void desktopMayHaveChanged() override { ++changes; }
    int changes = 0;
};

class SwayDesktop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        if (qEnvironmentVariableIsEmpty("SWAYSOCK"))
            GTEST_SKIP() << "not run under scripts/with-sway";
        QString error;
        auto connection = WaylandConnection::open(&error);
        ASSERT_TRUE(connection) << error.toStdString();
        const QString nowhere = QStringLiteral("unix:path=/nonexistent/corvale-test-bus");
        auto buses = std::make_unique<DesktopBuses>(DesktopBusAddresses{nowhere, nowhere});
        const SourceChoice choice = chooseSources(WaylandDesktop::probe(connection.get(), *buses));
        ASSERT_EQ(choice.front, FrontSource::WlrForeignToplevel) << choice.describe().toStdString();
        desktop = WaylandDesktop::start(std::move(connection), std::move(buses), choice, &error,
                                        WaylandDesktop::Options{std::chrono::milliseconds(300)});
        ASSERT_TRUE(desktop) << error.toStdString();
        desktop->installFrontSwitchObserver();
    }

    void open(const QString& appId, const QString& title)
    {
        ASSERT_TRUE(swaymsg({QStringLiteral("exec"),
                             QStringLiteral("foot --app-id=%1 --title='%2' sleep 600").arg(appId, title)}));
        ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().name == appId; }))
            << appId.toStdString() << " did not come to the front";
    }

    std::unique_ptr<WaylandDesktop> desktop;
};

TEST_F(SwayDesktop, followsTheFrontWindowWithOneAnnouncementPerSwitch)
{
    open(QStringLiteral("corvale-one"), QStringLiteral("One doc"));
    open(QStringLiteral("corvale-two"), QStringLiteral("Two doc"));
    const auto& windows = desktop->onScreenWindows();
    ASSERT_GE(windows.size(), 2u);
    EXPECT_EQ(windows[0].title, QStringLiteral("Two doc"));
    EXPECT_EQ(windows[0].ownerProcessId, desktop->activeApplication().processId);

    FrontRecorder recorder(*desktop);
    desktop->addListener(&recorder);
    for (int round = 0; round < 3; ++round) {
        const QString next = round % 2 ? QStringLiteral("corvale-two") : QStringLiteral("corvale-one");
        ASSERT_TRUE(swaymsg({QStringLiteral("[app_id=%1] focus").arg(next)}));
        ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().name == next; }));
        ASSERT_TRUE(waitUntil([&] { return recorder.fronts.size() == round + 1; }, 2000));
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.fronts, (QStringList{QStringLiteral("corvale-one"), QStringLiteral("corvale-two"),
                                            QStringLiteral("corvale-one")}))
        << "one switch each, never a moment with nothing in front";
    EXPECT_EQ(desktop->onScreenWindows()[0].title, QStringLiteral("One doc"));
    desktop->removeListener(&recorder);
}

TEST_F(SwayDesktop, idleTimeGrowsWithoutInputAndInputResetsIt)
{
    ASSERT_EQ(desktop->sources().idle, IdleSource::KdeIdle);
    // No input device and no input: idle once the 300 ms timeout passed.
    ASSERT_TRUE(waitUntil([&] { return desktop->inputIdleNanoseconds().value_or(0) >= 600000000; }, 5000));
    ASSERT_TRUE(swaymsg({QStringLiteral("seat seat0 cursor move 5 5")}));
    ASSERT_TRUE(waitUntil([&] { return desktop->inputIdleNanoseconds().value_or(1) == 0; }, 2000))
        << "input resets the idle time";
    ASSERT_TRUE(waitUntil([&] { return desktop->inputIdleNanoseconds().value_or(0) >= 300000000; }, 5000))
        << "and it grows again";
}

TEST_F(SwayDesktop, aWatchedIdleSpellIsAnnouncedWhenInputEndsIt)
{
    EXPECT_FALSE(desktop->watchForInput(0)) << "no spell to watch while the user is active";
    ASSERT_TRUE(waitUntil([&] { return desktop->inputIdleNanoseconds().value_or(0) >= 600000000; }, 5000));
    ChangeCounter counter;
    desktop->addListener(&counter);
    ASSERT_TRUE(desktop->watchForInput(*desktop->inputIdleNanoseconds()));
    EXPECT_FALSE(desktop->inputCameBack());
    QThread::msleep(200);
    QCoreApplication::processEvents();
    EXPECT_EQ(counter.changes, 0) << "nothing to announce while no input comes";
    EXPECT_FALSE(desktop->inputCameBack());

    ASSERT_TRUE(swaymsg({QStringLiteral("seat seat0 cursor move 5 5")}));
    ASSERT_TRUE(waitUntil([&] { return desktop->inputCameBack(); }, 2000)) << "the input is noticed";
    EXPECT_EQ(counter.changes, 1) << "and announced once, so that a resting poll wakes";
    EXPECT_EQ(desktop->inputIdleNanoseconds().value_or(1), 0u);
    desktop->removeListener(&counter);
}

} // namespace
