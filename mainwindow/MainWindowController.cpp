// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/MainWindowController.h"

#include "Classes/CVController.h"
#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeTracker.h"
#include "files/DatabaseController.h"
#include "files/DocumentUI.h"
#include "history/HistoryStore.h"
#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVSearchField.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "mainwindow/ItemMimeData.h"
#include "mainwindow/OutlineColumnFit.h"
#include "mainwindow/SumOfTimesLabel.h"
#include "mainwindow/VisibleOutlineRows.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "projects/CVLabelViewController.h"
#include "projects/CVProjectController.h"
#include "projects/CVProjectFooterBox.h"
#include "projects/CVProjectListMenu.h"
#include "projects/ColorTags.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <algorithm>

namespace corvale {

namespace {

const QString kTimeSetProperty = QStringLiteral("timeSet");
const QString kLastResetDateProperty = QStringLiteral("lastResetDate");
const QString kChildrenProperty = QStringLiteral("children");

// Rows of a two-level outline in the order the view shows them.
void sortInViewOrder(QModelIndexList& rows)
{
    const auto key = [](const QModelIndex& index) {
        const QModelIndex parent = index.parent();
        return parent.isValid() ? std::pair(parent.row(), index.row()) : std::pair(index.row(), -1);
    };
    std::sort(rows.begin(), rows.end(),
              [&](const QModelIndex& a, const QModelIndex& b) { return key(a) < key(b); });
}

bool askBeforeQuitting(QWidget* window)
{
    const QString message = MainWindowController::tr("Timer still running.");
    QMessageBox box(QMessageBox::Warning, message, message, QMessageBox::NoButton, window);
    box.setInformativeText(MainWindowController::tr("There is a timer currently running. Corvale must remain "
                                                    "open in order to keep track of time. Are you "
                                                    "sure you wish to quit?"));
    QPushButton* quit = box.addButton(MainWindowController::tr("Quit"), QMessageBox::DestructiveRole);
    QPushButton* remain = box.addButton(MainWindowController::tr("Remain Open"), QMessageBox::RejectRole);
    box.setDefaultButton(remain);
    box.setEscapeButton(remain);
    box.exec();
    return box.clickedButton() == quit;
}

} // namespace

MainWindowController::MainWindowController(const MainWindowServices& document, CVWindow& window,
                                           const ProjectControllerServices& projectServices)
    : m_tracker(document.tracker), m_controller(document.controller), m_database(document.database),
      m_quitHost(document.quitHost), m_window(window), m_model(m_tracker, m_tracker.changes()),
      m_defaults(projectServices.defaults), m_search(m_tracker, *this), m_sum(m_tracker, *this),
      m_sumPace(m_tracker.clock(), m_tracker.scheduler(), [this] { refreshTimeSum(); })
{
    m_sorted.setSourceModel(&m_model);
    // Rows that come or go, or another content, may change what is summed.
    const auto summedRowsChanged = [this] { ++m_summed; };
    connect(&m_model, &QAbstractItemModel::modelReset, this, summedRowsChanged);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, summedRowsChanged);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, summedRowsChanged);
    m_projects = std::make_unique<CVProjectController>(*this, *this, projectServices);
    m_rowSource = std::make_unique<StorePasteboardRowSource>(m_tracker, *m_projects);
    m_pasteboard = std::make_unique<PasteboardDataProvider>(*m_rowSource);
    m_documentController = std::make_unique<CVDocumentController>(m_database, m_database.ui());
    m_projectList.setProjectController(m_projects.get());
    m_projectList.setMimeDataFactory([this](int row) { return mimeDataForProjectRow(row); });
    m_projectMenu = new CVProjectListMenu(&m_window);
    m_window.menuBar()->insertMenu(m_window.helpMenu().menuAction(), m_projectMenu);
    m_model.setMimeDataFactory(
        [this](const std::vector<QByteArray>& uuids) { return mimeDataForRows(uuids); });

    CVOutlineDisplayView& outline = m_window.outline();
    outline.setModel(&m_sorted);
    outline.sortByColumn(TimeOutlineModel::ProgramColumn, Qt::AscendingOrder);
    // The time column starts as wide as a thousand hours, or as its heading
    // where a language's is wider; the name column takes the rest.
    const int timeWidth = std::max(outline.fontMetrics().horizontalAdvance(QStringLiteral("0000:00:00")) + 24,
                                   outline.header()->sectionSizeHint(TimeOutlineModel::TimeColumn));
    m_columns = new OutlineColumnFit(
        outline, timeWidth, outline.fontMetrics().horizontalAdvance(QStringLiteral("00:00:00")) + 12);
    m_rows = new VisibleOutlineRows(outline, TimeOutlineModel::UuidRole, this);
    m_window.projectList().setModel(&m_projectList);

    m_history = std::make_unique<HistoryViewController>(
        m_window.historyView(),
        HistoryViewServices{
            m_tracker.clock(), m_database.ui(),
            [this] { return HistoryStore::pathBesideDatabase(m_database.mainStoreURL()); },
            [this] {
                std::vector<HistoryTimerSet> sets;
                for (const ProjectRecord& project : m_projects->projects()) {
                    HistoryTimerSet set{project.label(), {}, ColorTags::rgb(project.colorTag())};
                    project.collectAllUUIDs(set.members);
                    sets.push_back(std::move(set));
                }
                return sets;
            },
            [this]() -> std::optional<std::size_t> {
                const int row = selectedRow();
                return row > 0 ? std::optional<std::size_t>(std::size_t(row - 1)) : std::nullopt;
            },
            &m_defaults});
}

MainWindowController::~MainWindowController()
{
    if (m_connected)
        flushExpansions();
    // Every observation ends with the window.
    m_tracker.removeObserver(this);
    if (m_boundCategory)
        m_boundCategory->removeObserver(this);
    if (m_connected) {
        m_controller.runControl().setTimerStateView(nullptr);
        DatabaseHooks hooks = m_database.hooks();
        hooks.projects = nullptr;
        hooks.setProjects = nullptr;
        hooks.refreshProject = nullptr;
        m_database.setHooks(hooks);
    }
    m_window.outline().setModel(nullptr);
    m_window.projectList().setModel(nullptr);
    m_history.reset();
}

void MainWindowController::connectWindow()
{
    if (m_connected)
        return;
    m_connected = true;

    // The database reads and writes the projects of this window.
    DatabaseHooks hooks = m_database.hooks();
    hooks.projects = [this] {
        PlistArray records;
        for (const ProjectRecord& record : m_projects->projects())
            records.emplace_back(record.dictionary());
        return records;
    };
    hooks.setProjects = [this](const PlistArray& records) {
        std::vector<ProjectRecord> projects;
        for (const PlistValue& record : records) {
            if (record.isDictionary())
                projects.emplace_back(record.toDictionary());
        }
        m_projects->setProjects(std::move(projects));
    };
    hooks.refreshProject = [this] { m_projects->refreshProject(); };
    m_database.setHooks(hooks);

    connectActions();
    connectProjectList();
    m_projects->awakeFromNib();
    // "All Timers" is shown now; the list says so.
    m_keepingProjectSelection = true;
    selectRow(0);
    m_keepingProjectSelection = false;

    m_projects->setLabelViewController(&m_projectMenu->labelViewController());

    m_controller.runControl().setTimerStateView(this);
    if (m_controller.runControl().isRunning())
        showTimerRunning();
    else
        showTimerStopped();
    showLastResetDate();
    m_tracker.addObserver(this, kLastResetDateProperty);
    refreshTimeSum();
}

void MainWindowController::connectActions()
{
    const CVWindow::Actions& actions = m_window.actions();
    CVOutlineDisplayView& outline = m_window.outline();
    connect(actions.startPause, &QAction::triggered, this,
            [this] { m_controller.runControl().toggleCounting(); });
    connect(actions.clearTimers, &QAction::triggered, this, &MainWindowController::clearTimers);
    connect(actions.importDatabase, &QAction::triggered, this, &MainWindowController::importDatabase);
    connect(actions.exportCsv, &QAction::triggered, this, &MainWindowController::exportCsv);
    connect(actions.quit, &QAction::triggered, this, &MainWindowController::quit);
    connect(actions.copy, &QAction::triggered, this, &MainWindowController::copy);
    connect(actions.copySum, &QAction::triggered, this, &MainWindowController::copySummaryTime);
    connect(actions.deleteRows, &QAction::triggered, this, [this] { deleteSelectedRows(false); });
    connect(actions.forceDeleteRows, &QAction::triggered, this, [this] { deleteSelectedRows(true); });
    connect(actions.rename, &QAction::triggered, this, &MainWindowController::renameCurrentRow);
    connect(actions.freeze, &QAction::triggered, this, &MainWindowController::freezeSelectedRows);
    connect(actions.find, &QAction::triggered, this, [this] {
        m_window.searchField().setFocus(Qt::ShortcutFocusReason);
        m_window.searchField().selectAll();
    });
    connect(actions.selectAll, &QAction::triggered, &outline, &QTreeView::selectAll);
    // Row by row, so that the entry shown remembers each row.
    connect(actions.expandAll, &QAction::triggered, &outline,
            [&outline] { outline.setAllRowsExpanded(true); });
    connect(actions.collapseAll, &QAction::triggered, &outline,
            [&outline] { outline.setAllRowsExpanded(false); });
    // Closing the window leaves the application running; starting it again
    // or the tray brings the window back.
    connect(&m_window, &CVWindow::closeRequested, &m_window, &QWidget::hide);

    connect(&m_window.searchField(), &QLineEdit::textChanged, this, [this](const QString& text) {
        withOneSumRefresh([&] { m_search.searchText(text); });
        showPlaceholder();
    });
    connect(&m_window.cutoffSlider(), &QSlider::valueChanged, this,
            [this](int minutes) { m_search.setCutoffValue(float(minutes) * 60.0f); });
    connect(&m_window.sumLabel(), &SumOfTimesLabel::clicked, &outline, &QAbstractItemView::clearSelection);
    connect(&m_window.sumLabel(), &SumOfTimesLabel::copyRequested, this,
            &MainWindowController::copySummaryTime);
    connect(&outline, &CVOutlineDisplayView::freezeClicked, this, &MainWindowController::freezeClicked);
    connect(outline.selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        ++m_summed;
        refreshTimeSum();
    });
    connect(&outline, &QTreeView::expanded, this,
            [this](const QModelIndex& index) { noteExpansion(index, true); });
    connect(&outline, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { noteExpansion(index, false); });
    m_expansionFlush.setSingleShot(true);
    m_expansionFlush.setInterval(0);
    connect(&m_expansionFlush, &QTimer::timeout, this, &MainWindowController::flushExpansions);
    connect(m_window.projectList().selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection& deselected) {
                if (m_keepingProjectSelection)
                    return;
                // Expansions not handed on yet belong to the entry shown until
                // now: the row the selection has just left.
                if (!m_pendingExpansions.empty()) {
                    const QModelIndexList left = deselected.indexes();
                    m_rowShownBeforeSelectionChange = left.isEmpty() ? -1 : left.first().row();
                    flushExpansions();
                    m_rowShownBeforeSelectionChange.reset();
                }
                m_projects->selectionDidChange(selectedRow());
                if (m_history)
                    m_history->timerSetsChanged();
            });
    // The window reopens on the page it showed.
    connect(&m_window, &CVWindow::pageChanged, this, [this](bool history) {
        m_defaults.setBool(SettingsKeys::historyShown, history);
        showPages();
    });
    m_window.setShowsHistory(m_defaults.boolForKey(SettingsKeys::historyShown));
}

void MainWindowController::connectProjectList()
{
    CVProjectOutlineView& list = m_window.projectList();
    const auto askToDelete = [this] { m_projects->tableViewDidRecieveDeleteKey(m_database.ui()); };
    connect(m_projectMenu->newProject(), &QAction::triggered, this, [this] { m_projects->addProject(); });
    connect(m_projectMenu->renameProject(), &QAction::triggered, this, [this] { editRow(selectedRow()); });
    connect(m_projectMenu->deleteProject(), &QAction::triggered, this, askToDelete);
    connect(m_projectMenu->freezeProject(), &QAction::triggered, this,
            [this] { m_projects->branchProject(); });
    connect(m_projectMenu, &QMenu::aboutToShow, this,
            [this] { m_projectMenu->setProjectSelected(!m_projects->currentProjectIsMainItem()); });
    // The context menu is the same menu, for the row clicked.
    connect(&list, &QWidget::customContextMenuRequested, this, [this, &list](const QPoint& point) {
        const QModelIndex row = list.indexAt(point);
        if (row.isValid())
            selectRow(row.row());
        m_projectMenu->popup(list.viewport()->mapToGlobal(point));
    });
    connect(&m_window.projectFooter().addButton(), &QToolButton::clicked, this,
            [this] { m_projects->addProject(); });
    connect(&m_window.projectFooter().removeButton(), &QToolButton::clicked, this, askToDelete);
}

// --- The outline's content ---------------------------------------------------------

void MainWindowController::reloadOutlineContent()
{
    if (!m_outlineBound)
        return;
    if (m_outlineShowsApplications) {
        const bool filtered = !m_tracker.searchString().isEmpty() || m_tracker.cutoffTime() > 0.0f;
        if (!filtered) {
            if (m_model.content() != TimeOutlineModel::Content::AllApplications)
                m_model.showAllApplications();
        } else if (m_model.content() == TimeOutlineModel::Content::FilteredApplications) {
            m_model.refreshNodes();
        } else {
            m_model.showNodes(TimeOutlineModel::Content::FilteredApplications,
                              [tracker = &m_tracker] { return tracker->timeSet(); });
        }
        m_model.setReverseProjectCache(m_projects->reverseProjectCache());
        return;
    }
    m_model.setReverseProjectCache(nullptr);
    m_model.showNodes(TimeOutlineModel::Content::Category, [category = m_boundCategory] {
        return category ? category->children().value_or(TimeStoreNodeList()) : TimeStoreNodeList();
    });
}

void MainWindowController::detachOutlineBindings()
{
    m_outlineBound = false;
}

void MainWindowController::bindOutline(bool toApplicationTreeController)
{
    m_outlineBound = true;
    m_outlineShowsApplications = toApplicationTreeController;
    reloadOutlineContent();
    showPlaceholder();
}

void MainWindowController::detachApplicationContent()
{
    m_applicationContentBound = false;
    m_tracker.removeObserver(this, kTimeSetProperty);
}

void MainWindowController::bindApplicationContentToTracker()
{
    m_applicationContentBound = true;
    m_tracker.addObserver(this, kTimeSetProperty);
    if (m_outlineShowsApplications)
        reloadOutlineContent();
}

void MainWindowController::detachCategoryContent()
{
    if (m_boundCategory)
        m_boundCategory->removeObserver(this, kChildrenProperty);
    m_boundCategory.reset();
}

void MainWindowController::bindCategoryContent(const std::shared_ptr<TimeStoreCategory>& category)
{
    m_boundCategory = category;
    if (m_boundCategory)
        m_boundCategory->addObserver(this, kChildrenProperty);
}

void MainWindowController::didChange(PropertyObservable* object, const QString& property,
                                     const PropertyChange&)
{
    if (object == &m_tracker && property == kLastResetDateProperty) {
        showLastResetDate();
        return;
    }
    if (object == &m_tracker && property == kTimeSetProperty) {
        // Also announced when the store gains an application: the live
        // content has its rows from the positional notices, and a held view
        // is taken again only when it is really another.
        if (m_applicationContentBound && m_outlineShowsApplications)
            reloadOutlineContent();
        return;
    }
    if (m_boundCategory && object == m_boundCategory.get() && property == kChildrenProperty &&
        !m_outlineShowsApplications && m_outlineBound)
        m_model.refreshNodes();
}

QString MainWindowController::searchFieldString() const
{
    return m_window.searchField().text();
}

ExpandableOutline& MainWindowController::outline()
{
    return *m_rows;
}

void MainWindowController::collapseAllRows()
{
    m_window.outline().collapseAll();
}

void MainWindowController::refreshProject()
{
    m_projects->refreshProject();
}

void MainWindowController::refreshTimeSum()
{
    if (m_history)
        m_history->tick();
    // Ten times a second while the timer counts, and at every new
    // application: a sum nobody sees waits until the window shows again.
    if (m_sumRefreshHeld > 0 || !m_model.rowsShown()) {
        m_sumRefreshAsked = true;
        return;
    }
    m_sumRefreshAsked = false;
    const SumOfTimes::Sum sum = m_sum.sumForAllObjects(SumOfTimes::UseSelection);
    // The first tick of a second shows the sum with the rows' times.
    if (m_sumPace.isBeat()) {
        m_sumPace.beginBeat();
        showTimeSum(sum);
        return;
    }
    const SignedWholeSeconds time = wholeSeconds(sum.seconds);
    const bool sameRows = m_shownSum.valid && m_shownSum.mode == sum.mode && m_shownSum.summed == m_summed;
    const ShownSum& shown = m_shownSum;
    if (sameRows && time.negative == shown.time.negative && time.seconds == shown.time.seconds)
        return; // the text would not change
    if (sameRows && !time.negative && !shown.time.negative && time.seconds == shown.time.seconds + 1.0) {
        m_sumPace.wait(); // counted on: waits for the next second
        return;
    }
    showTimeSum(sum);
}

void MainWindowController::showTimeSum(const SumOfTimes::Sum& sum)
{
    m_sumPace.stopWaiting();
    m_sum.refreshTimeSum(m_window.sumLabel());
    m_shownSum = ShownSum{wholeSeconds(sum.seconds), sum.mode, m_summed, true};
}

void MainWindowController::setWindowShown(bool shown)
{
    m_windowShown = shown;
    showPages();
}

void MainWindowController::showPages()
{
    const bool history = m_window.showsHistory();
    const bool outlineShown = m_windowShown && !history;
    m_history->setShown(m_windowShown && history);
    if (outlineShown == m_model.rowsShown())
        return;
    ++m_summed; // shown again, the sum is shown at once
    m_model.setRowsShown(outlineShown);
    if (outlineShown && m_projects)
        m_projects->outlineShown();
    if (outlineShown && m_sumRefreshAsked && m_sumRefreshHeld == 0)
        refreshTimeSum();
}

void MainWindowController::setLiveHistory(HistoryRecorder* recorder)
{
    m_history->setRecorder(recorder);
}

void MainWindowController::withOneSumRefresh(const std::function<void()>& work)
{
    ++m_sumRefreshHeld;
    work();
    if (--m_sumRefreshHeld == 0 && m_sumRefreshAsked) {
        m_sumRefreshAsked = false;
        refreshTimeSum();
    }
}

void MainWindowController::showCutoffValue(const QString& clockText)
{
    m_window.cutoffValueDisplay().setText(clockText);
}

void MainWindowController::noteExpansion(const QModelIndex& index, bool expanded)
{
    // Whether a search blocks remembering is decided now, not at the flush.
    if (m_search.blockExpansionSaveWhileSearching())
        return;
    m_pendingExpansions.emplace_back(index.data(TimeOutlineModel::UuidRole).toByteArray(), expanded);
    if (!m_expansionFlush.isActive())
        m_expansionFlush.start();
}

void MainWindowController::flushExpansions()
{
    m_expansionFlush.stop();
    const std::vector<std::pair<QByteArray, bool>> pending = std::move(m_pendingExpansions);
    m_pendingExpansions.clear();
    // In order, each run of openings or closings at once.
    for (std::size_t first = 0; first < pending.size();) {
        std::vector<QByteArray> run;
        std::size_t next = first;
        for (; next < pending.size() && pending[next].second == pending[first].second; ++next)
            run.push_back(pending[next].first);
        if (pending[first].second)
            m_projects->expandUUIDs(run);
        else
            m_projects->collapseUUIDs(run);
        first = next;
    }
}

void MainWindowController::showLastResetDate()
{
    m_window.actions().clearTimers->setToolTip(
        tr("Set every timer back to zero (last cleared %1)").arg(m_tracker.lastResetDateText()));
}

// --- The sum's view of the selection ------------------------------------------------

QModelIndexList MainWindowController::selectedSourceRows() const
{
    QModelIndexList rows = m_window.outline().selectionModel()->selectedRows(TimeOutlineModel::ProgramColumn);
    sortInViewOrder(rows);
    for (QModelIndex& row : rows)
        row = m_sorted.mapToSource(row);
    return rows;
}

TimeStoreNodeList MainWindowController::selectedObjects() const
{
    TimeStoreNodeList nodes;
    for (const QModelIndex& row : selectedSourceRows()) {
        TimeStoreNode* node = m_model.nodeForIndex(row);
        if (!node)
            continue;
        std::shared_ptr<TimeStoreNode> shared = node->shared_from_this();
        if (std::find(nodes.begin(), nodes.end(), shared) == nodes.end())
            nodes.push_back(std::move(shared));
    }
    return nodes;
}

bool MainWindowController::hasSelectionIndexPaths() const
{
    return m_window.outline().selectionModel()->hasSelection();
}

TimeStoreNodeList MainWindowController::topLevelContent() const
{
    if (m_outlineShowsApplications)
        return m_tracker.timeSet();
    return m_boundCategory ? m_boundCategory->children().value_or(TimeStoreNodeList()) : TimeStoreNodeList();
}

std::vector<QByteArray> MainWindowController::selectedUUIDs() const
{
    return m_model.uuidsForIndexes(selectedSourceRows());
}

// --- Projects ---------------------------------------------------------------------

void MainWindowController::showWithCategory(const std::shared_ptr<TimeStoreCategory>& category,
                                            const std::optional<std::vector<QByteArray>>& childUUIDs,
                                            PlistArray* expansion)
{
    withOneSumRefresh([&] { m_search.showWithCategory(category, childUUIDs, expansion); });
}

bool MainWindowController::blockExpansionSaveWhileSearching() const
{
    return m_search.blockExpansionSaveWhileSearching();
}

void MainWindowController::branchUUIDs(const std::vector<QByteArray>& uuids)
{
    m_tracker.branchUUIDs(uuids);
}

void MainWindowController::reverseProjectCacheChanged()
{
    // The rows of "All Timers" show their discs from the new lookup at once.
    if (m_outlineBound && m_outlineShowsApplications && m_projects)
        m_model.setReverseProjectCache(m_projects->reverseProjectCache());
}

void MainWindowController::reloadData()
{
    // The list keeps its selected row through a reload, as a table view does,
    // and without reporting it as a new selection. Expansions not handed on
    // yet go to the entry of that row before the rows change.
    flushExpansions();
    const int selected = selectedRow();
    m_projectList.reload();
    if (selected >= 0 && selected < m_projectList.rowCount()) {
        m_keepingProjectSelection = true;
        selectRow(selected);
        m_keepingProjectSelection = false;
    }
    if (m_history)
        m_history->timerSetsChanged();
}

int MainWindowController::selectedRow() const
{
    if (m_rowShownBeforeSelectionChange)
        return *m_rowShownBeforeSelectionChange;
    const QModelIndexList rows = m_window.projectList().selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MainWindowController::selectRow(int row)
{
    flushExpansions(); // made in the entry shown until now
    const QModelIndex index = m_projectList.index(row);
    QItemSelectionModel* selection = m_window.projectList().selectionModel();
    selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selection->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void MainWindowController::scrollRowToVisible(int row)
{
    m_window.projectList().scrollTo(m_projectList.index(row));
}

void MainWindowController::editRow(int row)
{
    if (row < 1)
        return; // "All Timers" keeps its name
    m_window.projectList().edit(m_projectList.index(row));
}

// --- The toolbar ---------------------------------------------------------------------

void MainWindowController::showTimerRunning()
{
    QAction* action = m_window.actions().startPause;
    action->setText(tr("Pause"));
    action->setIcon(ArtworkImages::icon(QStringLiteral("ToolbarPause")));
    action->setToolTip(tr("Pause the timer (Ctrl+T)"));
    m_timerShownRunning = true;
    showPlaceholder();
}

void MainWindowController::showTimerStopped()
{
    QAction* action = m_window.actions().startPause;
    action->setText(tr("Start"));
    action->setIcon(ArtworkImages::icon(QStringLiteral("ToolbarStart")));
    action->setToolTip(tr("Start the timer (Ctrl+T)"));
    m_timerShownRunning = false;
    showPlaceholder();
}

void MainWindowController::showPlaceholder()
{
    // What to do while the outline has no rows.
    QString text;
    if (!searchFieldString().isEmpty())
        text = tr("No timer matches the search");
    else if (!m_outlineShowsApplications)
        text = tr("Drag rows of All Timers onto this timer set to add them");
    else if (m_timerShownRunning)
        text = tr("Counting the time of the window in front");
    else
        text = tr("Press Start (Ctrl+T) to count the time of the window in front");
    m_window.outline().setPlaceholderText(text);
}

// --- Commands --------------------------------------------------------------------------

QMimeData* MainWindowController::mimeDataForRows(const std::vector<QByteArray>& uuids) const
{
    // Rendered when a receiver asks, from the store as it is then; nothing
    // once the window has gone.
    QPointer<const MainWindowController> self(this);
    return new ItemMimeData(
        PasteboardItem::forRows(uuids),
        [self](const PasteboardItem& item, PasteboardType type) -> std::optional<QByteArray> {
            if (!self)
                return std::nullopt;
            return self->m_pasteboard->provideDataForType(item, type);
        });
}

QMimeData* MainWindowController::mimeDataForProjectRow(int row) const
{
    QPointer<const MainWindowController> self(this);
    return new ItemMimeData(
        PasteboardItem::forProjectRow(std::uint64_t(std::max(row, 0))),
        [self](const PasteboardItem& item, PasteboardType type) -> std::optional<QByteArray> {
            if (!self)
                return std::nullopt;
            return self->m_pasteboard->provideDataForType(item, type);
        });
}

void MainWindowController::copy()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (m_window.projectList().hasFocus()) {
        if (const int row = selectedRow(); row >= 0)
            clipboard->setMimeData(mimeDataForProjectRow(row));
        return;
    }
    const std::vector<QByteArray> uuids = selectedUUIDs();
    if (!uuids.empty())
        clipboard->setMimeData(mimeDataForRows(uuids));
}

void MainWindowController::copySummaryTime()
{
    QGuiApplication::clipboard()->setText(m_sum.summaryTimeText(true));
}

void MainWindowController::deleteSelectedRows(bool force)
{
    // In the project list the keys delete the selected timer set: after a
    // question, or forced at once.
    if (m_window.projectList().hasFocus()) {
        if (force)
            m_projects->removeProject();
        else
            m_projects->tableViewDidRecieveDeleteKey(m_database.ui());
        return;
    }
    QSet<QByteArray> uuids;
    for (const QByteArray& uuid : selectedUUIDs())
        uuids.insert(uuid);
    if (uuids.isEmpty())
        return;
    if (force) {
        m_tracker.removeUUIDs(uuids);
        refreshTimeSum();
        return;
    }
    if (!m_search.mainItemIsSelected()) {
        m_projects->removeFromSelectedProject(uuids);
        return;
    }
    QPointer<MainWindowController> self(this);
    m_database.ui().confirm(
        Confirmation{tr("Delete selected times"),
                     tr("Are you sure you wish permanently delete the selected timing rows?"), tr("Keep"),
                     tr("Delete")},
        [self, uuids](bool confirmed) {
            if (!self || !confirmed)
                return;
            self->m_tracker.removeUUIDs(uuids);
            self->refreshTimeSum();
        });
}

void MainWindowController::renameCurrentRow()
{
    if (m_window.projectList().hasFocus()) {
        editRow(selectedRow());
        return;
    }
    CVOutlineDisplayView& outline = m_window.outline();
    const QModelIndex current = outline.currentIndex();
    if (current.isValid())
        outline.edit(current.siblingAtColumn(TimeOutlineModel::ProgramColumn));
}

void MainWindowController::freezeClicked(const QModelIndex& viewIndex)
{
    const QModelIndex source = m_sorted.mapToSource(viewIndex);
    TimeStoreNode* node = m_model.nodeForIndex(source);
    // A pruned view of an application cannot be frozen, nor can a frozen node again.
    if (!node || !source.data(TimeOutlineModel::SupportsFreezeRole).toBool() || node->branched())
        return;
    const std::shared_ptr<TimeStoreNode> keep = node->shared_from_this();
    m_tracker.branchNode(node);

    // The frozen row keeps its place in the tree: open its parent and let the
    // user name it.
    const QModelIndex frozen = m_sorted.mapFromSource(m_model.indexForNode(node));
    if (!frozen.isValid())
        return;
    CVOutlineDisplayView& outline = m_window.outline();
    if (frozen.parent().isValid())
        outline.expand(frozen.parent());
    outline.scrollTo(frozen);
    outline.selectionModel()->setCurrentIndex(frozen, QItemSelectionModel::ClearAndSelect |
                                                          QItemSelectionModel::Rows);
    outline.edit(frozen);
}

void MainWindowController::freezeSelectedRows()
{
    const std::vector<QByteArray> uuids = selectedUUIDs();
    if (!uuids.empty())
        m_tracker.branchUUIDs(uuids);
}

void MainWindowController::exportCsv()
{
    m_database.exportShownToCSV();
}

void MainWindowController::clearTimers()
{
    m_database.clearTimers();
}

void MainWindowController::importDatabase()
{
    QPointer<MainWindowController> self(this);
    m_database.ui().runOpenPanel(OpenPanelRequest{QDir::homePath(), false, false},
                                 [self](const std::optional<QString>& path) {
                                     if (self && path)
                                         self->openDatabaseFile(*path);
                                 });
}

void MainWindowController::openDatabaseFile(const QString& path, std::function<void()> done)
{
    openDatabaseFiles({path}, std::move(done));
}

void MainWindowController::openDatabaseFiles(const QStringList& paths, std::function<void()> done)
{
    m_documentController->openDocumentsWithContentsOfURLs(
        paths, [this, done = std::move(done)](CVDocumentController::ImportResult result) {
            // The imported timers are written at once: a crash before the next
            // save would otherwise bring the old ones back, and the history
            // would add what was booked before the import on top of them.
            if (result == CVDocumentController::ImportResult::Imported)
                m_database.saveSettingsToDiskAtURL();
            if (done)
                done();
        });
}

void MainWindowController::quit()
{
    const std::function<bool()> question =
        m_quitQuestion ? m_quitQuestion : [this] { return askBeforeQuitting(&m_window); };
    if (m_quitHost.applicationShouldTerminate(question) == QuitHost::TerminateReply::TerminateNow)
        Q_EMIT quitConfirmed();
}

} // namespace corvale
