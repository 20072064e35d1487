// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The database operations of the document: where the main database lies,
// writing and reading it, moving it, the CSV exports, the scheduled export and
// the clearing of all timers. Saves take a snapshot of the store on the main
// thread and write it on a worker thread.
//
// Observable property: "pathDirectory" (the path of the main database file).

#include "Classes/PropertyObservable.h"
#include "Classes/TimeStoreNode.h"
#include "base/Result.h"
#include "files/DatabaseFile.h"
#include "files/DatabaseLocation.h"
#include "files/DatabaseSaveObserver.h"
#include "files/DatabaseWriter.h"
#include "files/WriteFailureNotice.h"
#include "plist/PropertyList.h"

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace corvale {

class DocumentUI;
class LoadedApplications;
class PeriodicExport;
class TimeTracker;
class UserDefaults;

// What the database operations need of the rest of the document. Every hook
// may be left empty: projects are then none, and the total is the tracker's.
struct DatabaseHooks
{
    std::function<PlistArray()> projects;               // the project records
    std::function<void(const PlistArray&)> setProjects; // replaces the project list
    std::function<void()> refreshProject;               // shows the selected project again
    std::function<void()> computeTime;                  // the compute tick: shown times and sums
    std::function<double()> totalTime;                  // the tracker's total (CSV line 2)
};

// What loading a file gave. The parsed file itself is not kept: it would
// hold several times the store's memory for as long as the result lives.
struct DatabaseLoadResult
{
    DatabaseReadOutcome outcome = DatabaseReadOutcome::Missing;
    // The store was replaced by the file's content; false when it was left
    // as it was (or, for a flat file with an "Apps" array, partly filled).
    bool storeReplaced = false;
    QString error;
};

class DatabaseController : public PropertyObservable
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static inline const QString kPathDirectoryProperty = QStringLiteral("pathDirectory");
    static inline const QString kPeriodicSaveDirectoryProperty = QStringLiteral("periodicSaveDirectory");

    // The writer is made here unless given (tests give one with a write of their own).
    DatabaseController(TimeTracker& tracker, UserDefaults& defaults, DocumentUI& ui, DatabaseHooks hooks = {},
                       std::unique_ptr<DatabaseWriter> writer = nullptr);
    // Waits for the pending write.
    ~DatabaseController() override;
    DatabaseController(const DatabaseController&) = delete;
    DatabaseController& operator=(const DatabaseController&) = delete;

    TimeTracker& tracker() const { return m_tracker; }
    UserDefaults& defaults() const { return m_defaults; }
    DocumentUI& ui() const { return m_ui; }
    const DatabaseHooks& hooks() const { return m_hooks; }
    void setHooks(DatabaseHooks hooks) { m_hooks = std::move(hooks); }

    // --- Location ------------------------------------------------------------
    static QString applicationSupportFolder();
    static QString defaultMainStoreURL();
    QString mainStoreURL() { return m_location.mainStoreURL(); }
    void setMainStoreURL(const QString& path);
    // The main store for this process only, not recorded (the command line's --db).
    void overrideMainStoreURL(const QString& path) { m_location.overrideMainStoreURL(path); }
    QString pathDirectory() { return mainStoreURL(); }
    void revealDatabaseInFinder();
    // Asks for a new place, copies the database there and uses it from then on.
    void chooseDatabaseDirectory();
    void restoreDefaultDatabaseLocation();

    // --- Writing and reading -------------------------------------------------
    // With no path, writes the main database file (without "Projects"); with a
    // path, a copy there with the projects. The write runs on the worker; the
    // outcome is logged on failure and answered. An unreadable main database
    // found at load is moved aside before the first write over it.
    DatabaseWriter::Outcome saveSettingsToDiskAtURL(const QString& path = QString());
    // Told of every write of the main database (not owned; nullptr for none).
    void setSaveObserver(DatabaseSaveObserver* observer) { m_saveObserver = observer; }
    // Blocks until the writes asked for so far have ended (quit, power-off,
    // sleep). The first failure since the previous call, or success.
    Status waitForPendingWrite();
    // Where a file written in the background that could not be written is
    // told to the user (the database's saves and the registry's report there).
    WriteFailureNotice& writeFailures() { return m_writeFailures; }

    // Replaces the store with the file's content. Absent when the file is
    // missing, unreadable or empty (the store is left as it was), or is a flat
    // file with an "Apps" array. Loading the main database remembers an
    // unreadable file so that it is never written over.
    std::optional<PlistDictionary> loadDictionaryFromURL(const QString& path);
    DatabaseLoadResult loadDatabase(const QString& path);
    // The same for a file the caller has read already; when it was read
    // straight (appsReceived), `received` holds its applications.
    DatabaseLoadResult loadDatabase(const QString& path, const DatabaseReadResult& read,
                                    LoadedApplications* received = nullptr);
    // The loading steps over a dictionary already read: reset, fill, compute.
    // With `received`, the applications come from there (read straight from
    // the file) instead of from the root's "Apps".
    std::optional<PlistDictionary> applyDatabaseDictionary(const PlistDictionary& root,
                                                           LoadedApplications* received = nullptr);
    // The main database was found unreadable and has not been moved aside yet.
    bool mainStoreIsUnreadable() const { return m_unreadablePath.has_value(); }

    // --- CSV -------------------------------------------------------------------
    // Asks for a file, then writes the applications (or pruned proxies) to it.
    void exportSet(const TimeStoreNodeList& applications);
    void exportShownToCSV();
    void exportAllToCSV();
    // Line 2 always carries the total of the whole store.
    Status exportCSVSet(const TimeStoreNodeList& applications, const QString& path) const;
    TimeStoreNodeList fullTimeSetList() const;
    double totalTime() const;

    // --- Scheduled export ------------------------------------------------------
    // updatedSaveTimerPeriodically, performPeriodicSave, doPeriodicSave,
    // setPeriodicDaysOfWeek, selectProperPeriodicDaysOfWeek, setPeriodicSaveDirectory.
    PeriodicExport& periodicExport() const { return *m_periodicExport; }

    // --- Clearing --------------------------------------------------------------
    // Asks, then clears every timer (also those a search hides) and writes the
    // emptied database. The completion gets clearTimersSheetDidEnd's answer.
    using ClearCompletion = std::function<void(const std::optional<DatabaseWriter::Outcome>& written)>;
    void clearTimers(ClearCompletion completion = {});
    // The end of the question: true when the user chose to clear. Answers the
    // outcome of the write, or nothing when nothing was cleared.
    std::optional<DatabaseWriter::Outcome> clearTimersSheetDidEnd(bool confirmed);

    // --- Hooks -----------------------------------------------------------------
    PlistArray projects() const;
    void setProjects(const PlistArray& projects) const;
    void computeTime() const;
    void refreshProject() const;

private:
    // Moves an unreadable file out of the way before anything is written over it.
    Status protectUnreadableFile(const QString& target);
    Status copyDatabaseTo(const QString& target);
    bool isMainStorePath(const QString& path);

    TimeTracker& m_tracker;
    UserDefaults& m_defaults;
    DocumentUI& m_ui;
    DatabaseHooks m_hooks;
    DatabaseLocation m_location;
    std::unique_ptr<DatabaseWriter> m_writer;
    std::unique_ptr<PeriodicExport> m_periodicExport;
    std::optional<QString> m_unreadablePath;
    std::optional<Status> m_failureOutsideWriter;
    WriteFailureNotice m_writeFailures;
    DatabaseSaveObserver* m_saveObserver = nullptr;
};

} // namespace corvale
