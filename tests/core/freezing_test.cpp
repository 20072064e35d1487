// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Freezing: a node keeps its time under a dated name and a new UUID, and a
// fresh node of the old name counts on.

#include "Classes/FrozenName.h"
#include "engine_test_support.h"
#include "files/TimeTrackerArchive.h"
#include "resources/Translations.h"
#include "tests/support/EventLoop.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString E = QStringLiteral("Editor");
const QString B = QStringLiteral("Browser");
const QString Draft = QStringLiteral("Draft");
const QString Notes = QStringLiteral("Notes");

class Freezing : public ::testing::Test
{
protected:
    Freezing()
    {
        rig.bringToFront(kBrowser, QStringLiteral("News"));
        rig.makeController().runControl().startTimer();
        rig.wait(1.0);
        rig.bringToFront(kEditor, Draft);
        rig.wait(10.0);
    }

    // The stored name: the same in every language, with the day as an ISO date.
    QString frozen(const QString& name) const
    {
        const QDate today = rig.clock.now().toLocalTime().date();
        return name + QStringLiteral(" (Frozen ") + today.toString(Qt::ISODate) + QStringLiteral(")");
    }
    // The frozen nodes of an application, or the frozen applications.
    static std::vector<TimeStoreWindow*> frozenWindows(const TimeStoreApp* app)
    {
        std::vector<TimeStoreWindow*> out;
        for (const auto& w : app->windows()) {
            if (w->branched())
                out.push_back(w.get());
        }
        return out;
    }
    std::vector<TimeStoreApp*> frozenApps() const
    {
        std::vector<TimeStoreApp*> out;
        for (const auto& a : rig.tracker->fullTimeSet()) {
            if (a->branched())
                out.push_back(a.get());
        }
        return out;
    }

    EngineRig rig;
};

TEST_F(Freezing, TheActiveWindowKeepsItsTimeAndAFreshWindowOfTheOldNameCountsOn)
{
    NotificationCounter branch(rig.notifications, kCorvaleBranchNodeNotification);
    TimeStoreWindow* draft = rig.window(E, Draft);
    const QByteArray oldUuid = draft->uuid();

    rig.tracker->branchNode(draft);

    EXPECT_TRUE(draft->branched());
    EXPECT_EQ(draft->name(), frozen(Draft));
    EXPECT_EQ(draft->renamedName(), Draft);
    EXPECT_NE(draft->uuid(), oldUuid);
    EXPECT_FALSE(draft->windowElement().has_value());
    EXPECT_NEAR(draft->activeTime(), 10.0, 1e-6);
    ASSERT_EQ(branch.posts.size(), 1u);
    EXPECT_EQ(branch.posts[0].find(kCorvaleBranchNodeOldUUIDKey)->toData(), oldUuid);
    EXPECT_EQ(branch.posts[0].find(kCorvaleBranchNodeNewUUIDKey)->toData(), draft->uuid());

    TimeStoreWindow* fresh = rig.window(E, Draft);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, draft);
    EXPECT_EQ(rig.tracker->activeStoreWindow(), fresh);
    EXPECT_NE(fresh->uuid(), oldUuid); // the registry moved the old name's entry away
    EXPECT_NE(fresh->uuid(), draft->uuid());
    rig.wait(5.0);
    EXPECT_NEAR(fresh->activeTime(), 5.0, 1e-6);
    EXPECT_NEAR(draft->activeTime(), 10.0, 1e-6);
    EXPECT_NEAR(rig.appSeconds(E), 15.0, 1e-6);
}

TEST_F(Freezing, AnInactiveWindowIsFrozenAndNoFreshNodeAppearsUntilItIsInFrontAgain)
{
    rig.putWindowOnTop(kEditor, Notes, 2);
    rig.wait(3.0);
    rig.desktop.raiseWindow(EngineRig::windowNumber(kEditor, 1));
    rig.wait(1.0);
    TimeStoreWindow* notes = rig.window(E, Notes);

    rig.tracker->branchNode(notes);

    EXPECT_EQ(notes->name(), frozen(Notes));
    EXPECT_EQ(rig.window(E, Notes), nullptr);
    EXPECT_EQ(rig.tracker->activeStoreWindow(), rig.window(E, Draft));
    rig.wait(1.0);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 12.0, 1e-6);

    rig.desktop.raiseWindow(EngineRig::windowNumber(kEditor, 2));
    rig.wait(1.0);
    ASSERT_NE(rig.window(E, Notes), nullptr); // the window number no longer finds the frozen node
    EXPECT_NEAR(rig.windowSeconds(E, Notes), 1.0, 1e-6);
    EXPECT_NEAR(notes->activeTime(), 3.0, 1e-6);
}

TEST_F(Freezing, TheSameWindowFrozenTwiceOnOneDayGivesTwoFrozenWindowsThatSurviveSaving)
{
    rig.tracker->branchNode(rig.window(E, Draft));
    rig.wait(4.0);
    rig.tracker->branchNode(rig.window(E, Draft));
    rig.wait(1.0);

    std::vector<TimeStoreWindow*> frozenDrafts = frozenWindows(rig.app(E));
    ASSERT_EQ(frozenDrafts.size(), 2u);
    EXPECT_EQ(frozenDrafts[0]->name(), frozenDrafts[1]->name());
    EXPECT_NE(frozenDrafts[0]->uuid(), frozenDrafts[1]->uuid());
    std::vector<double> times{frozenDrafts[0]->activeTime(), frozenDrafts[1]->activeTime()};
    std::sort(times.begin(), times.end());
    EXPECT_NEAR(times[0], 4.0, 1e-6);
    EXPECT_NEAR(times[1], 10.0, 1e-6);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 1.0, 1e-6);

    // Saved and read back into another tracker.
    const PlistArray saved = TimeTrackerArchive::arrayRepresentation(*rig.tracker);
    FakeDesktop otherDesktop;
    TimeTracker reloaded(rig.clock, rig.clock, otherDesktop, rig.registry.manager(), rig.notifications);
    TimeTrackerArchive::setArrayRepresentation(reloaded, saved);
    EXPECT_EQ(frozenWindows(reloaded.applicationNamed(E)).size(), 2u);
    EXPECT_EQ(reloaded.applicationNamed(E)->windowCount(), 3u);
}

TEST_F(Freezing, TheActiveApplicationIsReplacedAtOnceAndTheFrozenOneKeepsItsWindows)
{
    rig.putWindowOnTop(kEditor, Notes, 2);
    rig.wait(2.0);
    TimeStoreApp* editor = rig.app(E);
    std::vector<QByteArray> windowUuids;
    for (const auto& w : editor->windows())
        windowUuids.push_back(w->uuid());
    const QByteArray oldUuid = editor->uuid();
    NotificationCounter branch(rig.notifications, kCorvaleBranchNodeNotification);
    NotificationCounter refresh(rig.notifications, kCorvaleRefreshProjectsNotification);

    rig.tracker->branchNode(editor);

    EXPECT_TRUE(editor->branched());
    EXPECT_EQ(editor->name(), frozen(E));
    EXPECT_EQ(editor->renamedName(), E);
    EXPECT_EQ(editor->windowCount(), 2u);
    EXPECT_NEAR(editor->activeTime(), 12.0, 1e-6);
    ASSERT_EQ(branch.posts.size(), 3u); // two windows, then the application
    EXPECT_EQ(branch.posts.back().find(kCorvaleBranchNodeOldUUIDKey)->toData(), oldUuid);
    EXPECT_EQ(branch.posts.back().find(kCorvaleBranchNodeNewUUIDKey)->toData(), editor->uuid());
    for (const auto& w : editor->windows()) {
        EXPECT_FALSE(w->branched());
        EXPECT_EQ(std::count(windowUuids.begin(), windowUuids.end(), w->uuid()), 0);
    }
    EXPECT_EQ(refresh.posts.size(), 2u); // the new node, then the end of the freeze

    TimeStoreApp* fresh = rig.app(E);
    ASSERT_NE(fresh, nullptr);
    EXPECT_NE(fresh, editor);
    EXPECT_EQ(rig.tracker->activeStoreApp(), fresh);
    ASSERT_NE(rig.tracker->activeStoreWindow(), nullptr);
    EXPECT_EQ(rig.tracker->activeStoreWindow()->application(), fresh);
    rig.wait(3.0);
    EXPECT_NEAR(fresh->activeTime(), 3.0, 1e-6);
    EXPECT_NEAR(rig.windowSeconds(E, Notes), 3.0, 1e-6);
    EXPECT_NEAR(editor->activeTime(), 12.0, 1e-6);
}

TEST_F(Freezing, AnInactiveApplicationTakesItsFrozenNameAndReturnsOnlyWhenInFront)
{
    TimeStoreApp* browser = rig.app(B);
    rig.tracker->branchNode(browser);
    EXPECT_EQ(browser->name(), frozen(B));
    EXPECT_EQ(rig.app(B), nullptr);
    EXPECT_EQ(rig.tracker->fullTimeSet().size(), 2u);

    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(1.0);
    ASSERT_NE(rig.app(B), nullptr);
    EXPECT_NEAR(rig.appSeconds(B), 1.0, 1e-6);
    EXPECT_NEAR(browser->activeTime(), 1.0, 1e-6);
    EXPECT_EQ(frozenApps().size(), 1u);
}

TEST_F(Freezing, AUserGivenNameGivesWayToTheRecordedOldName)
{
    TimeStoreWindow* draft = rig.window(E, Draft);
    PlistDictionary shown;
    shown.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("My chapter")));
    draft->setRenamedNameFormatted(shown);
    rig.tracker->branchNode(draft);
    EXPECT_EQ(draft->renamedName(), Draft);
}

TEST_F(Freezing, IdleCanBeFrozenAndTheNextIdleTimeGoesToANewIdleNode)
{
    rig.desktop.setIdleReaderSeconds(16 * 60);
    // An idle count cannot outgrow the clock, so a fresh reading that said
    // "active" is trusted for a few seconds before the desktop is asked again.
    rig.wait(IdleTimeReader::kReadingTrustedSeconds + 1.0);
    TimeStoreApp* idle = rig.app(TimeTracker::kIdleAppName);
    ASSERT_NE(idle, nullptr);
    const double frozenTime = idle->activeTime();
    rig.tracker->branchNode(idle);
    rig.wait(2.0);
    ASSERT_NE(rig.app(TimeTracker::kIdleAppName), nullptr);
    EXPECT_NE(rig.app(TimeTracker::kIdleAppName), idle);
    EXPECT_NEAR(rig.appSeconds(TimeTracker::kIdleAppName), 2.0, 1e-6);
    EXPECT_EQ(idle->activeTime(), frozenTime);
}

TEST_F(Freezing, AWindowFrozenWhileIdleLeavesTheIdleTimeWithIdle)
{
    rig.desktop.setIdleReaderSeconds(16 * 60);
    // An idle count cannot outgrow the clock, so a fresh reading that said
    // "active" is trusted for a few seconds before the desktop is asked again.
    rig.wait(IdleTimeReader::kReadingTrustedSeconds + 1.0);
    const double editorTime = rig.appSeconds(E);
    rig.tracker->branchNode(rig.window(E, Draft));
    rig.wait(2.0);
    EXPECT_EQ(rig.appSeconds(E), editorTime);
    EXPECT_EQ(rig.tracker->activeStoreApp(), rig.app(TimeTracker::kIdleAppName));
    rig.desktop.setIdleNanoseconds(0);
    rig.wait(1.0);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 1.0, 1e-6); // the fresh node, once the user is back
}

TEST_F(Freezing, AFrozenNodeIsLeftAlone)
{
    TimeStoreWindow* draft = rig.window(E, Draft);
    rig.tracker->branchNode(draft);
    const QString name = draft->name();
    const QByteArray uuid = draft->uuid();
    NotificationCounter branch(rig.notifications, kCorvaleBranchNodeNotification);
    rig.tracker->branchNode(draft);
    rig.tracker->branchNode(draft);
    rig.tracker->branchUUIDs({uuid});
    EXPECT_EQ(draft->name(), name);
    EXPECT_EQ(draft->uuid(), uuid);
    EXPECT_TRUE(branch.posts.empty());
}

TEST_F(Freezing, AProjectFreezeTakesListedApplicationsWholeAndListedWindowsOfOthers)
{
    rig.putWindowOnTop(kEditor, Notes, 2);
    rig.wait(1.0);
    TimeStoreApp* browser = rig.app(B);
    TimeStoreWindow* notes = rig.window(E, Notes);
    TimeStoreWindow* news = rig.window(B, QStringLiteral("News"));

    rig.tracker->branchUUIDs({browser->uuid(), news->uuid(), notes->uuid(), QByteArray("unknown")});

    EXPECT_TRUE(browser->branched());
    EXPECT_FALSE(news->branched()); // frozen with its application, not on its own
    EXPECT_TRUE(notes->branched());
    EXPECT_FALSE(rig.app(E)->branched());
    EXPECT_FALSE(rig.window(E, Draft)->branched());
}

TEST_F(Freezing, RefreshProjectsForAnInactiveApplicationOnlyPosts)
{
    NotificationCounter refresh(rig.notifications, kCorvaleRefreshProjectsNotification);
    TimeStoreApp* active = rig.tracker->activeStoreApp();
    PlistDictionary info;
    info.insert(TimeTracker::kCurrentAppKey, PlistValue(0));
    info.insert(TimeTracker::kOldNameKey, PlistValue(QStringLiteral("Somebody")));
    rig.tracker->refreshProjects(info);
    EXPECT_EQ(refresh.posts.size(), 1u);
    EXPECT_EQ(rig.tracker->activeStoreApp(), active);
    EXPECT_EQ(rig.tracker->applicationNamed(QStringLiteral("Somebody")), nullptr);
}

TEST(FrozenName, TheStoredSuffixIsOneFormAndTheShownOneSpeaksTheUsersLanguage)
{
    EXPECT_EQ(FrozenName::storedSuffix(QDate(2027, 1, 4)), QStringLiteral(" (Frozen 2027-01-04)"));
    const QLocale german(QLocale::German, QLocale::Germany);
    corvale::test::application();
    const Translations inGerman(german);
    const struct
    {
        const char* stored;
        const QLocale& locale;
        const char* shown;
    } cases[] = {
        {"Report draft.txt (Frozen 2027-01-04)", german, "Report draft.txt (eingefroren am 04.01.27)"},
        // As earlier versions stored it, in the short date form of the day: kept as it is.
        {"Report draft.txt (Frozen 04.01.27)", german, "Report draft.txt (eingefroren am 04.01.27)"},
        {"Report (Frozen 1/2/24)", german, "Report (eingefroren am 1/2/24)"},
        // Frozen twice: the last suffix is the freeze's.
        {"A (Frozen 2024-03-04) (Frozen 2024-03-05)", german,
         "A (Frozen 2024-03-04) (eingefroren am 05.03.24)"},
        {"Report (draft)", german, "Report (draft)"},
        {"Frozen", german, "Frozen"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrozenName::shown(QString::fromUtf8(c.stored), c.locale), QString::fromUtf8(c.shown))
            << c.stored;
}

TEST(FrozenName, InEnglishTheShownSuffixTakesTheLocalesDateForm)
{
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    EXPECT_EQ(FrozenName::shown(QStringLiteral("Report (Frozen 2027-01-04)"), american),
              QStringLiteral("Report (Frozen 1/4/27)"));
}

} // namespace
