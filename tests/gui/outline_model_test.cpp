// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The main outline's model over the three contents: the whole store followed
// row for row, the pruned view of a search, a project's members; a tick that
// announces only the rows whose time changed; the order of the sorted view;
// renaming in place.

#include "../core/engine_test_support.h"
#include "Classes/TimeStoreCategory.h"
#include "mainwindow/TimeOutlineModel.h"
#include "mainwindow/TimeOutlineSortModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

// "App" and "App/Window" for every row, in the model's order.
QStringList rowsOf(const QAbstractItemModel& model, int role = TimeOutlineModel::SortNameRole)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r) {
        const QModelIndex app = model.index(r, 0);
        const QString name = app.data(role).toString();
        rows << name;
        for (int w = 0; w < model.rowCount(app); ++w)
            rows << name + QLatin1Char('/') + model.index(w, 0, app).data(role).toString();
    }
    return rows;
}

// The store's rows as the model should show them in "All Timers".
QStringList rowsOfStore(const TimeTracker& tracker)
{
    QStringList rows;
    for (const auto& app : tracker.fullTimeSet()) {
        rows << app->sortName();
        for (const auto& window : app->windows())
            rows << app->sortName() + QLatin1Char('/') + window->sortName();
    }
    return rows;
}

class OutlineModelTest : public ::testing::Test
{
protected:
    OutlineModelTest() : model(*rig.tracker, rig.tracker->changes())
    {
        rig.makeController().runControl().startTimer();
    }

    // Editor with two documents and Browser with one, each a few seconds.
    void fillStore()
    {
        rig.bringToFront(kEditor, QStringLiteral("Report"));
        rig.wait(2.0);
        rig.bringToFront(kEditor, QStringLiteral("Inbox"), 2);
        rig.wait(3.0);
        rig.bringToFront(kBrowser, QStringLiteral("News"));
        rig.wait(1.0);
    }

    EngineRig rig;
    TimeOutlineModel model;
};

TEST_F(OutlineModelTest, AllTimersFollowsEveryChangeOfTheStoreRowForRow)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    TimeOutlineSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(0);
    QAbstractItemModelTester sortedTester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);

    fillStore();
    EXPECT_EQ(rowsOf(model), rowsOfStore(*rig.tracker));
    EXPECT_EQ(resets.count(), 0) << "new applications and windows are inserted, not reset";

    rig.tracker->branchNode(rig.window(kEditor.name, QStringLiteral("Report")));
    rig.wait(0.5);
    EXPECT_EQ(rowsOf(model), rowsOfStore(*rig.tracker));

    rig.tracker->removeUUIDs(
        {rig.window(kEditor.name, QStringLiteral("Inbox"))->uuid(), rig.app(kBrowser.name)->uuid()});
    EXPECT_EQ(rowsOf(model), rowsOfStore(*rig.tracker));
    EXPECT_EQ(resets.count(), 0);

    rig.tracker->reset();
    rig.wait(0.5);
    EXPECT_EQ(rowsOf(model), rowsOfStore(*rig.tracker));
    EXPECT_EQ(rowsOf(sorted).size(), rowsOfStore(*rig.tracker).size());
}

TEST_F(OutlineModelTest, ATickAnnouncesOnlyTheRowsWhoseShownTimeChanged)
{
    fillStore();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy layouts(&model, &QAbstractItemModel::layoutChanged);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    rig.wait(0.1); // one poll, one tick, booked to Browser / News
    EXPECT_EQ(changed.count(), 0) << "a tenth of a second more shows the same time: nothing to draw";
    rig.wait(0.9); // the shown second moves on once

    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(layouts.count(), 0);
    QStringList announced;
    for (const QList<QVariant>& call : changed) {
        const QModelIndex first = call[0].toModelIndex();
        const QModelIndex last = call[1].toModelIndex();
        EXPECT_EQ(first.row(), last.row()) << "one row per announcement";
        EXPECT_EQ(first.parent(), last.parent());
        const QModelIndex parent = first.parent();
        announced << (parent.isValid() ? parent.data(TimeOutlineModel::SortNameRole).toString() + "/"
                                       : QString()) +
                         first.data(TimeOutlineModel::SortNameRole).toString();
    }
    announced.sort();
    EXPECT_EQ(announced, QStringList({"Browser", "Browser/News"}));
}

TEST_F(OutlineModelTest, ASearchShowsThePrunedViewAndKeepsItThroughTicks)
{
    fillStore();
    rig.tracker->setSearchString(QStringLiteral("inbox"));
    model.showNodes(TimeOutlineModel::Content::FilteredApplications,
                    [this] { return rig.tracker->timeSet(); });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowsOf(model), QStringList({"Editor", "Editor/Inbox"}));
    const QModelIndex editor = model.index(0, 0);
    EXPECT_FALSE(editor.data(TimeOutlineModel::SupportsFreezeRole).toBool())
        << "a pruned view cannot be frozen";
    EXPECT_EQ(editor.data(TimeOutlineModel::SecondsRole).toDouble(), rig.appSeconds(kEditor.name))
        << "the application row shows the application's whole time";

    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    rig.bringToFront(kEditor, QStringLiteral("Inbox"), 2);
    rig.wait(0.5);
    rig.bringToFront(kTerminal, QStringLiteral("inbox notes")); // new, found only at the next search
    rig.wait(0.5);
    model.refreshNodes(); // the view is unchanged: no reset
    EXPECT_EQ(resets.count(), 0);
    EXPECT_GT(changed.count(), 0) << "the shown Editor rows repaint with their new time";
    EXPECT_EQ(rowsOf(model), QStringList({"Editor", "Editor/Inbox"}));

    // The shown window leaves the store: its row goes, the pruned application stays.
    rig.tracker->removeUUIDs({rig.window(kEditor.name, QStringLiteral("Inbox"))->uuid()});
    EXPECT_EQ(rowsOf(model), QStringList({"Editor"}));
}

TEST_F(OutlineModelTest, AProjectShowsItsMembersAndAWindowShowsItsApplicationsFrozenState)
{
    fillStore();
    TimeStoreApp* browser = rig.app(kBrowser.name);
    TimeStoreWindow* report = rig.window(kEditor.name, QStringLiteral("Report"));
    auto category = std::make_shared<TimeStoreCategory>(rig.tracker->registry(), QStringLiteral("Client"));
    rig.tracker->updateTimeStoreCategory(*category, {browser->uuid(), report->uuid()});
    model.showNodes(TimeOutlineModel::Content::Category,
                    [category] { return category->children().value_or(TimeStoreNodeList()); });
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    QStringList rows = rowsOf(model);
    rows.sort();
    EXPECT_EQ(rows, QStringList({"Browser", "Browser/News", "Report"}));
    const QModelIndex reportRow = model.indexForNode(report);
    ASSERT_TRUE(reportRow.isValid());
    EXPECT_FALSE(reportRow.parent().isValid())
        << "a listed window without its application is a top-level row";
    EXPECT_TRUE(reportRow.data(TimeOutlineModel::IsWindowRole).toBool());
    EXPECT_FALSE(reportRow.data(TimeOutlineModel::FrozenRole).toBool());
    EXPECT_FALSE(reportRow.data(TimeOutlineModel::HasColorTagsRole).toBool()) << "no discs in a project view";

    rig.app(kEditor.name)->setBranched(true);
    EXPECT_TRUE(reportRow.data(TimeOutlineModel::FrozenRole).toBool());

    // A new window of a member application appears under it.
    rig.bringToFront(kBrowser, QStringLiteral("Mail"), 2);
    rig.wait(0.3);
    rows = rowsOf(model);
    EXPECT_TRUE(rows.contains("Browser/Mail"));
}

// The top-level rows of a model with their shown times.
QStringList timesOf(const QAbstractItemModel& model)
{
    QStringList rows;
    for (int r = 0; r < model.rowCount(); ++r)
        rows << model.index(r, TimeOutlineModel::ProgramColumn)
                        .data(TimeOutlineModel::SortNameRole)
                        .toString() +
                    QLatin1Char(' ') + model.index(r, TimeOutlineModel::TimeColumn).data().toString();
    return rows;
}

TEST_F(OutlineModelTest, RowsShownAgainAfterHoursHiddenShowTheRightTimesAndOrderAtOnce)
{
    fillStore(); // Editor 5 s, Browser 1 s and in front
    TimeOutlineSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(TimeOutlineModel::TimeColumn, Qt::DescendingOrder);
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_EQ(timesOf(sorted), QStringList({"Editor 00:00:05", "Browser 00:00:01"}));

    model.setRowsShown(false);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    rig.wait(2 * 3600.0);
    EXPECT_EQ(changed.count(), 0) << "hidden rows are neither drawn nor sorted on a tick";

    model.setRowsShown(true);
    EXPECT_EQ(timesOf(sorted), QStringList({"Browser 02:00:01", "Editor 00:00:05"}))
        << "shown again, the order and the times are right before the first paint";
    const QModelIndex browser = sorted.index(0, 0);
    EXPECT_EQ(sorted.index(0, TimeOutlineModel::TimeColumn, browser).data().toString(),
              QStringLiteral("02:00:01"))
        << "and so are the windows";
    QStringList announced;
    for (const QList<QVariant>& call : changed) {
        const QModelIndex first = call[0].toModelIndex();
        announced << (first.parent().isValid()
                          ? first.parent().data(TimeOutlineModel::SortNameRole).toString() + "/"
                          : QString()) +
                         first.data(TimeOutlineModel::SortNameRole).toString();
    }
    announced.sort();
    EXPECT_EQ(announced, QStringList({"Browser", "Browser/News"})) << "only what moved on, once";

    changed.clear();
    rig.wait(1.0);
    EXPECT_GT(changed.count(), 0) << "the ticks are announced again";
}

// The rows that come back are those of the nodes that changed while hidden:
// one that changed and then went is neither announced nor read.
TEST_F(OutlineModelTest, RowsThatChangedAndWentWhileHiddenAreNotAnnounced)
{
    fillStore(); // Browser in front
    TimeOutlineSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(TimeOutlineModel::ProgramColumn, Qt::AscendingOrder);
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setRowsShown(false);
    rig.wait(5.0);
    rig.bringToFront(kEditor, QStringLiteral("Report"));
    rig.wait(2.0);
    rig.tracker->removeUUIDs({rig.app(kBrowser.name)->uuid()});
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRowsShown(true);
    QStringList announced;
    for (const QList<QVariant>& call : changed)
        announced << call[0].toModelIndex().data(TimeOutlineModel::SortNameRole).toString();
    announced.sort();
    EXPECT_EQ(announced, QStringList({"Editor", "Report"}));
}

TEST_F(OutlineModelTest, ATimeOnlyChangeStillReordersNamesThatSortAlike)
{
    // "Report" and "report" sort alike ignoring case, and then by time.
    rig.bringToFront(kEditor, QStringLiteral("Report"));
    rig.wait(2.0);
    rig.bringToFront(kEditor, QStringLiteral("report"), 2);
    rig.wait(1.0);
    TimeOutlineSortModel sorted;
    sorted.setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    sorted.setSourceModel(&model);
    sorted.sort(TimeOutlineModel::ProgramColumn, Qt::AscendingOrder);
    const QModelIndex editor = sorted.mapFromSource(model.indexForNode(rig.app(kEditor.name)));
    const auto windows = [&] {
        return QStringList{sorted.index(0, 0, editor).data().toString(),
                           sorted.index(1, 0, editor).data().toString()};
    };
    ASSERT_EQ(windows(), QStringList({"report", "Report"}));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    rig.wait(3.0); // "report" passes "Report"
    ASSERT_GT(changed.count(), 0);
    for (const QList<QVariant>& call : changed)
        EXPECT_EQ(call[2].value<QList<int>>(), TimeOutlineModel::timeOnlyRoles()) << "the names stayed";
    EXPECT_EQ(windows(), QStringList({"Report", "report"}));
}

TEST(OutlineSortTest, NamesSortAsTheLanguageDoesIgnoringCaseThenByTimeAndTimesAsNumbers)
{
    EngineRig rig;
    TimeOutlineModel model(*rig.tracker, rig.tracker->changes());
    const std::vector<std::pair<QString, double>> apps = {
        {"beta", 10}, {"Alpha", 100 * 3600.0}, {"alpha", 99 * 3600.0}, {"Éclair", 5}, {"delta", 1}};
    for (const auto& [name, seconds] : apps)
        rig.tracker->addWindowWithName(name, seconds);
    TimeOutlineSortModel sorted;
    sorted.setLocale(QLocale(QLocale::French, QLocale::France));
    sorted.setSourceModel(&model);

    sorted.sort(TimeOutlineModel::ProgramColumn, Qt::AscendingOrder);
    EXPECT_EQ(rowsOf(sorted), QStringList({"alpha", "Alpha", "beta", "delta", "Éclair"}))
        << "case-insensitive, accents sorted by the language, equal names by time";

    sorted.sort(TimeOutlineModel::TimeColumn, Qt::DescendingOrder);
    EXPECT_EQ(rowsOf(sorted), QStringList({"Alpha", "alpha", "beta", "Éclair", "delta"}))
        << "100:00:00 is more than 99:00:00";
}

TEST_F(OutlineModelTest, RenamingInPlaceStartsFromTheShownNameAndTheRecordedNameClearsIt)
{
    fillStore();
    const QModelIndex editor = model.indexForNode(rig.app(kEditor.name));
    ASSERT_TRUE(editor.flags().testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(editor.siblingAtColumn(TimeOutlineModel::TimeColumn).flags().testFlag(Qt::ItemIsEditable));

    ASSERT_TRUE(model.setData(editor, QStringLiteral("Work")));
    EXPECT_EQ(editor.data(Qt::DisplayRole).toString(), QStringLiteral("Work – Editor"));
    EXPECT_EQ(editor.data(Qt::EditRole).toString(), QStringLiteral("Work"));
    EXPECT_EQ(editor.data(TimeOutlineModel::OriginalSuffixRole).toInt(), 4) << "grey from the en dash on";

    ASSERT_TRUE(model.setData(editor, QStringLiteral("Editor")));
    EXPECT_EQ(editor.data(Qt::DisplayRole).toString(), QStringLiteral("Editor"));
    EXPECT_EQ(editor.data(TimeOutlineModel::OriginalSuffixRole).toInt(), -1);
    EXPECT_FALSE(rig.app(kEditor.name)->renamedNameStorage().has_value());
}

} // namespace

// What a view of the model shows: each row's time cell as last announced.
class ShownTimes
{
public:
    explicit ShownTimes(const TimeOutlineModel& model) : m_model(model)
    {
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &m_context,
                         [this](const QModelIndex& first, const QModelIndex& last) {
                             for (int row = first.row(); row <= last.row(); ++row)
                                 note(first.sibling(row, TimeOutlineModel::TimeColumn));
                             ++m_announcements;
                         });
    }
    void noteAll()
    {
        for (const TimeStoreNode* node : m_shown.keys())
            note(m_model.indexForNode(node, TimeOutlineModel::TimeColumn));
    }
    void watch(const TimeStoreNode* node) { note(m_model.indexForNode(node, TimeOutlineModel::TimeColumn)); }
    double shownSeconds(const TimeStoreNode* node) const { return m_shown.value(node, -1.0); }
    int takeAnnouncements() { return std::exchange(m_announcements, 0); }

private:
    void note(const QModelIndex& index)
    {
        // The whole seconds the cell reads, as the clock text shows them.
        m_shown.insert(m_model.nodeForIndex(index),
                       std::floor(index.data(TimeOutlineModel::SecondsRole).toDouble()));
    }
    const TimeOutlineModel& m_model;
    QObject m_context;
    QHash<const TimeStoreNode*, double> m_shown;
    int m_announcements = 0;
};

TEST_F(OutlineModelTest, CountingTimesAreShownTogetherOnceASecondAndNeverASecondLate)
{
    // Editor's row and its Inbox row cross whole seconds on different ticks:
    // Editor is 0.3 s ahead of a whole second.
    rig.bringToFront(kEditor, QStringLiteral("Report"));
    rig.wait(2.3);
    rig.bringToFront(kEditor, QStringLiteral("Inbox"), 2);
    rig.wait(0.2);
    const TimeStoreNode* editor = rig.app(kEditor.name);
    const TimeStoreNode* inbox = rig.window(kEditor.name, QStringLiteral("Inbox"));
    ShownTimes screen(model);
    screen.watch(editor);
    screen.watch(inbox);

    int ticksDrawing = 0;
    for (int tick = 0; tick < 50; ++tick) {
        rig.wait(0.1);
        if (screen.takeAnnouncements() > 0)
            ++ticksDrawing;
        for (const TimeStoreNode* node : {editor, inbox}) {
            const double actual = std::floor(node->activeTime());
            EXPECT_LE(screen.shownSeconds(node), actual) << "tick " << tick;
            EXPECT_GE(screen.shownSeconds(node), actual - 1.0)
                << "tick " << tick << ": at most a second late";
        }
    }
    EXPECT_LE(ticksDrawing, 6) << "five seconds counted on are drawn on about five ticks, both rows on each";
    EXPECT_GE(ticksDrawing, 4);

    // Paused just after a row crossed a second: no tick comes, and still the
    // time is shown shortly after the second is over.
    const auto late = [&] {
        return std::floor(editor->activeTime()) != screen.shownSeconds(editor) ||
               std::floor(inbox->activeTime()) != screen.shownSeconds(inbox);
    };
    for (int tick = 0; tick < 20 && !late(); ++tick)
        rig.wait(0.1);
    ASSERT_TRUE(late()) << "a row that crossed a second mid-second waits";
    rig.controller->runControl().stopTimer();
    rig.wait(1.2);
    EXPECT_EQ(screen.shownSeconds(editor), std::floor(editor->activeTime()))
        << "the pause leaves no time behind";
    EXPECT_EQ(screen.shownSeconds(inbox), std::floor(inbox->activeTime()));
}

TEST_F(OutlineModelTest, ANameAndANewRowAreShownAtOnceMidSecond)
{
    fillStore();
    // Into the middle of a second that has had its first tick.
    rig.wait(0.45);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);

    PlistDictionary mail;
    mail.insert(QStringLiteral("Name"), PlistValue(QStringLiteral("Mail")));
    rig.window(kEditor.name, QStringLiteral("Inbox"))->setRenamedNameFormatted(mail);
    ASSERT_EQ(changed.count(), 1) << "the new name, without waiting for the next second";
    EXPECT_TRUE(changed.first()[2].value<QList<int>>().isEmpty()) << "the whole row";

    rig.bringToFront(kTerminal, QStringLiteral("shell"));
    rig.wait(0.1);
    EXPECT_EQ(inserted.count(), 2) << "the new application and its window";
}

TEST_F(OutlineModelTest, NamesSortIgnoringCaseInEveryLocale)
{
    // Most application names on Linux are lower case; they sort among the others.
    int process = 500;
    for (const char* name : {"XTerm", "firefox-esr", "Corvale", "libreoffice-writer"}) {
        rig.bringToFront(ActiveApplication{QString::fromLatin1(name), QString(), ++process},
                         QStringLiteral("Window"));
        rig.wait(0.2);
    }
    const QStringList expected{"Corvale", "firefox-esr", "libreoffice-writer", "XTerm"};
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates)}) {
        TimeOutlineSortModel sorted;
        sorted.setLocale(locale);
        sorted.setSourceModel(&model);
        sorted.sort(TimeOutlineModel::ProgramColumn, Qt::AscendingOrder);
        QStringList names;
        for (int row = 0; row < sorted.rowCount(); ++row)
            names << sorted.index(row, 0).data(TimeOutlineModel::SortNameRole).toString();
        EXPECT_EQ(names.join(u", ").toStdString(), expected.join(u", ").toStdString())
            << qPrintable(locale.name());
    }
}

TEST_F(OutlineModelTest, ATimerIsListedOnceItHoldsTime)
{
    // At the start nothing was in front: "Desktop" exists with no time.
    fillStore();
    rig.bringToFront(kEditor, QStringLiteral("Glimpse"), 3);
    rig.wait(0.0); // in front for no time at all
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(1.0);
    ASSERT_NE(rig.app(QStringLiteral("Desktop")), nullptr);
    ASSERT_NE(rig.window(kEditor.name, QStringLiteral("Glimpse")), nullptr);
    TimeOutlineSortModel sorted;
    sorted.setSourceModel(&model);
    sorted.sort(TimeOutlineModel::ProgramColumn, Qt::AscendingOrder);
    QAbstractItemModelTester tester(&sorted, QAbstractItemModelTester::FailureReportingMode::Fatal);
    EXPECT_EQ(rowsOf(sorted),
              QStringList({"Browser", "Browser/News", "Editor", "Editor/Inbox", "Editor/Report"}));

    // Time booked, the row comes.
    rig.bringToFront(kEditor, QStringLiteral("Glimpse"), 3);
    rig.wait(1.0);
    EXPECT_TRUE(rowsOf(sorted).contains("Editor/Glimpse"));

    // An application whose every window is empty has no rows to open.
    const ActiveApplication viewerApp{QStringLiteral("Viewer"), QStringLiteral("/usr/bin/viewer"), 300};
    rig.bringToFront(viewerApp, QStringLiteral("Picture"));
    rig.wait(0.0);
    rig.bringToFront(viewerApp, QStringLiteral("(3)"), 2); // no document: the time is its own
    rig.wait(1.0);
    TimeStoreApp* viewer = rig.app(viewerApp.name);
    ASSERT_NE(viewer, nullptr);
    ASSERT_NE(viewer->windowFiledUnderName(QStringLiteral("Picture")), nullptr);
    const QModelIndex row = sorted.mapFromSource(model.indexForNode(viewer));
    ASSERT_TRUE(row.isValid());
    EXPECT_FALSE(sorted.hasChildren(row));
}
