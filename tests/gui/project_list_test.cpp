// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The project list of the main window as a user drives it: its rows, rename
// in place, the drops of timer rows and project rows (one table of cases
// through the model with real QMimeData), the confirmed delete and the row
// selected after it, the entry shown with its remembered expansion, copying
// a project, the label buttons in their menu, and the footer box.

#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeStoreWindow.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVSearchField.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/ItemMimeData.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/PasteboardPayloads.h"
#include "mainwindow/TimeOutlineModel.h"
#include "projects/CVLabelButton.h"
#include "projects/CVLabelViewController.h"
#include "projects/CVProjectController.h"
#include "projects/CVProjectFooterBox.h"
#include "projects/CVProjectListMenu.h"
#include "projects/CVProjectOutlineView.h"
#include "projects/ProjectOutlineModel.h"
#include "projects/ProjectsFile.h"
#include "shell/CVApplicationDelegate.h"
#include "window_test_support.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>
#include <QWidgetAction>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

QByteArray uuidOf(char c)
{
    return QByteArray(16, c);
}

std::vector<QByteArray> uuids(const char* letters)
{
    std::vector<QByteArray> list;
    for (const char* c = letters; *c; ++c)
        list.push_back(uuidOf(*c));
    return list;
}

QMimeData* timerRows(const char* letters)
{
    auto* data = new QMimeData;
    data->setData(PasteboardTypes::kItemType, PasteboardPayloads::encodeItems(uuids(letters)));
    return data;
}

QMimeData* projectRow(std::uint64_t row)
{
    auto* data = new QMimeData;
    data->setData(PasteboardTypes::kProjectType, PasteboardPayloads::encodeProjectRow(row));
    return data;
}

class ProjectListTest : public ::testing::Test
{
public:
    ProjectListTest()
    {
        projectsPath = rig.dir.filePath(QStringLiteral("Corvale Projects"));
        CorvaleDocument& document = rig.open();
        ProjectControllerServices services{rig.defaults, document.registry(), document.notifications(),
                                           projectsPath};
        controller = std::make_unique<MainWindowController>(
            MainWindowServices{document.tracker(), document.controller(), document.database(),
                               document.appDelegate()},
            window, services);
        tester = std::make_unique<QAbstractItemModelTester>(
            &model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        controller->connectWindow();
        document.finishLaunching();
        rig.clock.runPending();
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    ~ProjectListTest() override
    {
        tester.reset();
        controller.reset();
    }

    void recordTimers() { recordWriterAndViewer(rig); }

    // Projects A, B, C with members a, b, c, each saved.
    void makeProjects(std::initializer_list<const char*> labels)
    {
        for (const char* label : labels) {
            projects().addNewProjectWithItems(uuids(label), CVProjectController::kNotFound);
            closeEditor();
            projects().setLabelForRow(projects().numberOfRows() - 1, QString::fromLatin1(label).toUpper());
        }
        controller->selectRow(0);
    }
    void closeEditor()
    {
        if (list().isEditing())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }

    CVProjectController& projects() { return controller->projectController(); }
    ProjectOutlineModel& model() { return controller->projectListModel(); }
    CVProjectOutlineView& list() { return window.projectList(); }
    TimeTracker& tracker() { return rig.document->tracker(); }

    QStringList labels() const
    {
        QStringList shown;
        for (const ProjectRecord& record : controller->projectController().projects())
            shown.append(record.label());
        return shown;
    }
    QStringList savedLabels() const
    {
        QStringList saved;
        for (const ProjectRecord& record : ProjectsFile::load(projectsPath))
            saved.append(record.label());
        return saved;
    }
    std::vector<QByteArray> members(int row) const
    {
        return controller->projectController().recordForRow(row).subtreeUUIDs();
    }
    QModelIndex row(int r) { return model().index(r, 0); }

    DocumentRig rig;
    QString projectsPath;
    CVWindow window;
    std::unique_ptr<MainWindowController> controller;
    std::unique_ptr<QAbstractItemModelTester> tester;
};

TEST_F(ProjectListTest, RowsShowAllTimersThenTheProjectsWithIconsDiscsAndNamesEditableButAllTimers)
{
    makeProjects({"a", "b"});
    projects().setProjects([&] {
        std::vector<ProjectRecord> list = projects().projects();
        list[1].setColorTag(4);
        return list;
    }());

    ASSERT_EQ(model().rowCount(), 3);
    EXPECT_EQ(row(0).data().toString(), QStringLiteral("All Timers"));
    EXPECT_EQ(row(1).data().toString(), QStringLiteral("A"));
    EXPECT_EQ(row(0).data(LabelCellRoles::IconTypeRole).toInt(), 1);
    EXPECT_EQ(row(2).data(LabelCellRoles::IconTypeRole).toInt(), 2);
    EXPECT_FALSE(row(0).data(LabelCellRoles::HasColorTagsRole).toBool()) << "no disc room for All Timers";
    EXPECT_EQ(row(2).data(LabelCellRoles::ColorTagsRole).value<QList<int>>(), QList<int>{4});
    EXPECT_EQ(row(1).data(LabelCellRoles::ColorTagsRole).value<QList<int>>(), QList<int>{0});
    EXPECT_FALSE(model().flags(row(0)).testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(model().flags(row(1)).testFlag(Qt::ItemIsEditable));
    EXPECT_FALSE(static_cast<QAbstractItemModel&>(model()).hasChildren(row(1)));

    // Renaming in place stores the text as typed, the empty text included;
    // "All Timers" keeps its name.
    list().setFocus();
    controller->selectRow(2);
    QTest::keyClick(&list(), Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("B"));
    editor->clear();
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents(); // the editor commits on the next turn of the loop
    EXPECT_EQ(savedLabels(), (QStringList{QStringLiteral("A"), QString()}));
    EXPECT_EQ(model().rowCount(), 3);
    EXPECT_FALSE(model().setData(row(0), QStringLiteral("Renamed")));
    controller->selectRow(0);
    QTest::keyClick(&list(), Qt::Key_F2);
    EXPECT_FALSE(list().isEditing());
}

// Every drop case: the payload, the Qt action the user's keys ask for, where
// it is proposed (between rows: row and no parent; onto a row: parent), and
// what the list holds afterwards. Projects A, B, C hold a, b, c; "All Timers"
// is selected before each drop.
struct DropCase
{
    const char* name;
    std::function<QMimeData*()> data;
    Qt::DropAction action;
    int row;       // between rows; -1 onto a row or the empty part
    int parentRow; // onto that row; -1 none
    bool accepted;
    Qt::DropAction shownAction; // what the drag shows
    QStringList labelsAfter;
    int selectedAfter;
    std::function<void(ProjectListTest&)> extra = {};
};

class ProjectDropTableTest : public ProjectListTest, public ::testing::WithParamInterface<DropCase>
{
};

const QString A = QStringLiteral("A");
const QString B = QStringLiteral("B");
const QString C = QStringLiteral("C");
const QString N = QStringLiteral("New Project");

const DropCase kDropCases[] = {
    {"ThreeTimersBetweenRows2And3MakeANewProjectInRow3",
     [] { return timerRows("xyz"); },
     Qt::MoveAction,
     3,
     -1,
     true,
     Qt::CopyAction,
     {A, B, N, C},
     3,
     [](ProjectListTest& t) {
         EXPECT_EQ(t.members(3), uuids("xyz"));
         EXPECT_TRUE(t.list().isEditing()) << "the new name is open for editing";
         EXPECT_EQ(t.list().currentIndex().row(), 3);
     }},
    {"TimersAboveAllTimersAppendTheNewProject",
     [] { return timerRows("x"); },
     Qt::CopyAction,
     0,
     -1,
     true,
     Qt::CopyAction,
     {A, B, C, N},
     4},
    {"TimersBelowTheLastProjectAppend",
     [] { return timerRows("x"); },
     Qt::CopyAction,
     4,
     -1,
     true,
     Qt::CopyAction,
     {A, B, C, N},
     4},
    {"TimersOnTheEmptyPartAppend",
     [] { return timerRows("x"); },
     Qt::CopyAction,
     -1,
     -1,
     true,
     Qt::CopyAction,
     {A, B, C, N},
     4,
     [](ProjectListTest& t) { EXPECT_EQ(t.members(4), uuids("x")); }},
    {"TimersOntoAProjectAddOnlyTheMissingInTheDraggedOrder",
     [] { return timerRows("yaxb"); },
     Qt::LinkAction,
     -1,
     2,
     true,
     Qt::CopyAction,
     {A, B, C},
     0,
     [](ProjectListTest& t) {
         EXPECT_EQ(t.members(2), uuids("byax"));
         EXPECT_EQ(ProjectsFile::load(t.projectsPath)[1].subtreeUUIDs(), uuids("byax")) << "saved";
     }},
    {"TimersOntoAllTimersAreRefused",
     [] { return timerRows("x"); },
     Qt::CopyAction,
     -1,
     0,
     false,
     Qt::IgnoreAction,
     {A, B, C},
     0},
    {"ProjectInRow1OntoRow3MovesBeforeIt",
     [] { return projectRow(1); },
     Qt::MoveAction,
     -1,
     3,
     true,
     Qt::MoveAction,
     {B, A, C},
     2},
    {"ProjectInRow3OntoRow1MovesToRow1",
     [] { return projectRow(3); },
     Qt::MoveAction,
     -1,
     1,
     true,
     Qt::MoveAction,
     {C, A, B},
     1},
    {"ProjectOntoItselfKeepsTheOrder",
     [] { return projectRow(2); },
     Qt::MoveAction,
     -1,
     2,
     true,
     Qt::MoveAction,
     {A, B, C},
     2},
    {"ProjectBetweenRowsGoesToTheEnd",
     [] { return projectRow(1); },
     Qt::MoveAction,
     2,
     -1,
     true,
     Qt::MoveAction,
     {B, C, A},
     3},
    {"AProjectOntoAllTimersIsRefused",
     [] { return projectRow(1); },
     Qt::MoveAction,
     -1,
     0,
     false,
     Qt::IgnoreAction,
     {A, B, C},
     0},
    {"CopyModifierDuplicatesBeforeTheTarget",
     [] { return projectRow(1); },
     Qt::CopyAction,
     -1,
     3,
     true,
     Qt::CopyAction,
     {A, B, A, C},
     0,
     [](ProjectListTest& t) { EXPECT_EQ(t.members(3), uuids("a")) << "with the same members"; }},
    {"LinkOffersNoProjectOperation",
     [] { return projectRow(1); },
     Qt::LinkAction,
     -1,
     3,
     false,
     Qt::IgnoreAction,
     {A, B, C},
     0},
    {"AllTimersItselfIsNotMoved",
     [] { return projectRow(0); },
     Qt::MoveAction,
     -1,
     2,
     false,
     Qt::MoveAction,
     {A, B, C},
     0},
    {"ARowPastTheListIsNotMoved",
     [] { return projectRow(9); },
     Qt::MoveAction,
     -1,
     2,
     false,
     Qt::MoveAction,
     {A, B, C},
     0},
    {"AnythingElseIsRefused",
     [] {
         auto* data = new QMimeData;
         data->setText(QStringLiteral("x"));
         return data;
     },
     Qt::CopyAction,
     1,
     -1,
     false,
     Qt::IgnoreAction,
     {A, B, C},
     0},
    {"AnUnreadableTimerListIsRefused",
     [] {
         auto* data = new QMimeData;
         data->setData(PasteboardTypes::kItemType, QByteArray("not a list"));
         return data;
     },
     Qt::CopyAction,
     1,
     -1,
     false,
     Qt::IgnoreAction,
     {A, B, C},
     0},
};

TEST_P(ProjectDropTableTest, DropsAreValidatedAndTakenAsTheListsRulesSay)
{
    const DropCase& drop = GetParam();
    makeProjects({"a", "b", "c"});
    const std::unique_ptr<QMimeData> data(drop.data());
    const QModelIndex parent = drop.parentRow >= 0 ? row(drop.parentRow) : QModelIndex();

    const ValidatedProjectDrop validated = model().validateDrop(data.get(), drop.action, drop.row, parent);
    EXPECT_EQ(ProjectOutlineModel::actionForOperation(validated.operation), drop.shownAction);
    // Dragging "All Timers" or a row the list lacks validates, as the rules
    // say, and is refused when it is taken.
    const bool canDrop = model().canDropMimeData(data.get(), drop.action, drop.row, 0, parent);
    EXPECT_EQ(canDrop, drop.shownAction != Qt::IgnoreAction);
    EXPECT_EQ(model().dropMimeData(data.get(), drop.action, drop.row, 0, parent), drop.accepted);

    EXPECT_EQ(labels(), drop.labelsAfter);
    EXPECT_EQ(savedLabels(), drop.labelsAfter);
    EXPECT_EQ(controller->selectedRow(), drop.selectedAfter);
    if (drop.selectedAfter >= 1) {
        EXPECT_EQ(controller->model().content(), TimeOutlineModel::Content::Category)
            << "the selected row's project is shown";
    }
    if (drop.extra)
        drop.extra(*this);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProjectDropTableTest, ::testing::ValuesIn(kDropCases),
                         [](const ::testing::TestParamInfo<DropCase>& param) { return param.param.name; });

TEST_F(ProjectListTest, ADuplicateHasListsOfItsOwnAndTheSelectionStaysWithItsProject)
{
    makeProjects({"a", "b"});
    projects().expandUUID(uuidOf('a')); // nothing selected: All Timers
    controller->selectRow(1);
    projects().expandUUID(uuidOf('a'));
    controller->selectRow(2);
    const std::unique_ptr<QMimeData> dragged(projectRow(1));
    ASSERT_TRUE(model().dropMimeData(dragged.get(), Qt::CopyAction, -1, 0, row(1)));
    ASSERT_EQ(labels(), (QStringList{A, A, B}));
    EXPECT_EQ(controller->selectedRow(), 3) << "B is still the selected project";

    // Edit the duplicate (row 1): name, members, expansion.
    model().setData(row(1), QStringLiteral("Copy"));
    const std::unique_ptr<QMimeData> more(timerRows("x"));
    ASSERT_TRUE(model().dropMimeData(more.get(), Qt::CopyAction, -1, 0, row(1)));
    controller->selectRow(1);
    projects().collapseUUID(uuidOf('a'));

    const std::vector<ProjectRecord> saved = ProjectsFile::load(projectsPath);
    ASSERT_EQ(saved.size(), 3u);
    EXPECT_EQ(saved[0].label(), QStringLiteral("Copy"));
    EXPECT_EQ(saved[1].label(), A);
    EXPECT_EQ(saved[1].subtreeUUIDs(), uuids("a"));
    ASSERT_NE(projects().recordForRow(2).dictionary().find(ProjectRecord::kExpandedUUIDsKey), nullptr);
    EXPECT_EQ(
        projects().recordForRow(2).dictionary().find(ProjectRecord::kExpandedUUIDsKey)->toArray().size(), 1u)
        << "the original keeps its expansion";
}

TEST_F(ProjectListTest, TheDeleteKeyAsksWithTheNameAndTheSelectionFollowsTheRule)
{
    recordTimers();
    makeProjects({"a", "b", "c"});
    list().setFocus();

    // "All Timers" is never asked about.
    window.actions().deleteRows->trigger();
    EXPECT_TRUE(rig.ui.confirmations.empty());

    controller->selectRow(2);
    rig.ui.confirmationAnswers = {false};
    window.actions().deleteRows->trigger();
    ASSERT_EQ(rig.ui.confirmations.size(), 1u);
    const Confirmation& asked = rig.ui.confirmations.front();
    // Cancel is the safe button, the default.
    EXPECT_EQ((QStringList{asked.title, asked.informativeText, asked.safeButton, asked.destructiveButton}),
              (QStringList{QStringLiteral("Delete selected timer set?"),
                           QStringLiteral("The timer set \"B\" will be deleted."), QStringLiteral("Cancel"),
                           QStringLiteral("Delete")}));
    EXPECT_EQ(labels(), (QStringList{A, B, C})) << "Cancel keeps it";

    // A project in the middle: the row stays selected and shows the next one.
    rig.ui.confirmationAnswers = {true};
    window.actions().deleteRows->trigger();
    EXPECT_EQ(savedLabels(), (QStringList{A, C}));
    EXPECT_EQ(controller->selectedRow(), 2);
    EXPECT_EQ(controller->model().content(), TimeOutlineModel::Content::Category);
    EXPECT_EQ(projects().currentProject().label(), C);

    // The last project: the row above is selected and shown.
    rig.ui.confirmationAnswers = {true};
    window.actions().deleteRows->trigger();
    EXPECT_EQ(savedLabels(), (QStringList{A}));
    EXPECT_EQ(controller->selectedRow(), 1);
    EXPECT_EQ(projects().currentProject().label(), A);

    // The only project: "All Timers" again, its label buttons off.
    rig.ui.confirmationAnswers = {true};
    window.actions().deleteRows->trigger();
    EXPECT_TRUE(savedLabels().isEmpty());
    EXPECT_EQ(controller->selectedRow(), 0);
    EXPECT_EQ(controller->model().content(), TimeOutlineModel::Content::AllApplications);
    EXPECT_FALSE(controller->projectMenu().labelViewController().buttonForTag(0)->isEnabled());
}

TEST_F(ProjectListTest, TheContextMenuIsTheTimerSetMenuForTheRowClickedAndShiftDeleteAsksNothing)
{
    makeProjects({"a", "b"});
    CVProjectListMenu& menu = controller->projectMenu();
    const auto rightClick = [&](int r) {
        const QPoint at = list().visualRect(row(r)).center() - QPoint(20, 0);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list().viewport()->mapToGlobal(at));
        QApplication::sendEvent(list().viewport(), &event);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
    };
    rightClick(2);
    EXPECT_EQ(controller->selectedRow(), 2);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.renameProject()->isEnabled());
    EXPECT_TRUE(menu.labelViewController().buttonForTag(1)->isEnabled());
    menu.hide();
    rightClick(0);
    EXPECT_FALSE(menu.renameProject()->isEnabled());
    EXPECT_FALSE(menu.deleteProject()->isEnabled());
    EXPECT_FALSE(menu.labelViewController().buttonForTag(1)->isEnabled());
    menu.hide();

    // New Timer Set appends one and opens its name.
    menu.newProject()->trigger();
    EXPECT_EQ(labels(), (QStringList{A, B, N}));
    EXPECT_TRUE(list().isEditing());
    closeEditor();

    list().setFocus();
    controller->selectRow(1);
    window.actions().forceDeleteRows->trigger(); // Shift+Delete
    EXPECT_TRUE(rig.ui.confirmations.empty());
    EXPECT_EQ(savedLabels(), (QStringList{B, N}));
    EXPECT_EQ(controller->selectedRow(), 0) << "the row above";
}

TEST_F(ProjectListTest, EachEntryReopensWithItsOwnExpansionAndASearchRecordsNone)
{
    recordTimers();
    TimeStoreApp* writer = tracker().applicationNamed(kWriter.name);
    TimeStoreApp* viewer = tracker().applicationNamed(kViewer.name);
    projects().addNewProjectWithItems(std::vector<QByteArray>{writer->uuid(), viewer->uuid()},
                                      CVProjectController::kNotFound);
    closeEditor();
    CVOutlineDisplayView& outline = window.outline();
    const auto rowOf = [&](const TimeStoreNode* node) {
        return controller->sortedModel().mapFromSource(controller->model().indexForNode(node));
    };
    ASSERT_EQ(controller->selectedRow(), 1);
    EXPECT_TRUE(outline.isExpanded(rowOf(writer))) << "a new entry opens with every row open";
    outline.collapse(rowOf(viewer));
    controller->selectRow(0);
    outline.expand(rowOf(viewer));
    outline.collapse(rowOf(writer));

    controller->selectRow(1);
    EXPECT_TRUE(outline.isExpanded(rowOf(writer)));
    EXPECT_FALSE(outline.isExpanded(rowOf(viewer)));
    controller->selectRow(0);
    EXPECT_TRUE(outline.isExpanded(rowOf(viewer)));
    EXPECT_FALSE(outline.isExpanded(rowOf(writer)));

    // Collapse All is remembered like single collapses.
    window.actions().collapseAll->trigger();
    controller->selectRow(1);
    controller->selectRow(0);
    EXPECT_FALSE(outline.isExpanded(rowOf(viewer)));
    window.actions().expandAll->trigger();

    // While a search is shown nothing is recorded.
    controller->selectRow(1);
    window.searchField().setText(QStringLiteral("o"));
    QAbstractItemModel& shown = *outline.model();
    ASSERT_GT(shown.rowCount(), 0);
    for (int r = 0; r < shown.rowCount(); ++r)
        outline.collapse(shown.index(r, 0));
    window.searchField().clear();
    controller->selectRow(0);
    controller->selectRow(1);
    EXPECT_TRUE(outline.isExpanded(rowOf(writer)));
    EXPECT_FALSE(outline.isExpanded(rowOf(viewer)));
}

TEST_F(ProjectListTest, CopyingAProjectRendersItsMembersWhenTheClipboardIsRead)
{
    recordTimers();
    TimeStoreApp* writer = tracker().applicationNamed(kWriter.name);
    TimeStoreApp* viewer = tracker().applicationNamed(kViewer.name);
    projects().addNewProjectWithItems(std::vector<QByteArray>{writer->uuid()},
                                      CVProjectController::kNotFound);
    closeEditor();
    list().setFocus();
    window.actions().copy->trigger();

    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(PasteboardPayloads::decodeProjectRow(copied->data(PasteboardTypes::kProjectType)),
              std::optional<std::uint64_t>(1));
    for (const char* type : {"text/html", "text/rtf", "text/tab-separated-values", "text/plain"})
        EXPECT_TRUE(copied->hasFormat(QString::fromLatin1(type))) << type;

    // The members at the moment of asking.
    const std::unique_ptr<QMimeData> more([&] {
        auto* data = new QMimeData;
        data->setData(PasteboardTypes::kItemType, PasteboardPayloads::encodeItems({viewer->uuid()}));
        return data;
    }());
    ASSERT_TRUE(model().dropMimeData(more.get(), Qt::CopyAction, -1, 0, row(1)));
    const QString text = copied->text();
    EXPECT_TRUE(text.contains(kWriter.name)) << text.toStdString();
    EXPECT_TRUE(text.contains(kViewer.name)) << text.toStdString();

    // A drag out carries the same: the last row handed over.
    const std::unique_ptr<QMimeData> dragged(model().mimeData({row(0), row(1)}));
    EXPECT_EQ(PasteboardPayloads::decodeProjectRow(dragged->data(PasteboardTypes::kProjectType)),
              std::optional<std::uint64_t>(1));
}

class LabelButtonsTest : public ProjectListTest
{
protected:
    CVLabelViewController& labelsView() { return controller->projectMenu().labelViewController(); }
    CVLabelButton& button(int tag) { return *labelsView().buttonForTag(tag); }
    // The window's Timer Set menu, opened as the list's context menu.
    QMenu& openMenu()
    {
        CVProjectListMenu& menu = controller->projectMenu();
        menu.popup(window.mapToGlobal(QPoint(40, 40)));
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&menu));
        return menu;
    }
    void hover(CVLabelButton& target)
    {
        QEnterEvent enter(QPointF(5, 5), target.mapTo(target.window(), QPointF(5, 5)),
                          target.mapToGlobal(QPointF(5, 5)));
        QApplication::sendEvent(&target, &enter);
    }
    void unhover(CVLabelButton& target)
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&target, &leave);
    }
};

TEST_F(LabelButtonsTest, WithAllTimersTheButtonsAreOffAtHalfStrengthAndAClickChangesNothing)
{
    makeProjects({"a"});
    QMenu& menu = openMenu();
    ASSERT_EQ(labelsView().labels().size(), 7u);
    for (CVLabelButton* b : labelsView().labels()) {
        EXPECT_FALSE(b->isEnabled());
        EXPECT_EQ(b->strength(), 0.5);
        EXPECT_FALSE(b->selectedColor());
    }
    EXPECT_FALSE(labelsView().mainLabel().isEnabled());
    hover(button(2));
    EXPECT_EQ(button(2).frameAlpha(), 0.0) << "no hover frame";
    QTest::mouseClick(&button(2), Qt::LeftButton);
    EXPECT_TRUE(menu.isVisible()) << "the menu stays open";
    EXPECT_EQ(ProjectsFile::load(projectsPath)[0].colorTag(), 0);
    EXPECT_EQ(projects().mainItem().dictionary().find(ProjectRecord::kColorTagKey), nullptr);
    menu.hide();
}

TEST_F(LabelButtonsTest, TheProjectsColourIsFramedHoverFramesAnotherAndAClickStoresItAndClosesTheMenu)
{
    recordTimers();
    TimeStoreApp* viewer = tracker().applicationNamed(kViewer.name);
    projects().addNewProjectWithItems(std::vector<QByteArray>{viewer->uuid()},
                                      CVProjectController::kNotFound);
    closeEditor();
    projects().setSelectedColorTag(3);
    controller->selectRow(0);
    controller->selectRow(1);

    QMenu& menu = openMenu();
    EXPECT_TRUE(button(3).selectedColor());
    EXPECT_DOUBLE_EQ(button(3).frameAlpha(), 0.3);
    hover(button(5));
    EXPECT_DOUBLE_EQ(button(5).frameAlpha(), 0.75);
    unhover(button(5));
    EXPECT_EQ(button(5).frameAlpha(), 0.0);
    // The framed button draws something the plain one does not.
    EXPECT_NE(button(3).grab().toImage().pixelColor(0, 10), button(4).grab().toImage().pixelColor(0, 10));

    QTest::mouseClick(&button(5), Qt::LeftButton);
    EXPECT_FALSE(menu.isVisible()) << "choosing a colour closes the menu";
    for (CVLabelButton* b : labelsView().labels())
        EXPECT_EQ(b->selectedColor(), b->colorTag() == 5) << b->colorTag();
    EXPECT_EQ(ProjectsFile::load(projectsPath)[0].colorTag(), 5);
    EXPECT_EQ(projects().reverseProjectCache()->value(viewer->uuid()), ColorTagSet{5});
    EXPECT_EQ(row(1).data(LabelCellRoles::ColorTagsRole).value<QList<int>>(), QList<int>{5});

    // No colour: tag 0 stored, the discs gone from the main outline.
    openMenu();
    QTest::mouseClick(&button(0), Qt::LeftButton);
    EXPECT_EQ(ProjectsFile::load(projectsPath)[0].colorTag(), 0);
    EXPECT_TRUE(projects().reverseProjectCache()->isEmpty());
}

TEST_F(LabelButtonsTest, TheKeyboardAndAScreenReaderReachEveryColourAsButtonsAndAsCheckableEntries)
{
    makeProjects({"a"});
    const auto checkedColours = [&] {
        QList<int> checked;
        for (QAction* colour : labelsView().colourActions()) {
            if (colour->isChecked())
                checked << int(std::find(labelsView().colourActions().begin(),
                                         labelsView().colourActions().end(), colour) -
                               labelsView().colourActions().begin());
        }
        return checked;
    };
    QMenu& colours = controller->projectMenu().colourMenu();
    ASSERT_EQ(colours.actions().size(), 7);
    EXPECT_EQ(colours.actions().at(3)->text(), QStringLiteral("Yellow"));
    controller->projectMenu().setProjectSelected(false);
    EXPECT_FALSE(colours.menuAction()->isEnabled()) << "nothing to colour in All Timers";
    EXPECT_TRUE(checkedColours().isEmpty());

    controller->selectRow(1);
    EXPECT_EQ(checkedColours(), QList<int>{0});
    // The submenu's entry stores the colour and checks it alone.
    labelsView().colourActions()[4]->trigger();
    EXPECT_EQ(ProjectsFile::load(projectsPath)[0].colorTag(), 4);
    EXPECT_EQ(checkedColours(), QList<int>{4});
    EXPECT_TRUE(button(4).selectedColor());

    // The buttons: checkable to a screen reader, Right moves on, Space picks.
    QAccessibleInterface* green = QAccessible::queryAccessibleInterface(&button(4));
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->text(QAccessible::Name), QStringLiteral("Green"));
    EXPECT_TRUE(green->state().checkable);
    EXPECT_TRUE(green->state().checked);
    QMenu& menu = openMenu();
    EXPECT_EQ(labelsView().focusProxy(), &button(4)) << "the keyboard goes to the set's colour";
    button(4).setFocus(Qt::TabFocusReason);
    QTest::keyClick(&button(4), Qt::Key_Right);
    EXPECT_TRUE(button(5).hasFocus());
    QTest::keyClick(&button(5), Qt::Key_Right);
    QTest::keyClick(&button(6), Qt::Key_Right);
    EXPECT_TRUE(button(0).hasFocus()) << "round the row";
    QTest::keyClick(&button(0), Qt::Key_Left);
    QTest::keyClick(&button(6), Qt::Key_Space);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(ProjectsFile::load(projectsPath)[0].colorTag(), 6);
    EXPECT_EQ(checkedColours(), QList<int>{6});
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(&button(4))->state().checked);
}

TEST_F(ProjectListTest, TheFooterBoxTakesTheListsBackgroundAsTheWindowGainsAndLosesTheFocus)
{
    QPalette palette = list().viewport()->palette();
    palette.setColor(QPalette::Active, QPalette::Base, QColor(250, 250, 250));
    palette.setColor(QPalette::Inactive, QPalette::Base, QColor(200, 210, 220));
    list().viewport()->setPalette(palette);
    CVProjectFooterBox& footer = window.projectFooter();
    footer.windowRefreshColor();
    EXPECT_EQ(footer.palette().color(footer.backgroundRole()), QColor(250, 250, 250));

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(footer.palette().color(footer.backgroundRole()), QColor(200, 210, 220));

    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(footer.palette().color(footer.backgroundRole()), QColor(250, 250, 250));
}

TEST_F(ProjectListTest, ADropOverTheListLandsWhereTheMarkerShowsWithTheKeysAction)
{
    makeProjects({"a", "b", "c"});
    const QRect third = list().visualRect(row(3));
    const QPoint onto = third.center();
    const std::unique_ptr<QMimeData> data(projectRow(1));

    // The drag comes in (the toolkit sends moves and the drop only after that).
    QDragEnterEvent enter(onto, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton,
                          Qt::ControlModifier);
    QApplication::sendEvent(list().viewport(), &enter);
    ASSERT_TRUE(enter.isAccepted());

    // Ctrl over row 3: a copy, lined before row 3.
    QDragMoveEvent move(onto, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(list().viewport(), &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::CopyAction);
    EXPECT_EQ(list().dropMarker().top(), third.top() - 1);

    // Between rows 1 and 2 a project goes to the end: the line is below the last row.
    QDragMoveEvent between(list().visualRect(row(2)).topLeft() + QPoint(10, 1),
                           Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(list().viewport(), &between);
    EXPECT_TRUE(between.isAccepted());
    EXPECT_EQ(between.dropAction(), Qt::MoveAction);
    EXPECT_EQ(list().dropMarker().top(), third.bottom());

    QDropEvent drop(onto, Qt::CopyAction | Qt::MoveAction, data.get(), Qt::NoButton, Qt::ControlModifier);
    QApplication::sendEvent(list().viewport(), &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
    EXPECT_EQ(labels(), (QStringList{A, B, A, C}));
    EXPECT_TRUE(list().dropMarker().isNull());
}

} // namespace

namespace {

TEST_F(LabelButtonsTest, TheListAndItsColourMenuReadOnLightAndDarkPalettes)
{
    // Screenshots for a person to look at, when asked for.
    const QString folder = qEnvironmentVariable("CORVALE_SCREENSHOT_DIR");
    recordTimers();
    TimeStoreApp* writer = tracker().applicationNamed(kWriter.name);
    makeProjects({"a", "b"});
    const std::unique_ptr<QMimeData> rows([&] {
        auto* data = new QMimeData;
        data->setData(PasteboardTypes::kItemType, PasteboardPayloads::encodeItems({writer->uuid()}));
        return data;
    }());
    model().dropMimeData(rows.get(), Qt::CopyAction, -1, 0, row(1));
    model().dropMimeData(rows.get(), Qt::CopyAction, -1, 0, row(2));
    controller->selectRow(1);
    projects().setSelectedColorTag(2);
    controller->selectRow(2);
    projects().setSelectedColorTag(5);
    controller->selectRow(0);
    window.outline().setAllRowsExpanded(true);

    const QPalette light = QApplication::palette();
    for (const auto& [name, palette] : {std::pair{"light", light}, std::pair{"dark", darkPalette()}}) {
        QApplication::setPalette(palette);
        QApplication::processEvents();
        const QImage shot = window.grab().toImage();
        controller->selectRow(2);
        QMenu& menu = openMenu();
        QApplication::processEvents();
        const QImage menuShot = menu.grab().toImage();
        menu.hide();
        controller->selectRow(0);
        if (!folder.isEmpty()) {
            shot.save(folder + QStringLiteral("/projects-%1.png").arg(QLatin1String(name)));
            menuShot.save(folder + QStringLiteral("/projects-menu-%1.png").arg(QLatin1String(name)));
        }
        // The project row's disc shows its colour at its top edge.
        const QRect projectRow = list().visualRect(row(2));
        const QPoint discTop =
            list().viewport()->mapTo(&window, QPoint(projectRow.right() - 11, projectRow.center().y() - 4));
        const QColor disc = shot.pixelColor(discTop);
        EXPECT_GT(disc.blue(), disc.red() + 60) << name << ": the blue disc of B";
        // The footer box has the list's background.
        const QPoint footer = window.projectFooter().mapTo(&window, QPoint(60, 4));
        EXPECT_EQ(shot.pixelColor(footer), palette.color(QPalette::Active, QPalette::Base)) << name;
    }
    QApplication::setPalette(light);
}

} // namespace
