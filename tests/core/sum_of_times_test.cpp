// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SumOfTimes.h"
#include "Classes/TimeStoreCategory.h"
#include "views_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

// The window as the sum sees it: "All Timers" or a project, rows selected or not.
struct FakeSelection : SumOfTimesSelection
{
    TimeStoreNodeList selectedObjects() const override { return selected; }
    bool hasSelectionIndexPaths() const override { return !selected.empty(); }
    TimeStoreNodeList topLevelContent() const override
    {
        return category ? *category->children() : tracker->timeSet();
    }
    bool showsAllApplications() const override { return !category; }
    QString searchFieldString() const override { return search; }

    TimeTracker* tracker = nullptr;
    std::shared_ptr<TimeStoreCategory> category;
    TimeStoreNodeList selected;
    QString search;
};

struct RecordingView : SumOfTimesView
{
    void setSumText(const QString& text) override { texts << text; }
    void setSumIcon(const QString& name) override { icons << name; }
    QStringList texts, icons;
};

class SumOfTimesTest : public ::testing::Test
{
protected:
    SumOfTimesTest()
    {
        rig.addApp("Editor", 3600, {{"Report", 3000}, {"Notes", 600}});
        rig.addApp("Mail", 1800, {{"Inbox", 1200}, {"Draft inbox", 5}});
        rig.addApp("Idle", 600);
        rig.addApp("Corvale", 60);
        window.tracker = rig.tracker.get();
    }

    // Shows the search string as the window would: the field, then the view.
    void search(const char* text)
    {
        window.search = QString::fromUtf8(text);
        if (window.category)
            window.category->setSearchString(window.search);
        else
            rig.tracker->setSearchString(window.search);
    }
    void showProject(const std::vector<QByteArray>& uuids)
    {
        window.category = std::make_shared<TimeStoreCategory>(rig.registry.manager(), QStringLiteral("Work"));
        window.category->setSearchString(window.search);
        rig.tracker->updateTimeStoreCategory(*window.category, uuids);
    }
    SumOfTimes::Sum sum(std::int32_t flag = SumOfTimes::UseSelection) const
    {
        return sums.sumForAllObjects(flag);
    }

    ViewsRig rig;
    FakeSelection window;
    SumOfTimes sums{*rig.tracker, window};
};

TEST_F(SumOfTimesTest, TheTotalLeavesOutIdleAndHonoursTheSelfSetting)
{
    struct Case
    {
        const char* what;
        bool includeIdle;
        bool includeSelf;
        const char* renameCorvaleTo;
        const char* renameEditorTo;
        double total;
    };
    const Case cases[] = {
        {"defaults: Idle out, the program itself in", false, true, nullptr, nullptr, 5460},
        {"Idle counted on request", true, true, nullptr, nullptr, 6060},
        {"the program left out on request", false, false, nullptr, nullptr, 5400},
        {"renamed away from Corvale it counts", false, false, "Tracker", nullptr, 5460},
        {"renamed to Corvale it is left out", false, false, nullptr, "Corvale", 1800},
    };
    for (const Case& c : cases) {
        ViewsRig local;
        local.addApp("Editor", 3600);
        local.addApp("Mail", 1800);
        local.addApp("Idle", 600);
        local.addApp("Corvale", 60);
        local.defaults.setBool(SettingsKeys::includeIdleInSumofTimes, c.includeIdle);
        local.defaults.setBool(SettingsKeys::includeSelfInSumofTimes, c.includeSelf);
        const auto rename = [&](const char* app, const char* to) {
            PlistDictionary record;
            record.insert(TimeStoreNode::kNameKey, PlistValue(QString::fromUtf8(to)));
            local.app(app).setRenamedNameFormatted(record);
        };
        if (c.renameCorvaleTo)
            rename("Corvale", c.renameCorvaleTo);
        if (c.renameEditorTo)
            rename("Editor", c.renameEditorTo);
        EXPECT_EQ(local.tracker->totalTime(), c.total) << c.what;
    }
}

TEST_F(SumOfTimesTest, ModesAndWhatEachOneAddsUp)
{
    EXPECT_EQ(sum().mode, SumOfTimes::Total);
    EXPECT_EQ(sum().seconds, 5460.0);

    // Selecting rows sums them, without the idle and self rules.
    window.selected = {rig.shared(rig.app("Idle"))};
    EXPECT_EQ(sum().mode, SumOfTimes::Selected);
    EXPECT_EQ(sum().seconds, 600.0);
    // An application and two of its windows count once.
    window.selected = {rig.shared(rig.window("Editor", "Report")), rig.shared(rig.app("Editor")),
                       rig.shared(rig.window("Editor", "Notes"))};
    EXPECT_EQ(sum().seconds, 3600.0);
    window.selected.clear();

    // A search sums what it found: a matching application whole, of the others
    // only their matching windows, even those below the cutoff.
    rig.tracker->setCutoffTime(100);
    search("inbox");
    EXPECT_EQ(sum().mode, SumOfTimes::Found);
    EXPECT_EQ(sum().seconds, 1200.0 + 5); // Mail is shown for Inbox and counts Draft inbox too
    // The pruned row of Mail and its window row selected together count once.
    window.selected = {rig.tracker->timeSet().front(), rig.shared(rig.window("Mail", "Inbox"))};
    EXPECT_EQ(sum().mode, SumOfTimes::FoundInSelection);
    EXPECT_EQ(sum().seconds, 1205.0);
    window.selected.clear();
    search("o");
    // Editor whole, Mail's two windows; Corvale matches but is below the cutoff, so not shown.
    EXPECT_EQ(sum().seconds, 3600.0 + 1205);
    window.selected = {rig.shared(rig.window("Editor", "Report")), rig.shared(rig.window("Editor", "Notes"))};
    EXPECT_EQ(sum().mode, SumOfTimes::FoundInSelection);
    EXPECT_EQ(sum().seconds, 3600.0);
    search("rep");
    EXPECT_EQ(sum().seconds, 3000.0);
    window.selected.clear();
    search("");
    rig.tracker->setCutoffTime(0);

    // A project sums its members; with rows selected the menu's sum still
    // covers the whole project but the mode says selected.
    showProject({rig.app("Mail").uuid(), rig.window("Editor", "Notes").uuid()});
    EXPECT_EQ(sum().mode, SumOfTimes::Project);
    EXPECT_EQ(sum().seconds, 2400.0);
    window.selected = {rig.shared(rig.window("Editor", "Notes"))};
    EXPECT_EQ(sum().seconds, 600.0);
    EXPECT_EQ(sum(SumOfTimes::IgnoreSelection).seconds, 2400.0);
    EXPECT_EQ(sum(SumOfTimes::IgnoreSelection).mode, SumOfTimes::Selected);
    window.selected.clear();
    search("inbox");
    EXPECT_EQ(sum().mode, SumOfTimes::Found);
    EXPECT_EQ(sum().seconds, 1205.0);
}

TEST_F(SumOfTimesTest, TheMenuTitleIsTheTotalWhileAllApplicationsShowWithoutSearch)
{
    window.selected = {rig.shared(rig.app("Mail"))};
    std::int32_t mode = SumOfTimes::NoMode;
    EXPECT_EQ(sums.totalTimeStringForAllObjects(SumOfTimes::IgnoreSelection, nullptr),
              QStringLiteral("total\n01:31:00"));
    EXPECT_EQ(sums.totalTimeStringForAllObjects(SumOfTimes::UseSelection, &mode), QStringLiteral("00:30:00"));
    EXPECT_EQ(mode, SumOfTimes::Selected);
    EXPECT_EQ(sums.totalTimeStringForAllObjects(SumOfTimes::UseSelectionInWords, &mode),
              QStringLiteral("30 minutes"));
    // Without a mode pointer the label is used and the words form is not.
    EXPECT_EQ(sums.totalTimeStringForAllObjects(SumOfTimes::UseSelectionInWords, nullptr),
              QStringLiteral("selected\n00:30:00"));
}

TEST_F(SumOfTimesTest, TheCopyIsTheWordsFormOfTheSumAndTheClockFormOnRequest)
{
    rig.app("Editor").addTimeInterval(125); // 3725 s
    window.selected = {rig.shared(rig.app("Editor"))};
    EXPECT_EQ(sums.summaryTimeText(), QStringLiteral("1 hour, 2 minutes"));
    rig.defaults.setBool(SettingsKeys::includeSecondsWhenCopyingTime, true);
    EXPECT_EQ(sums.summaryTimeText(), QStringLiteral("1 hour, 2 minutes, 5 seconds"));
    EXPECT_EQ(sums.summaryTimeText(false), QStringLiteral("01:02:05"));
}

TEST_F(SumOfTimesTest, TheIconChangesOnlyWithTheMode)
{
    RecordingView view;
    sums.refreshTimeSum(view);
    rig.app("Editor").addTimeInterval(1);
    sums.refreshTimeSum(view);
    search("mail");
    sums.refreshTimeSum(view);
    search("");
    sums.refreshTimeSum(view);
    EXPECT_EQ(view.texts, (QStringList{"01:31:00", "01:31:01", "00:30:00", "01:31:01"}));
    EXPECT_EQ(view.icons, (QStringList{"sidebar-time-total", "sidebar-time-found", "sidebar-time-total"}));
    EXPECT_EQ(sums.lastSumMode(), SumOfTimes::Total);
    EXPECT_EQ(SumOfTimes::iconNameForMode(5), QStringLiteral("sidebar-time-foundselection"));
    EXPECT_EQ(SumOfTimes::iconNameForMode(6), QString());
    EXPECT_EQ(SumOfTimes::labelFormatForMode(2), QStringLiteral("project\n%1"));
}

} // namespace

namespace {

TEST(LastResetDate, TheDisplayStringShowsTheDateAndFollowsIt)
{
    ViewsRig rig;
    RecordingObserver observer;
    rig.tracker->addObserver(&observer, QStringLiteral("lastResetDateDisplayString"));
    const QDateTime reset = QDateTime(QDate(2024, 3, 4), QTime(15, 7)).toUTC();
    rig.tracker->setLastResetDate(reset);
    EXPECT_EQ(observer.trace(),
              (std::vector<QString>{"will lastResetDateDisplayString", "did lastResetDateDisplayString"}));
    rig.tracker->removeObserver(&observer);

    const QString english =
        rig.tracker->lastResetDateDisplayString(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(english.toStdString(), "Database file (reset Mar 4, 2024 3:07 PM):");
    const QString french = rig.tracker->lastResetDateDisplayString(QLocale(QLocale::French, QLocale::France));
    EXPECT_EQ(french.toStdString(), "Database file (reset 4 mars 2024 15:07):");
}

} // namespace
