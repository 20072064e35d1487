// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The main window as a user drives it with mouse and keyboard: the freeze
// strip, Escape, Alt-click on the project list, delete and its question, copy
// with every format read back, search, cutoff, the sum label, the split view,
// the tool tip of "Clear Timers" and the switch to the History page.

#include "Classes/TimeStoreWindow.h"
#include "history/HistoryStore.h"
#include "mainwindow/CVConstrainedSplitView.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVSearchField.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/HistoryViewController.h"
#include "mainwindow/ItemMimeData.h"
#include "mainwindow/KeyboardShortcutsDialog.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/OutlineColumnFit.h"
#include "mainwindow/SumOfTimesLabel.h"
#include "mainwindow/WidgetDocumentUI.h"
#include "mainwindow/WindowPlacement.h"
#include "plist/SettingsKeys.h"
#include "projects/CVProjectController.h"
#include "projects/ProjectsFile.h"
#include "resources/Translations.h"
#include "shell/CVApplicationDelegate.h"
#include "window_test_support.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class MainWindowTest : public ::testing::Test
{
protected:
    MainWindowTest()
    {
        CorvaleDocument& document = rig.open();
        // The projects in memory only.
        ProjectControllerServices services{rig.defaults, document.registry(), document.notifications(),
                                           QString()};
        controller = std::make_unique<MainWindowController>(
            MainWindowServices{document.tracker(), document.controller(), document.database(),
                               document.appDelegate()},
            window, services);
        controller->connectWindow();
        document.finishLaunching();
        rig.clock.runPending();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        recordWriterAndViewer(rig);
    }
    ~MainWindowTest() override { controller.reset(); }

    TimeTracker& tracker() { return rig.document->tracker(); }
    CVOutlineDisplayView& outline() { return window.outline(); }
    TimeStoreApp* app(const QString& name) { return tracker().applicationNamed(name); }
    TimeStoreWindow* windowNode(const QString& appName, const QString& name)
    {
        return app(appName)->windowFiledUnderName(name);
    }
    // The row of a node in the view (its parents opened).
    QModelIndex rowOf(const TimeStoreNode* node)
    {
        const QModelIndex index =
            controller->sortedModel().mapFromSource(controller->model().indexForNode(node));
        if (index.parent().isValid())
            outline().expand(index.parent());
        return index;
    }
    // As a click would: the outline takes the keyboard (the window's keys
    // then act on its rows, not on the project list's).
    void select(std::initializer_list<const TimeStoreNode*> nodes)
    {
        outline().setFocus();
        outline().clearSelection();
        for (const TimeStoreNode* node : nodes)
            outline().selectionModel()->select(rowOf(node),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QPoint centreOf(const QRect& rect) { return rect.center(); }

    DocumentRig rig;
    CVWindow window;
    std::unique_ptr<MainWindowController> controller;
};

TEST_F(MainWindowTest, TheFreezeStripFreezesWithoutSelectingAndOpensTheFrozenNameForEditing)
{
    TimeStoreWindow* report = windowNode(kWriter.name, QStringLiteral("Report"));
    const QModelIndex row = rowOf(report);
    const QRect strip = outline().freezeStripForIndex(row);
    ASSERT_FALSE(strip.isEmpty());

    QTest::mousePress(outline().viewport(), Qt::LeftButton, {}, centreOf(strip));
    EXPECT_FALSE(outline().selectionModel()->hasSelection()) << "the press in the strip selects nothing";
    QTest::mouseRelease(outline().viewport(), Qt::LeftButton, {}, centreOf(strip));

    EXPECT_TRUE(report->branched());
    EXPECT_NE(windowNode(kWriter.name, QStringLiteral("Report")), report) << "a fresh Report counts on";
    EXPECT_TRUE(outline().isEditing());
    EXPECT_EQ(
        controller->model().nodeForIndex(controller->sortedModel().mapToSource(outline().currentIndex())),
        report)
        << "the frozen row's name is being edited";

    // The name typed is taken, and neither view hears of the other's editor.
    static QStringList* warnings = nullptr;
    QStringList said;
    warnings = &said;
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { *warnings << message; });
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Draft"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits at the next turn of the loop
    qInstallMessageHandler(previous);
    EXPECT_EQ(report->renamedName(), QStringLiteral("Draft"));
    EXPECT_TRUE(said.isEmpty()) << qPrintable(said.join(u'\n'));

    // The frozen row's strip does nothing more; a click elsewhere on a row selects it.
    const QRect frozenStrip = outline().freezeStripForIndex(rowOf(report));
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, centreOf(frozenStrip));
    EXPECT_TRUE(report->branched());
    const QRect name = outline().visualRect(rowOf(app(kViewer.name)));
    QTest::mouseClick(outline().viewport(), Qt::LeftButton, {}, name.topLeft() + QPoint(40, 4));
    EXPECT_TRUE(outline().selectionModel()->isRowSelected(rowOf(app(kViewer.name)).row(), {}));
}

TEST_F(MainWindowTest, EscapeClearsTheSelectionAndAbortsAnEditKeepingTheOldName)
{
    select({app(kWriter.name)});
    outline().setFocus();
    QTest::keyClick(&outline(), Qt::Key_Escape);
    EXPECT_FALSE(outline().selectionModel()->hasSelection());

    outline().setCurrentIndex(rowOf(app(kViewer.name)));
    window.actions().rename->trigger(); // F2
    ASSERT_TRUE(outline().isEditing());
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), kViewer.name);
    QTest::keyClicks(editor, QStringLiteral("Gallery"));
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_FALSE(outline().isEditing());
    EXPECT_EQ(app(kViewer.name)->renamedName(), kViewer.name);
}

TEST_F(MainWindowTest, AltClickOnTheProjectListOpensOrClosesEveryRowOfTheOutline)
{
    outline().collapseAll();
    CVOutlineDisplayView& projects = window.projectList();
    const QPoint allTimers = projects.visualRect(projects.model()->index(0, 0)).center();
    const auto expandedRows = [&] {
        int open = 0;
        for (int r = 0; r < outline().model()->rowCount(); ++r)
            open += outline().isExpanded(outline().model()->index(r, 0)) ? 1 : 0;
        return open;
    };
    QTest::mouseClick(projects.viewport(), Qt::LeftButton, Qt::AltModifier, allTimers);
    EXPECT_EQ(expandedRows(), outline().model()->rowCount());
    QTest::mouseClick(projects.viewport(), Qt::LeftButton, Qt::AltModifier, allTimers);
    EXPECT_EQ(expandedRows(), 0);
}

TEST_F(MainWindowTest, DeleteAsksInAllTimersWithKeepAsTheAnswerThatChangesNothing)
{
    TimeStoreApp* viewer = app(kViewer.name);
    const QByteArray viewerUuid = viewer->uuid();
    select({viewer});
    rig.ui.confirmationAnswers = {false};
    window.actions().deleteRows->trigger();
    ASSERT_EQ(rig.ui.confirmations.size(), 1u);
    const Confirmation& asked = rig.ui.confirmations.front();
    EXPECT_EQ(asked.title, QStringLiteral("Delete selected times"));
    EXPECT_EQ(asked.safeButton, QStringLiteral("Keep"));
    EXPECT_EQ(asked.destructiveButton, QStringLiteral("Delete"));
    EXPECT_NE(app(kViewer.name), nullptr) << "Keep leaves the store as it was";

    rig.ui.confirmationAnswers = {true};
    window.actions().deleteRows->trigger();
    EXPECT_EQ(app(kViewer.name), nullptr);

    select({windowNode(kWriter.name, QStringLiteral("Letter"))});
    window.actions().forceDeleteRows->trigger(); // Shift+Delete
    EXPECT_EQ(rig.ui.confirmations.size(), 2u) << "no question for Shift+Delete";
    EXPECT_EQ(windowNode(kWriter.name, QStringLiteral("Letter")), nullptr);
    EXPECT_EQ(controller->model().rowCount(), 1);
}

TEST_F(MainWindowTest, DeleteInAProjectTakesTheRowsOutOfTheProjectOnly)
{
    TimeStoreApp* viewer = app(kViewer.name);
    controller->projectController().addNewProjectWithItems(std::vector<QByteArray>{viewer->uuid()},
                                                           CVProjectController::kNotFound);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); // the new project's name editor, if any
    ASSERT_EQ(controller->selectedRow(), 1);
    ASSERT_EQ(controller->model().content(), TimeOutlineModel::Content::Category);
    ASSERT_EQ(controller->model().rowCount(), 1);
    select({viewer});
    window.actions().deleteRows->trigger();
    EXPECT_TRUE(rig.ui.confirmations.empty());
    EXPECT_EQ(controller->model().rowCount(), 0);
    EXPECT_NE(app(kViewer.name), nullptr) << "the timer stays in the store";
}

// The cells of the HTML table, read by Qt's HTML importer.
QList<QStringList> htmlTableRows(const QByteArray& html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    QList<QStringList> rows;
    QTextCursor cursor(&document);
    while (!cursor.atEnd()) {
        if (QTextTable* table = cursor.currentTable()) {
            for (int r = 0; r < table->rows(); ++r) {
                QStringList cells;
                for (int c = 0; c < table->columns(); ++c) {
                    const QTextTableCell cell = table->cellAt(r, c);
                    QTextCursor from = cell.firstCursorPosition();
                    from.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
                    cells << from.selectedText();
                }
                rows << cells;
            }
            break;
        }
        cursor.movePosition(QTextCursor::NextBlock);
    }
    return rows;
}

TEST_F(MainWindowTest, CopyPutsOneItemWhoseFormatsAreRenderedOnlyWhenAsked)
{
    TimeStoreApp* writer = app(kWriter.name);
    writer->setRenamedNameFormatted(
        PlistDictionary::fromEntries({{TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Work"))}}));
    select({writer, windowNode(kViewer.name, QStringLiteral("Photo"))});
    outline().setFocus();
    window.actions().copy->trigger(); // Ctrl+C

    const auto* data = qobject_cast<const ItemMimeData*>(QGuiApplication::clipboard()->mimeData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->renderCount(), 0) << "nothing is rendered before a receiver asks";
    EXPECT_EQ(data->formats(), QStringList({"application/x-corvale-item", "text/html",
                                            "text/tab-separated-values", "text/rtf", "text/plain"}));
    const std::optional<std::vector<QByteArray>> uuids =
        PasteboardPayloads::decodeItems(data->data(QStringLiteral("application/x-corvale-item")));
    ASSERT_TRUE(uuids);
    EXPECT_EQ(uuids->size(), 2u);

    const QList<QStringList> table = htmlTableRows(data->data(QStringLiteral("text/html")));
    ASSERT_GE(table.size(), 4);
    EXPECT_EQ(table[0], QStringList({"Application", "Window", "Original Name", "Time"}));
    QStringList firstColumn;
    for (const QStringList& row : table)
        firstColumn << row.value(0) + "|" + row.value(1) + "|" + row.value(2);
    EXPECT_TRUE(firstColumn.contains("Writer||Work")) << firstColumn.join(", ").toStdString();
    EXPECT_TRUE(firstColumn.contains("Writer|Report|Report"));
    EXPECT_TRUE(firstColumn.contains("Photo||Photo")) << "a window without its application is its own entry";

    const QString plain = data->text();
    EXPECT_TRUE(plain.contains(QStringLiteral("Work, 00:00:05 - Writer\n"))) << plain.toStdString();
    EXPECT_TRUE(plain.contains(QStringLiteral("Photo, 00:00:01\n")));
    const QString tabs = QString::fromUtf8(data->data(QStringLiteral("text/tab-separated-values")));
    EXPECT_TRUE(tabs.contains(QStringLiteral("Writer\t\tWork\t00:00:05\n"))) << tabs.toStdString();
    EXPECT_TRUE(tabs.contains(QStringLiteral("Writer\tLetter\tLetter\t00:00:03\n")));

    // RTF, read back by unrtf.
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text")});
    ASSERT_TRUE(unrtf.waitForStarted()) << "unrtf is installed by scripts/setup";
    unrtf.write(data->data(QStringLiteral("text/rtf")));
    unrtf.closeWriteChannel();
    ASSERT_TRUE(unrtf.waitForFinished());
    const QString rtfText = QString::fromUtf8(unrtf.readAllStandardOutput());
    for (const char* expected : {"Original Name", "Work", "Report", "Letter", "Photo", "00:00:05"})
        EXPECT_TRUE(rtfText.contains(QLatin1String(expected))) << expected << " in " << rtfText.toStdString();
    EXPECT_GE(data->renderCount(), 4);
}

TEST_F(MainWindowTest, SearchNarrowsAndOpensTheOutlineAndEscapeHandsTheKeyboardToIt)
{
    CVSearchField& search = window.searchField();
    search.setFocus();
    ASSERT_EQ(controller->selectedRow(), 0);
    QTest::keyClicks(&search, QStringLiteral("lett"));
    ASSERT_EQ(search.text(), QStringLiteral("lett"));
    EXPECT_EQ(controller->model().content(), TimeOutlineModel::Content::FilteredApplications);
    ASSERT_EQ(outline().model()->rowCount(), 1);
    const QModelIndex writer = outline().model()->index(0, 0);
    EXPECT_TRUE(outline().isExpanded(writer));
    EXPECT_EQ(outline().model()->rowCount(writer), 1);
    EXPECT_EQ(window.sumLabel().sumIconName(), QStringLiteral("sidebar-time-found"));
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("00:00:03"));

    QTest::keyClick(&search, Qt::Key_Escape);
    EXPECT_TRUE(outline().hasFocus());
    EXPECT_EQ(search.text(), QStringLiteral("lett")) << "the search text stays";

    search.clear();
    EXPECT_EQ(controller->model().content(), TimeOutlineModel::Content::AllApplications);
    EXPECT_EQ(outline().model()->rowCount(), 2);
    EXPECT_EQ(window.sumLabel().sumIconName(), QStringLiteral("sidebar-time-total"));
}

TEST_F(MainWindowTest, TheCutoffHidesShorterTimersAndShowsItsClockText)
{
    app(kViewer.name)->addTimeInterval(100.0); // Viewer 101 s, Writer 5 s
    window.cutoffSlider().setValue(1);
    EXPECT_EQ(window.cutoffValueDisplay().text(), QStringLiteral("00:01:00"));
    ASSERT_EQ(outline().model()->rowCount(), 1);
    EXPECT_EQ(outline().model()->index(0, 0).data(TimeOutlineModel::SortNameRole).toString(), kViewer.name);
    window.cutoffSlider().setValue(0);
    EXPECT_EQ(outline().model()->rowCount(), 2);
}

TEST_F(MainWindowTest, TheSumFollowsTheSelectionAndAClickOnItClearsTheSelection)
{
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("00:00:06"));
    select({app(kWriter.name), windowNode(kWriter.name, QStringLiteral("Report"))});
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("00:00:05")) << "the application counts once";
    EXPECT_EQ(window.sumLabel().sumIconName(), QStringLiteral("sidebar-time-selection"));
    QTest::mouseClick(&window.sumLabel(), Qt::LeftButton);
    EXPECT_FALSE(outline().selectionModel()->hasSelection());
    EXPECT_EQ(window.sumLabel().sumIconName(), QStringLiteral("sidebar-time-total"));
}

TEST_F(MainWindowTest, ACountingSecondRedrawsTheTimeCellsAloneAndLaysNothingOut)
{
    // What the window does for a second of counting: the paints of the
    // outline and the layouts asked for anywhere in the application.
    struct Recorder : QObject
    {
        QWidget* viewport = nullptr;
        QRegion painted;
        int layouts = 0;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::LayoutRequest)
                ++layouts;
            if (watched == viewport && event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } recorder;
    recorder.viewport = outline().viewport();
    outline().expandAll();
    rig.controller().runControl().startTimer(); // Viewer / Photo in front
    rig.clock.advance(1.0);
    // Until the layouts of the start have run: each nested layout asks its
    // parent's at the next turn of the loop.
    qApp->installEventFilter(&recorder);
    for (int turn = 0; turn < 10; ++turn) {
        recorder.layouts = 0;
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        if (recorder.layouts == 0)
            break;
    }
    recorder.painted = QRegion();
    const QString sumBefore = window.sumLabel().sumText();

    rig.clock.advance(1.0);
    QApplication::processEvents();
    qApp->removeEventFilter(&recorder);

    EXPECT_NE(window.sumLabel().sumText(), sumBefore);
    EXPECT_EQ(recorder.layouts, 0) << "the new sum text takes the room the old one had";
    ASSERT_FALSE(recorder.painted.isEmpty()) << "the counting rows show their new time";
    const int timeColumn = outline().columnViewportPosition(TimeOutlineModel::TimeColumn);
    EXPECT_GE(recorder.painted.boundingRect().left(), timeColumn) << "the name cells stay as they are";
}

TEST_F(MainWindowTest, TheSumCountsOnWithTheRowsAndAnotherSelectionShowsItsSumAtOnce)
{
    const auto shownSeconds = [&] {
        const QTime time =
            QTime::fromString(window.sumLabel().sumText().right(8), QStringLiteral("hh:mm:ss"));
        return double(QTime(0, 0).secsTo(time));
    };
    const auto actualSeconds = [&] {
        return std::floor(controller->sumOfTimes().sumForAllObjects(SumOfTimes::UseSelection).seconds);
    };
    outline().expandAll();
    // The sum is 0.35 s past a whole second when the clock is 0.65 past one:
    // it crosses seconds a third of a second after the clock does.
    rig.controller().runControl().startTimer(); // Viewer / Photo in front
    rig.clock.advance(0.35);
    rig.controller().runControl().stopTimer();
    rig.clock.advance(0.3);
    rig.controller().runControl().startTimer();
    rig.clock.advance(1.0);
    QSignalSpy rows(&controller->model(), &QAbstractItemModel::dataChanged);
    int sumTicks = 0;
    for (int tick = 0; tick < 40; ++tick) {
        rows.clear();
        const QString before = window.sumLabel().sumText();
        rig.clock.advance(0.1);
        if (window.sumLabel().sumText() == before)
            continue;
        ++sumTicks;
        EXPECT_GT(rows.count(), 0) << "tick " << tick << ": the sum moves on with the rows' times";
        EXPECT_GE(shownSeconds(), actualSeconds() - 1.0) << "tick " << tick << ": at most a second late";
    }
    EXPECT_GE(sumTicks, 3);
    EXPECT_LE(sumTicks, 5);

    // Into a second whose first tick has been: another selection is summed at once.
    rig.clock.advance(0.35);
    select({app(kWriter.name)});
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("00:00:05"));
    select({app(kViewer.name)});
    EXPECT_EQ(shownSeconds(), actualSeconds());
}

TEST_F(MainWindowTest, AClosedWindowsSumWaitsAndIsRightTheMomentTheWindowShows)
{
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("00:00:06"));
    controller->setWindowShown(false);
    rig.controller().runControl().startTimer();
    rig.clock.advance(3600.0);
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("00:00:06")) << "nobody sees it";
    controller->setWindowShown(true);
    EXPECT_EQ(window.sumLabel().sumText(), QStringLiteral("01:00:06"));
}

TEST_F(MainWindowTest, TheClearButtonsToolTipFollowsTheLastReset)
{
    tracker().setLastResetDate(QDateTime(QDate(2026, 3, 4), QTime(9, 30)));
    const QString tip = window.actions().clearTimers->toolTip();
    EXPECT_TRUE(tip.contains(tracker().lastResetDateText())) << tip.toStdString();
    EXPECT_TRUE(tip.contains(QStringLiteral("2026")));
    EXPECT_FALSE(tip.contains(QStringLiteral("Database file"))) << "the button says what it does";
}

TEST_F(MainWindowTest, OnlyTheOutlinePaneGrowsAndNeitherPaneGetsNarrowerThan165)
{
    for (const auto& [proposed, width, expected] :
         std::vector<std::tuple<int, int, int>>{{100, 600, 165}, {500, 600, 435}, {300, 600, 300}})
        EXPECT_EQ(CVConstrainedSplitView::constrainSplitPosition(proposed, width), expected);

    CVConstrainedSplitView& split = window.splitView();
    window.resize(800, 500);
    QApplication::processEvents();
    split.moveDividerTo(50);
    EXPECT_EQ(split.sizes().first(), 165);
    const int left = split.sizes().first();
    window.resize(1000, 500);
    QApplication::processEvents();
    EXPECT_EQ(split.sizes().first(), left);
}

TEST_F(MainWindowTest, EveryControlTabReachesHasANameAndARoleAndTabGoesRoundInOrder)
{
    // Every control the keyboard reaches tells a screen reader what it is.
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisible() || !(widget->focusPolicy() & Qt::TabFocus))
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        const QString described =
            widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
        if (!accessible || accessible->text(QAccessible::Name).isEmpty())
            unnamed << described;
        else if (accessible->role() == QAccessible::Client || accessible->role() == QAccessible::NoRole)
            unnamed << described + QStringLiteral(" (no role)");
    }
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();

    // Tab from the toolbar round the window and back, Shift+Tab the other way.
    const QStringList expected{QStringLiteral("startPauseButton"), QStringLiteral("clearTimersButton"),
                               QStringLiteral("searchField"),      QStringLiteral("pageTabs"),
                               QStringLiteral("projectList"),      QStringLiteral("New Timer Set"),
                               QStringLiteral("Delete Timer Set"), QStringLiteral("mainOutline"),
                               QStringLiteral("sumOfTimes"),       QStringLiteral("cutoff")};
    const auto focusName = [] {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QString();
        return focus->objectName().isEmpty() ? focus->accessibleName() : focus->objectName();
    };
    window.findChild<QWidget*>(expected.first())->setFocus(Qt::TabFocusReason);
    QStringList visited{focusName()};
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << focusName();
    }
    EXPECT_EQ(visited, expected + QStringList{expected.first()});
    QStringList back;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        back.prepend(focusName());
    }
    EXPECT_EQ(back, expected);
}

TEST_F(MainWindowTest, TheSumIsAButtonTheKeysPressAndCopyAndItIsRenamedAtMostOnceAMinute)
{
    SumOfTimesLabel& sum = window.sumLabel();
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&sum);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_EQ(accessible->childCount(), 0) << "one control, no label inside renamed every second";
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Sum of times: total less than a minute"));

    // Space sums the whole view again, Ctrl+C copies the sum in words.
    select({app(kWriter.name)});
    sum.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&sum, Qt::Key_Space);
    EXPECT_FALSE(outline().selectionModel()->hasSelection());
    QApplication::clipboard()->clear();
    QTest::keyClick(&sum, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), controller->sumOfTimes().summaryTimeText(true));

    // Counting two and a half minutes renames it twice, as its minutes move on.
    rig.controller().runControl().startTimer();
    QStringList names{accessible->text(QAccessible::Name)};
    for (int tick = 0; tick < 1500; ++tick) {
        rig.clock.advance(0.1);
        if (accessible->text(QAccessible::Name) != names.last())
            names << accessible->text(QAccessible::Name);
    }
    EXPECT_EQ(names, (QStringList{QStringLiteral("Sum of times: total less than a minute"),
                                  QStringLiteral("Sum of times: total 1 minute"),
                                  QStringLiteral("Sum of times: total 2 minutes")}));
}

TEST_F(MainWindowTest, AnOutlineRowSpeaksItsNameTimeAndLevel)
{
    app(kViewer.name)->addTimeInterval(3725.0); // Viewer 1 h 2 min, Photo 1 s
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&outline());
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->tableInterface(), nullptr);
    const QModelIndex viewer = rowOf(app(kViewer.name));
    const QModelIndex photo = rowOf(windowNode(kViewer.name, QStringLiteral("Photo")));
    outline().collapseAll();

    // The cell a row's announcements name: the row's own, also below an
    // opened row and with the outline scrolled (the desktop test hears them).
    const auto cell = [&](const QModelIndex& index, int column) {
        return view->child(outline().accessibleChildOfIndex(index.siblingAtColumn(column)));
    };
    ASSERT_NE(cell(viewer, 0), nullptr);
    EXPECT_EQ(cell(viewer, 0)->text(QAccessible::Name), QStringLiteral("Viewer, 1 hour, 2 minutes"));
    EXPECT_EQ(cell(viewer, 0)->text(QAccessible::Description), QStringLiteral("Application with 1 window"));
    EXPECT_EQ(cell(viewer, 1)->text(QAccessible::Name), QStringLiteral("1 hour, 2 minutes"));
    EXPECT_EQ(cell(viewer, 1)->text(QAccessible::Description), QStringLiteral("Time of Viewer"));

    outline().expandAll();
    const QModelIndex writer = rowOf(app(kWriter.name));
    ASSERT_NE(cell(photo, 0), nullptr);
    EXPECT_EQ(cell(photo, 0)->text(QAccessible::Name), QStringLiteral("Photo, less than a minute"));
    EXPECT_EQ(cell(photo, 0)->text(QAccessible::Description), QStringLiteral("Window of Viewer"));
    EXPECT_EQ(cell(writer, 0)->text(QAccessible::Name), QStringLiteral("Writer, less than a minute"));
    EXPECT_TRUE(cell(writer, 0)->state().expanded);
    window.resize(window.width(), 200);
    outline().scrollToBottom();
    QApplication::processEvents();
    const QModelIndex letter = rowOf(windowNode(kWriter.name, QStringLiteral("Letter")));
    ASSERT_NE(cell(letter, 0), nullptr);
    EXPECT_EQ(cell(letter, 0)->text(QAccessible::Name), QStringLiteral("Letter, less than a minute"));
    outline().collapse(writer);
    EXPECT_EQ(outline().accessibleChildOfIndex(letter), -1) << "a hidden row has no cell";
}

TEST_F(MainWindowTest, TheCutoffSaysItsValueInWords)
{
    QSlider& cutoff = window.cutoffSlider();
    EXPECT_EQ(cutoff.accessibleDescription(), QStringLiteral("Every program is shown"));
    cutoff.setValue(90);
    EXPECT_EQ(cutoff.accessibleDescription(),
              QStringLiteral("Programs with less time than 1 hour, 30 minutes are hidden"));
    QAccessibleInterface* value = QAccessible::queryAccessibleInterface(&window.cutoffValueDisplay());
    EXPECT_EQ(value->text(QAccessible::Name), QStringLiteral("1 hour, 30 minutes"));
}

TEST(WidgetDocumentUITest, QuestionsAreModalToTheWindowWithTheSafeAnswerAsDefaultAndEscape)
{
    QWidget window;
    window.show();
    WidgetDocumentUI ui(&window);
    std::optional<bool> answer;
    QMessageBox* shown = nullptr;
    ui.confirm(Confirmation{"Delete selected times", "Sure?", "Keep", "Delete"},
               [&](bool yes) { answer = yes; });
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible())
            shown = box;
    }
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->windowModality(), Qt::WindowModal);
    EXPECT_EQ(shown->defaultButton()->text(), QStringLiteral("Keep"));
    QTest::keyClick(shown, Qt::Key_Escape);
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer);
}

} // namespace

namespace {

double luminance(const QColor& c)
{
    return 0.2126 * c.redF() + 0.7152 * c.greenF() + 0.0722 * c.blueF();
}

} // namespace

TEST_F(MainWindowTest, TheWindowFollowsTheLightAndTheDarkPalette)
{
    // Screenshots for a person to look at, when asked for.
    const QString folder = qEnvironmentVariable("CORVALE_SCREENSHOT_DIR");
    TimeStoreApp* writer = app(kWriter.name);
    writer->setRenamedNameFormatted(
        PlistDictionary::fromEntries({{TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Work"))}}));
    tracker().branchNode(windowNode(kWriter.name, QStringLiteral("Letter")));
    outline().expandToDepth(0);
    // The mouse over Report: its row shows the freeze action.
    const QModelIndex hovered = rowOf(windowNode(kWriter.name, QStringLiteral("Report")));
    QTest::mouseMove(outline().viewport(), outline().visualRect(hovered).center());
    EXPECT_TRUE(outline().isHighlightedRow(hovered));
    const QPalette light = QApplication::palette();
    for (const auto& [name, palette] : {std::pair{"light", light}, std::pair{"dark", darkPalette()}}) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        if (!folder.isEmpty())
            shot.save(folder + QStringLiteral("/window-%1.png").arg(QLatin1String(name)));
        // The window icon of a window row is drawn in the palette's text colour.
        const QModelIndex report = rowOf(windowNode(kWriter.name, QStringLiteral("Report")));
        const QRect cell = outline().visualRect(report);
        const QPoint iconEdge =
            outline().viewport()->mapTo(&window, cell.topLeft() + QPoint(3, cell.height() / 2));
        const QColor base = palette.color(QPalette::Base);
        double strongest = 0.0;
        for (int dx = 0; dx < 16; ++dx)
            strongest = std::max(
                strongest, std::abs(luminance(shot.pixelColor(iconEdge + QPoint(dx, 0))) - luminance(base)));
        EXPECT_GT(strongest, 0.4) << name << ": the window icon stands out from the background";
    }
    QApplication::setPalette(light);
}

TEST_F(MainWindowTest, CtrlEExportsTheShownTimersToTheChosenFile)
{
    const QString path = rig.dir.filePath(QStringLiteral("times.csv"));
    rig.ui.savePanelAnswers = {path};
    window.actions().exportCsv->trigger();
    rig.document->database().waitForPendingWrite();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the save panel's file was written";
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 2);
    EXPECT_EQ(bytes.left(2), QByteArray("\xFF\xFE", 2)) << "UTF-16 with its byte-order mark";
    EXPECT_TRUE(
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2)
            .contains(kWriter.name));
}

TEST_F(MainWindowTest, QuittingWhileTheTimerCountsAsksAndRemainOpenKeepsItCounting)
{
    int asked = 0;
    controller->setQuitQuestion([&] {
        ++asked;
        return false; // "Remain Open"
    });
    QSignalSpy quits(controller.get(), &MainWindowController::quitConfirmed);
    window.actions().quit->trigger();
    EXPECT_EQ(asked, 0) << "a paused timer quits without asking";
    EXPECT_EQ(quits.count(), 1);

    rig.controller().runControl().startTimer();
    window.actions().quit->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(quits.count(), 1) << "Remain Open";
    EXPECT_TRUE(rig.controller().runControl().isRunning());
    EXPECT_TRUE(window.isVisible());

    // The close box only hides the window: the application and its timer go on.
    window.close();
    EXPECT_EQ(asked, 1) << "closing the window is no quit";
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(rig.controller().runControl().isRunning());
}

TEST_F(MainWindowTest, CopyingAllTimersFromTheProjectListRendersEveryTopLevelNode)
{
    CVOutlineDisplayView& projects = window.projectList();
    projects.setFocus();
    window.actions().copy->trigger();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->hasFormat(QStringLiteral("application/x-corvale-project")));
    const QString plain = data->text();
    EXPECT_TRUE(plain.contains(QStringLiteral("Writer, ")) && plain.contains(QStringLiteral("Viewer, ")))
        << plain.toStdString();

    // A drag of the row carries the same.
    std::unique_ptr<QMimeData> dragged(projects.model()->mimeData({projects.model()->index(0, 0)}));
    ASSERT_NE(dragged, nullptr);
    EXPECT_EQ(dragged->text(), plain);
}

TEST_F(MainWindowTest, TheWindowLeavesNoObserverBehindWhenItGoes)
{
    window.searchField().setText(QStringLiteral("Re")); // observe a search view too
    controller.reset();
    EXPECT_FALSE(tracker().changes().hasListeners());
    EXPECT_FALSE(tracker().hasObservers());
    // The store goes on changing without the window.
    rig.controller().runControl().startTimer();
    rig.clock.advance(1.0);
    tracker().setLastResetDate(QDateTime::currentDateTime());
    tracker().reset();
}

// The discs of a row of "All Timers", as the view paints them.
QList<int> discsOf(MainWindowController& controller, const TimeStoreNode* node)
{
    const QModelIndex row = controller.model().indexForNode(node);
    return row.data(TimeOutlineModel::HasColorTagsRole).toBool()
               ? row.data(TimeOutlineModel::ColorTagsRole).value<QList<int>>()
               : QList<int>{};
}

TEST_F(MainWindowTest, AllTimersShowsTheDiscsAtStartUpAfterADropAndAfterAnImportWithoutReselecting)
{
    // Start-up: the timer sets of the file.
    controller.reset();
    ProjectRecord writing = ProjectRecord::withLabel(QStringLiteral("Writing"));
    writing.addToSubtree(app(kWriter.name)->uuid());
    writing.setColorTag(3);
    ProjectRecord empty = ProjectRecord::withLabel(QStringLiteral("Later"));
    empty.setColorTag(5);
    const QString projects = rig.dir.filePath(QStringLiteral("Corvale Projects"));
    ASSERT_TRUE(ProjectsFile::save(projects, {writing, empty}).ok());
    CorvaleDocument& document = *rig.document;
    controller = std::make_unique<MainWindowController>(
        MainWindowServices{document.tracker(), document.controller(), document.database(),
                           document.appDelegate()},
        window,
        ProjectControllerServices{rig.defaults, document.registry(), document.notifications(), projects});
    controller->connectWindow();
    ASSERT_EQ(controller->model().content(), TimeOutlineModel::Content::AllApplications);
    EXPECT_EQ(discsOf(*controller, app(kWriter.name)), QList<int>{3}) << "at start-up";
    EXPECT_EQ(discsOf(*controller, app(kViewer.name)), QList<int>{});

    // Rows dropped onto a set while "All Timers" is shown.
    QSignalSpy repaints(&controller->model(), &QAbstractItemModel::dataChanged);
    ASSERT_TRUE(controller->projectController().acceptDrop(DroppedTimers{{app(kViewer.name)->uuid()}},
                                                           ProjectDropPosition{2, -1}, kAllDragOperations));
    EXPECT_EQ(controller->model().content(), TimeOutlineModel::Content::AllApplications);
    EXPECT_EQ(discsOf(*controller, app(kViewer.name)), QList<int>{5}) << "after a drop";
    EXPECT_FALSE(repaints.isEmpty()) << "the rows are drawn again";

    // An imported database with its timer sets.
    rig.ui.confirmationAnswers = {true};
    bool done = false;
    controller->openDatabaseFile(databaseFixture(QStringLiteral("with-projects.cvd")), [&] { done = true; });
    ASSERT_TRUE(done);
    const TimeStoreApp* mail = app(QStringLiteral("Mail"));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(discsOf(*controller, mail), QList<int>{2}) << "after an import";
}

TEST_F(MainWindowTest, AllTimersShowsTheColoursOfTheProjectsListingARow)
{
    TimeStoreApp* writer = app(kWriter.name);
    controller->projectController().addNewProjectWithItems(std::vector<QByteArray>{writer->uuid()},
                                                           CVProjectController::kNotFound);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    controller->projectController().setSelectedColorTag(3);
    controller->selectRow(0); // back to All Timers
    ASSERT_EQ(controller->model().content(), TimeOutlineModel::Content::AllApplications);
    const QModelIndex row = controller->model().indexForNode(writer);
    EXPECT_TRUE(row.data(TimeOutlineModel::HasColorTagsRole).toBool());
    EXPECT_EQ(row.data(TimeOutlineModel::ColorTagsRole).value<QList<int>>(), QList<int>{3});
    const QModelIndex viewer = controller->model().indexForNode(app(kViewer.name));
    EXPECT_FALSE(viewer.data(TimeOutlineModel::HasColorTagsRole).toBool());
}

TEST_F(MainWindowTest, CtrlHShowsTheHistoryWhichTheSetListLimitsAndTheWindowReopensOnIt)
{
    // An hour of Writer and one of Viewer in the history beside the database, today.
    const QDate today = rig.clock.now().toLocalTime().date();
    const std::int64_t nine = QDateTime(today, QTime(9, 0)).toMSecsSinceEpoch();
    TimeStoreApp* writer = app(kWriter.name);
    {
        auto store = HistoryStore::open(HistoryStore::pathBesideDatabase(rig.mainPath()));
        ASSERT_TRUE(store.ok());
        HistoryInterval first{1,  nine, nine + 3600000, {writer->uuid(), kWriter.name, kWriter.name},
                              {}, false};
        HistoryInterval second{
            2, nine + 3600000, nine + 7200000, {QByteArray("viewer"), kViewer.name, kViewer.name}, {}, false};
        ASSERT_TRUE((*store)->put(first).ok() && (*store)->put(second).ok());
    }
    ASSERT_FALSE(window.showsHistory());
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_H));
    ASSERT_TRUE(window.showsHistory());
    EXPECT_EQ(window.pageTabs().currentIndex(), 1);
    EXPECT_TRUE(window.actions().showHistory->isChecked());
    EXPECT_TRUE(rig.defaults.boolForKey(SettingsKeys::historyShown)) << "the window reopens on it";
    EXPECT_FALSE(controller->model().rowsShown()) << "the outline's rows wait while they are not on screen";
    EXPECT_TRUE(controller->history().isShown());
    controller->history().showPeriod(HistoryPeriod::day(today));
    EXPECT_EQ(controller->history().rankedApps().rowCount(), 2);

    controller->projectController().addNewProjectWithItems(std::vector<QByteArray>{writer->uuid()},
                                                           CVProjectController::kNotFound);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_EQ(controller->history().rankedApps().rowCount(), 1) << "the set selected limits the history";
    EXPECT_EQ(controller->history().rankedApps().index(0, 0).data().toString(), kWriter.name);
    controller->selectRow(0);
    EXPECT_EQ(controller->history().rankedApps().rowCount(), 2) << "All Timers: all of it";

    window.pageTabs().setCurrentIndex(0);
    EXPECT_FALSE(window.showsHistory());
    EXPECT_FALSE(controller->history().isShown());
    EXPECT_TRUE(controller->model().rowsShown());
    EXPECT_FALSE(rig.defaults.boolForKey(SettingsKeys::historyShown));
}

TEST_F(MainWindowTest, TheWindowComesBackWhereItWasLeftWithItsDividerColumnsAndSort)
{
    // The name column takes what the time column leaves; the divider sets the time column.
    QHeaderView& header = *outline().header();
    const int viewport = outline().viewport()->width();
    EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), viewport);
    header.resizeSection(0, viewport - 150); // the divider dragged
    EXPECT_EQ(header.sectionSize(1), 150);
    window.resize(window.width() + 100, window.height() + 50);
    QCoreApplication::processEvents();
    EXPECT_EQ(header.sectionSize(1), 150) << "a wider window widens the names";
    EXPECT_EQ(header.sectionSize(0) + header.sectionSize(1), outline().viewport()->width());

    window.splitView().setSizes({240, window.splitView().width() - 240});
    outline().sortByColumn(TimeOutlineModel::TimeColumn, Qt::DescendingOrder);
    const QSize size = window.size();
    const QList<int> panes = window.splitView().sizes();
    {
        WindowPlacement placement(window, controller->columns(), rig.defaults);
        window.hide(); // closing keeps it
    }

    CVWindow again;
    again.outline().setModel(&controller->sortedModel());
    OutlineColumnFit columns(again.outline(), 80, 60);
    WindowPlacement placement(again, columns, rig.defaults);
    again.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(again.size(), size);
    EXPECT_EQ(again.splitView().sizes(), panes);
    EXPECT_EQ(columns.timeColumnWidth(), 150);
    EXPECT_EQ(again.outline().header()->sortIndicatorSection(), int(TimeOutlineModel::TimeColumn));
    EXPECT_EQ(again.outline().header()->sortIndicatorOrder(), Qt::DescendingOrder);
    again.outline().setModel(nullptr);
}

TEST_F(MainWindowTest, AnEmptyOutlineSaysWhatToDoAndHelpListsTheKeys)
{
    tracker().reset(); // a first start: no timers
    QCoreApplication::processEvents();
    ASSERT_EQ(controller->sortedModel().rowCount(), 0);
    EXPECT_EQ(outline().placeholderText(),
              QStringLiteral("Press Start (Ctrl+T) to count the time of the window in front"));
    const QImage empty = outline().viewport()->grab().toImage();
    const QColor base = empty.pixelColor(2, 2);
    int written = 0;
    for (int y = 0; y < empty.height(); ++y) {
        for (int x = 0; x < empty.width(); ++x)
            written += empty.pixelColor(x, y) != base ? 1 : 0;
    }
    EXPECT_GT(written, 100) << "the text is drawn";
    window.actions().startPause->trigger();
    EXPECT_EQ(outline().placeholderText(), QStringLiteral("Counting the time of the window in front"));
    window.actions().startPause->trigger();
    window.searchField().setText(QStringLiteral("zzz"));
    EXPECT_EQ(outline().placeholderText(), QStringLiteral("No timer matches the search"));
    window.searchField().clear();

    // Help is the last menu, and lists the keys of every menu.
    const QList<QAction*> menus = window.menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    EXPECT_EQ(menus.last()->menu(), &window.helpMenu());
    EXPECT_TRUE(window.helpMenu().actions().contains(window.actions().about));
    KeyboardShortcutsDialog shortcuts(*window.menuBar());
    QStringList rows;
    for (int row = 0; row < shortcuts.table().rowCount(); ++row)
        rows << shortcuts.table().item(row, 0)->text() + QLatin1Char('=') +
                    shortcuts.table().item(row, 1)->text();
    for (const char* expected : {"Start=Ctrl+T", "Quit=Ctrl+Q", "Freeze=Ctrl+B", "Rename=F2", "Timer Set="})
        EXPECT_TRUE(rows.contains(QString::fromLatin1(expected)))
            << expected << ": " << qPrintable(rows.join(u", "));
}

// A language whose heading of the time column is longer than the times:
// the column starts wide enough for it. Qt's own texts (the keys' names)
// come in the same language.
TEST(MainWindowInGerman, QtsTextsComeTooAndTheTimeColumnFitsItsHeading)
{
    const Translations german(QLocale(QLocale::German, QLocale::Germany));
    ASSERT_EQ(german.language(), QStringLiteral("de"));
    EXPECT_TRUE(german.hasQtCatalogue());
    DocumentRig rig;
    CorvaleDocument& document = rig.open();
    CVWindow window;
    MainWindowController controller(
        MainWindowServices{document.tracker(), document.controller(), document.database(),
                           document.appDelegate()},
        window,
        ProjectControllerServices{rig.defaults, document.registry(), document.notifications(), QString()});
    controller.connectWindow();
    window.show();
    QCoreApplication::processEvents();
    const QHeaderView& header = *window.outline().header();
    EXPECT_EQ(header.model()->headerData(TimeOutlineModel::TimeColumn, Qt::Horizontal).toString(),
              QStringLiteral("Verbrachte Zeit"));
    EXPECT_EQ(window.actions().startPause->shortcut().toString(QKeySequence::NativeText),
              QStringLiteral("Strg+T"));
    EXPECT_GE(header.sectionSize(TimeOutlineModel::TimeColumn),
              header.sectionSizeHint(TimeOutlineModel::TimeColumn));
    window.outline().setModel(nullptr);
}
