// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The window half of the document's controller: it feeds the main outline
// from the store (all applications, the pruned view of a search or cutoff, or
// a project), keeps the sum of times, the cutoff and the toolbar in step with
// the tracker, and carries out the window's commands: copy and drag, delete,
// rename, freeze, export, clear, import and quit. The document exists before
// the window; connectWindow() wires the two once the window's controls exist.

#include "Classes/PropertyObservable.h"
#include "Classes/SearchController.h"
#include "Classes/SumOfTimes.h"
#include "Classes/TimerStateView.h"
#include "base/TimeText.h"
#include "files/CVDocumentController.h"
#include "mainwindow/PasteboardDataProvider.h"
#include "mainwindow/QuitHost.h"
#include "mainwindow/ShownTimePace.h"
#include "mainwindow/StorePasteboardRowSource.h"
#include "mainwindow/TimeOutlineModel.h"
#include "mainwindow/TimeOutlineSortModel.h"
#include "projects/ProjectControllerHost.h"
#include "projects/ProjectListView.h"
#include "projects/ProjectOutlineModel.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <memory>

class QMimeData;

namespace corvale {

class CVController;
class CVProjectController;
class HistoryRecorder;
class HistoryViewController;
class CVProjectListMenu;
class DatabaseController;
class CVWindow;
class TimeStoreChanges;
class OutlineColumnFit;
class UserDefaults;
class VisibleOutlineRows;
struct ProjectControllerServices;

// The parts of the document the window works with; none is owned.
struct MainWindowServices
{
    TimeTracker& tracker;
    CVController& controller;
    DatabaseController& database;
    QuitHost& quitHost;
};

class MainWindowController : public QObject,
                             public MainOutlineBindings,
                             public SumOfTimesSelection,
                             public ProjectControllerHost,
                             public ProjectListView,
                             public TimerStateView,
                             private PropertyObserver
{
    Q_OBJECT

public:
    // None is owned; all outlive the controller. The projects go to the file
    // the services name (the user's projects file by default).
    MainWindowController(const MainWindowServices& document, CVWindow& window,
                         const ProjectControllerServices& projectServices);
    ~MainWindowController() override;
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // The window's controls are connected: the projects are loaded and "All
    // Timers" is shown, the toolbar follows the timer and the last reset.
    void connectWindow();

    TimeOutlineModel& model() { return m_model; }
    TimeOutlineSortModel& sortedModel() { return m_sorted; }
    CVProjectController& projectController() const { return *m_projects; }
    ProjectOutlineModel& projectListModel() { return m_projectList; }
    CVProjectListMenu& projectMenu() const { return *m_projectMenu; }
    SearchController& search() { return m_search; }
    const SumOfTimes& sumOfTimes() const { return m_sum; }
    VisibleOutlineRows& visibleRows() const { return *m_rows; }
    // The widths of the outline's two columns.
    OutlineColumnFit& columns() const { return *m_columns; }

    // Whether the window is on screen (shown and not minimized). While it is
    // not, the outline's rows, the sum and the project refresh of new
    // applications leave the ticks alone; shown again, all are brought up to
    // date at once. Shown until told otherwise. While the History page is
    // shown instead, the outline's rows and the sum wait likewise.
    void setWindowShown(bool shown);

    // The History page's controller, and the tracker's bookings it follows
    // (none without a tracker; the recorder outlives the controller).
    HistoryViewController& history() const { return *m_history; }
    void setLiveHistory(HistoryRecorder* recorder);

    // --- Commands ------------------------------------------------------------
    // Ctrl+C: the selected rows of the main outline, or the selected project
    // when the project list has the keyboard.
    void copy();
    void copySummaryTime();
    // Delete asks in "All Timers" and takes the rows out of a project in a
    // project view; forced, the rows leave the store at once.
    void deleteSelectedRows(bool force);
    void renameCurrentRow();
    // The freeze strip of a row of the main outline (an index of the view).
    void freezeClicked(const QModelIndex& viewIndex);
    void freezeSelectedRows();
    void exportCsv();
    void clearTimers();
    void importDatabase();
    // A database file handed to the application (the command line, a file
    // manager, a second start): asks before it replaces the timers; done runs
    // once the question has ended.
    void openDatabaseFile(const QString& path, std::function<void()> done = {});
    // Several handed over at once: the last is imported, after one question.
    void openDatabaseFiles(const QStringList& paths, std::function<void()> done = {});
    // Asks first while the timer counts; announces quitConfirmed on yes.
    void quit();
    // The question before quitting; the window's message box by default.
    void setQuitQuestion(std::function<bool()> question) { m_quitQuestion = std::move(question); }

    // The clipboard data of rows or of a project-list row.
    QMimeData* mimeDataForRows(const std::vector<QByteArray>& uuids) const;
    QMimeData* mimeDataForProjectRow(int row) const;
    // The UUIDs of the selected rows of the main outline, in the order shown.
    std::vector<QByteArray> selectedUUIDs() const;

    // --- MainOutlineBindings ---------------------------------------------------
    void detachOutlineBindings() override;
    void bindOutline(bool toApplicationTreeController) override;
    void detachApplicationContent() override;
    void bindApplicationContentToTracker() override;
    void detachCategoryContent() override;
    void bindCategoryContent(const std::shared_ptr<TimeStoreCategory>& category) override;
    QString searchFieldString() const override;
    ExpandableOutline& outline() override;
    void collapseAllRows() override;
    void refreshProject() override;
    void refreshTimeSum() override;
    void showCutoffValue(const QString& clockText) override;

    // --- SumOfTimesSelection -----------------------------------------------------
    TimeStoreNodeList selectedObjects() const override;
    bool hasSelectionIndexPaths() const override;
    TimeStoreNodeList topLevelContent() const override;
    bool showsAllApplications() const override { return m_outlineShowsApplications; }

    // --- ProjectControllerHost -----------------------------------------------------
    void showWithCategory(const std::shared_ptr<TimeStoreCategory>& category,
                          const std::optional<std::vector<QByteArray>>& childUUIDs,
                          PlistArray* expansion) override;
    bool blockExpansionSaveWhileSearching() const override;
    void branchUUIDs(const std::vector<QByteArray>& uuids) override;
    bool outlineIsShown() const override { return m_windowShown; }
    void reverseProjectCacheChanged() override;

    // --- ProjectListView -------------------------------------------------------------
    void reloadData() override;
    int selectedRow() const override;
    void selectRow(int row) override;
    void scrollRowToVisible(int row) override;
    void editRow(int row) override;

    // --- TimerStateView ------------------------------------------------------------
    void showTimerRunning() override;
    void showTimerStopped() override;

Q_SIGNALS:
    // The user chose to quit and the database is written: the application
    // ends its run.
    void quitConfirmed();

private:
    void connectActions();
    void connectProjectList();
    // The outline and the History page each follow the ticks only while on screen.
    void showPages();
    void reloadOutlineContent();
    void showLastResetDate();
    void showPlaceholder();
    // Rows opened or closed reach the project controller together at the
    // next turn of the loop, and before another entry is shown: opening
    // every row of a large outline writes the remembered rows once.
    void noteExpansion(const QModelIndex& index, bool expanded);
    void flushExpansions();
    // Runs the work with the sum shown once at its end, however often the
    // work asks for it (a search asks four times, each walking the store).
    void withOneSumRefresh(const std::function<void()>& work);
    QModelIndexList selectedSourceRows() const;
    void didChange(PropertyObservable* object, const QString& property,
                   const PropertyChange& change) override;

    TimeTracker& m_tracker;
    CVController& m_controller;
    DatabaseController& m_database;
    QuitHost& m_quitHost;
    CVWindow& m_window;
    TimeOutlineModel m_model;
    UserDefaults& m_defaults;
    TimeOutlineSortModel m_sorted;
    ProjectOutlineModel m_projectList;
    CVProjectListMenu* m_projectMenu = nullptr;
    SearchController m_search;
    SumOfTimes m_sum;
    std::unique_ptr<CVProjectController> m_projects;
    std::unique_ptr<StorePasteboardRowSource> m_rowSource;
    std::unique_ptr<PasteboardDataProvider> m_pasteboard;
    std::unique_ptr<CVDocumentController> m_documentController;
    std::unique_ptr<HistoryViewController> m_history;
    VisibleOutlineRows* m_rows = nullptr;
    OutlineColumnFit* m_columns = nullptr; // owned by the outline
    std::shared_ptr<TimeStoreCategory> m_boundCategory;
    std::function<bool()> m_quitQuestion;
    std::vector<std::pair<QByteArray, bool>> m_pendingExpansions; // UUID, opened
    QTimer m_expansionFlush;
    bool m_applicationContentBound = false;
    bool m_outlineBound = false;
    bool m_outlineShowsApplications = true;
    bool m_connected = false;
    bool m_keepingProjectSelection = false;
    // While expansions made before a selection change are handed on, the
    // list reports the row they were made in.
    std::optional<int> m_rowShownBeforeSelectionChange;
    int m_sumRefreshHeld = 0;
    bool m_sumRefreshAsked = false;
    bool m_windowShown = true;
    bool m_timerShownRunning = false;
    // The sum on screen, and what it summed: a sum of the same rows that
    // counted on by one second waits for the pace, with the rows' times.
    struct ShownSum
    {
        SignedWholeSeconds time;
        std::int32_t mode = SumOfTimes::NoMode;
        quint64 summed = 0;
        bool valid = false;
    };
    void showTimeSum(const SumOfTimes::Sum& sum);
    ShownSum m_shownSum;
    // Moves on whenever the summed rows may have changed: the selection,
    // rows that come or go, the content shown.
    quint64 m_summed = 0;
    ShownTimePace m_sumPace;
};

} // namespace corvale
