// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The activators: document names from titles, application names, the front
// window taken from the window list, the poll, front switches and teardown.

#include "Classes/TimeActivatorScreenCapture.h"
#include "engine_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

struct TitleCase
{
    const char* title;
    const char* document; // "" for none
};

class DocumentName : public ::testing::TestWithParam<TitleCase>
{
};

TEST_P(DocumentName, IsTheTitleWithoutItsDecorations)
{
    EXPECT_EQ(TimeActivator::getDocStringNameForName(QString::fromUtf8(GetParam().title)),
              QString::fromUtf8(GetParam().document));
}

// Titles as Linux desktop applications show them.
INSTANTIATE_TEST_SUITE_P(
    Titles, DocumentName,
    ::testing::Values(
        // Terminals: user and host stay, so that each terminal keeps its own timer.
        TitleCase{"user@host: ~/src", "user@host: ~/src"},
        TitleCase{"admin@host: ~/src", "admin@host: ~/src"},
        TitleCase{"user@host:~/src/corvale$ ", "user@host:~/src/corvale$"},
        TitleCase{"~/src : bash \xE2\x80\x94 Konsole", "~/src : bash \xE2\x80\x94 Konsole"},
        TitleCase{"vim main.cpp (~/src) - VIM", "vim main.cpp (~/src) - VIM"},
        // Browsers and chat with an unread counter in front.
        TitleCase{"(3) Messenger \xE2\x80\x94 Mozilla Firefox", "Messenger \xE2\x80\x94 Mozilla Firefox"},
        TitleCase{"(12) YouTube - Chromium", "YouTube - Chromium"},
        TitleCase{"(99+) Chat - Element", "Chat - Element"}, TitleCase{"(3) Inbox", "Inbox"},
        // Mail clients: the account stays, the count goes.
        TitleCase{"Inbox (3) - someone@example.com - Mail", "Inbox - someone@example.com - Mail"},
        TitleCase{"Inbox (1,024) \xE2\x80\x93 someone@example.com", "Inbox \xE2\x80\x93 someone@example.com"},
        TitleCase{"Inbox - someone@example.com - Mozilla Thunderbird",
                  "Inbox - someone@example.com - Mozilla Thunderbird"},
        // Editors' marks of unsaved changes, at either end of the document's name.
        TitleCase{"*main.cpp - Mousepad", "main.cpp - Mousepad"},
        TitleCase{"\xE2\x97\x8F main.cpp - corvale - Visual Studio Code",
                  "main.cpp - corvale - Visual Studio Code"},
        TitleCase{"main.cpp [modified]", "main.cpp"}, TitleCase{"main.cpp (Modified)", "main.cpp"},
        TitleCase{"main.cpp * \xE2\x80\x94 Kate", "main.cpp \xE2\x80\x94 Kate"},
        TitleCase{"*main.cpp (~/src) - gedit", "main.cpp (~/src) - gedit"},
        TitleCase{"Report (2).pdf - Document Viewer", "Report (2).pdf - Document Viewer"},
        // A trailing remark in parentheses goes, as do blanks at the ends.
        TitleCase{"Report.txt (edited)", "Report.txt"}, TitleCase{"Plan @ work (2)", "Plan @ work"},
        TitleCase{"  (draft)", ""}, TitleCase{"   ", ""}, TitleCase{"", ""}, TitleCase{"*", ""},
        TitleCase{"Notes", "Notes"}, TitleCase{"\n \tNotes \t", "Notes"},
        TitleCase{"Caf\xC3\xA9 \xE2\x80\x94 menu", "Caf\xC3\xA9 \xE2\x80\x94 menu"}));

class Activator : public ::testing::Test
{
protected:
    TimeActivatorScreenCapture& activator()
    {
        return static_cast<TimeActivatorScreenCapture&>(rig.tracker->timeActivator());
    }
    EngineRig rig;
};

TEST_F(Activator, NamesAnApplicationByItsRecordElseByItsExecutable)
{
    rig.desktop.setBundleName(QStringLiteral("/opt/thing/bin/thing"), QStringLiteral("Thing"));
    const TimeActivator& a = activator();
    EXPECT_EQ(a.buildAppNameForDictionary(kEditor), QStringLiteral("Editor"));
    EXPECT_EQ(a.buildAppNameForDictionary({QString(), QStringLiteral("/opt/thing/bin/thing"), 5}),
              QStringLiteral("Thing"));
    EXPECT_TRUE(a.buildAppNameForDictionary({QString(), QStringLiteral("/unknown"), 5}).isEmpty());
    EXPECT_TRUE(a.buildAppNameForDictionary({}).isEmpty());
}

TEST_F(Activator, TheFrontWindowIsTheFrontmostNormalWindowOfTheProcess)
{
    rig.desktop.setWindows({
        FakeDesktop::window(kEditor.processId, 7, QStringLiteral("Palette"), kEditor.name, 3),
        FakeDesktop::window(kBrowser.processId, 8, QStringLiteral("News"), kBrowser.name),
        FakeDesktop::window(kEditor.processId, 9, QStringLiteral("Front"), kEditor.name),
        FakeDesktop::window(kEditor.processId, 10, QStringLiteral("Behind"), kEditor.name),
    });
    activator().fastUpdateWindowNameForPID(kEditor.processId);
    ASSERT_TRUE(activator().lastUpdateWindowDict().has_value());
    EXPECT_EQ(activator().lastUpdateWindowDict()->windowNumber, 9u);
    EXPECT_EQ(activator().windowUpdatingName(), QStringLiteral("Front"));

    activator().fastUpdateWindowNameForPID(4242);
    EXPECT_FALSE(activator().lastUpdateWindowDict().has_value());
    EXPECT_FALSE(activator().windowUpdatingName().has_value());
}

TEST_F(Activator, PollsTenTimesASecondWithHalfATickOfTolerance)
{
    const auto timers = rig.clock.activeTimers();
    ASSERT_EQ(timers.size(), 1u);
    EXPECT_DOUBLE_EQ(timers[0].intervalSeconds, 0.1);
    EXPECT_DOUBLE_EQ(timers[0].toleranceSeconds, 0.05);
    EXPECT_TRUE(timers[0].repeating);
    const int reads = rig.desktop.windowListReads();
    rig.wait(1.0);
    EXPECT_EQ(rig.desktop.windowListReads() - reads, 10);
}

TEST_F(Activator, AfterTeardownAFrontSwitchIsNamedButReachesNoTracker)
{
    TimeActivatorScreenCapture other(rig.tracker.get(), rig.desktop, rig.clock, rig.clock);
    rig.tracker->setIsRunning(true);
    other.teardown();
    rig.tracker->timeActivator().teardown();
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    EXPECT_EQ(other.currentAppName(), QStringLiteral("Editor"));
    // Started with nothing in front, the store holds the desktop's time only.
    EXPECT_EQ(rig.tracker->applicationNamed(QStringLiteral("Editor")), nullptr);
}

TEST(ActivatorWithoutFrontSwitches, SaysSoAndStillFollowsTheFrontApplicationThroughThePoll)
{
    EngineRig rig;
    QStringList warnings;
    static QStringList* sink = nullptr;
    sink = &warnings;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { *sink << message; });
    rig.desktop.setFrontSwitchAvailable(false);
    TimeTracker tracker(rig.clock, rig.clock, rig.desktop, rig.registry.manager(), rig.notifications);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.contains(QStringLiteral("Could not install app change handler.")));

    DirectTicker ticker(tracker);
    tracker.timeActivator().createComputeTimerForController(&ticker);
    rig.putWindowOnTop(kEditor, QStringLiteral("Draft"));
    rig.desktop.setActiveApplication(kEditor);
    tracker.setIsRunning(true);
    rig.wait(1.0);
    rig.putWindowOnTop(kBrowser, QStringLiteral("News"));
    rig.desktop.setActiveApplication(kBrowser); // no event
    rig.wait(2.0);
    ASSERT_NE(tracker.applicationNamed(QStringLiteral("Browser")), nullptr);
    EXPECT_NEAR(tracker.applicationNamed(QStringLiteral("Editor"))->activeTime(), 1.0, 1e-6);
    EXPECT_NEAR(tracker.applicationNamed(QStringLiteral("Browser"))->activeTime(), 2.0, 1e-6);
    EXPECT_NEAR(tracker.applicationNamed(QStringLiteral("Browser"))
                    ->windowFiledUnderName(QStringLiteral("News"))
                    ->activeTime(),
                2.0, 1e-6);
}

TEST_F(Activator, AnApplicationWithoutANameIsTimedUnderItsExecutablesName)
{
    const ActiveApplication nameless{QString(), QStringLiteral("/opt/thing/bin/thing"), 400};
    rig.desktop.setBundleName(nameless.path, QStringLiteral("Thing"));
    DirectTicker ticker(*rig.tracker);
    rig.tracker->timeActivator().createComputeTimerForController(&ticker);
    rig.tracker->setIsRunning(true);
    rig.bringToFront(nameless, QStringLiteral("Canvas"));
    rig.wait(1.0);
    EXPECT_NEAR(rig.windowSeconds(QStringLiteral("Thing"), QStringLiteral("Canvas")), 1.0, 1e-6);
}

} // namespace
