// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseController.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeActivator.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "base/ReadableFile.h"
#include "files/CsvExport.h"
#include "files/DatabaseFileNames.h"
#include "files/DatabaseSnapshot.h"
#include "files/DocumentUI.h"
#include "files/FreedMemory.h"
#include "files/LoadedApplications.h"
#include "files/PeriodicExport.h"
#include "files/TimeTrackerArchive.h"
#include "platform/Clock.h"
#include "plist/AppPaths.h"
#include "plist/PlistXmlWriter.h"
#include "plist/UserDefaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtDebug>

namespace corvale {

namespace {

DatabaseWriter::Outcome finishedOutcome(Status status)
{
    std::promise<Status> promise;
    promise.set_value(std::move(status));
    return promise.get_future().share();
}

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

DatabaseController::DatabaseController(TimeTracker& tracker, UserDefaults& defaults, DocumentUI& ui,
                                       DatabaseHooks hooks, std::unique_ptr<DatabaseWriter> writer)
    : m_tracker(tracker), m_defaults(defaults), m_ui(ui), m_hooks(std::move(hooks)), m_location(defaults),
      m_writer(writer ? std::move(writer) : std::make_unique<DatabaseWriter>()),
      m_periodicExport(std::make_unique<PeriodicExport>(*this)), m_writeFailures(ui)
{}

DatabaseController::~DatabaseController()
{
    m_periodicExport.reset();
    m_writer->waitForPendingWrite();
}

// --- Location ------------------------------------------------------------------

QString DatabaseController::applicationSupportFolder()
{
    return AppPaths::applicationSupportFolder();
}

QString DatabaseController::defaultMainStoreURL()
{
    return DatabaseLocation::defaultMainStoreURL();
}

void DatabaseController::setMainStoreURL(const QString& path)
{
    willChangeValueForKey(kPathDirectoryProperty);
    m_location.setMainStoreURL(path);
    didChangeValueForKey(kPathDirectoryProperty);
}

bool DatabaseController::isMainStorePath(const QString& path)
{
    return cleanAbsolute(path) == mainStoreURL();
}

void DatabaseController::revealDatabaseInFinder()
{
    m_ui.revealInFileViewer(mainStoreURL());
}

void DatabaseController::chooseDatabaseDirectory()
{
    SavePanelRequest request;
    request.message = localized("Set storage database location.");
    request.startPath = mainStoreURL();
    request.allowedSuffixes = {DatabaseLocation::kFileExtension};
    m_ui.runSavePanel(request, [this](const std::optional<QString>& chosen) {
        if (!chosen)
            return;
        const Status copied = copyDatabaseTo(*chosen);
        if (!copied.ok()) {
            m_ui.showError(localized("The database could not be copied."), copied.error());
            return;
        }
        setMainStoreURL(*chosen);
    });
}

Status DatabaseController::copyDatabaseTo(const QString& target)
{
    // The copy is of the database as last written: let a running write end first.
    waitForPendingWrite();
    const QString source = mainStoreURL();
    if (QFileInfo::exists(target) || QFileInfo(target).isSymLink())
        return Status::failure(localized("%1 already exists").arg(target));
    if (!QFileInfo::exists(source)) {
        // Nothing written yet: the new place starts with the store as it is.
        return m_writer
            ->write(target, PlistValue(DatabaseSnapshot::take(m_tracker, std::nullopt).rootDictionary()))
            .get();
    }
    const Result<QByteArray> bytes = ReadableFile::read(source);
    if (!bytes)
        return Status::failure(bytes.error());
    return AtomicFileWriter::writeFile(target, *bytes);
}

void DatabaseController::restoreDefaultDatabaseLocation()
{
    setMainStoreURL(defaultMainStoreURL());
}

// --- Writing -------------------------------------------------------------------

DatabaseWriter::Outcome DatabaseController::saveSettingsToDiskAtURL(const QString& path)
{
    // The main database never carries the projects, even when named explicitly.
    const bool toMainStore = path.isEmpty() || isMainStorePath(path);
    const QString target = toMainStore ? mainStoreURL() : cleanAbsolute(path);
    if (Status protectedFile = protectUnreadableFile(target); !protectedFile.ok()) {
        qWarning().noquote() << localized("Could not save the database: %1").arg(protectedFile.error());
        if (!m_failureOutsideWriter)
            m_failureOutsideWriter = protectedFile;
        return finishedOutcome(protectedFile);
    }
    if (toMainStore) {
        // A resting poll has not booked the time since its last tick yet.
        m_tracker.timeActivator().resumeTicks();
        // The registry's save occasion is the database's: its changes since
        // the last one are written once, here.
        CVUUIDManager& registry = m_tracker.registry();
        const Status registryWritten =
            registry.saveIfChanged() ? Status::success() : Status::failure(registry.lastWriteError());
        m_writeFailures.written(localized("the UUID registry"), registryWritten);
        if (!registryWritten && !m_failureOutsideWriter)
            m_failureOutsideWriter = registryWritten;
    }
    // Only the copy of the store happens here; the dictionaries, the XML and
    // the file are made on the worker.
    auto taken = std::make_shared<const DatabaseSnapshot>(DatabaseSnapshot::take(
        m_tracker, toMainStore ? std::nullopt : std::optional<PlistArray>(projects())));
    DatabaseSaveObserver::SaveHooks hooks;
    if (toMainStore && m_saveObserver)
        hooks = m_saveObserver->mainDatabaseWillSave();
    // The XML is streamed from the snapshot; the root is made only for a
    // writer with a write function of its own.
    DatabaseWriter::Completion ended = std::move(hooks.writeEnded);
    if (toMainStore) {
        // Saves of the main database run in the background: a failure is shown.
        ended = [observed = std::move(ended), notice = &m_writeFailures](const Status& written) {
            if (observed)
                observed(written);
            notice->written(localized("the database"), written);
        };
    }
    return m_writer->write(
        target, [taken] { return PlistValue(taken->rootDictionary()); },
        [taken](PlistXmlWriter& out) { taken->writeXml(out); }, std::move(ended),
        std::move(hooks.beforeReplace));
}

Status DatabaseController::waitForPendingWrite()
{
    Status written = m_writer->waitForPendingWrite();
    if (m_failureOutsideWriter) {
        written = *m_failureOutsideWriter;
        m_failureOutsideWriter.reset();
    }
    return written;
}

Status DatabaseController::protectUnreadableFile(const QString& target)
{
    if (QFileInfo(target).isDir()) // never moved aside, never written over
        return Status::failure(localized("%1 is a directory, not a database file").arg(target));
    if (!m_unreadablePath || *m_unreadablePath != target)
        return Status::success();
    if (!QFileInfo::exists(target) && !QFileInfo(target).isSymLink()) {
        m_unreadablePath.reset(); // gone meanwhile: nothing left to keep
        return Status::success();
    }
    const QString aside = DatabaseFileNames::unreadableAsidePath(target, m_tracker.clock().now());
    QFile file(target);
    if (!file.rename(aside)) {
        return Status::failure(localized("%1 could not be read and could not be moved aside to %2 (%3); "
                                         "it is not written over")
                                   .arg(target, aside, file.errorString()));
    }
    qWarning().noquote() << localized("The unreadable database %1 was kept as %2").arg(target, aside);
    m_unreadablePath.reset();
    return Status::success();
}

// --- Reading -------------------------------------------------------------------

std::optional<PlistDictionary> DatabaseController::loadDictionaryFromURL(const QString& path)
{
    const DatabaseReadResult read = DatabaseFile::read(path);
    if (!loadDatabase(path, read).storeReplaced)
        return std::nullopt;
    return read.root;
}

DatabaseLoadResult DatabaseController::loadDatabase(const QString& path)
{
    LoadedApplications received(m_tracker.registry());
    DatabaseLoadResult result = loadDatabase(path, DatabaseFile::readForLoad(path, received), &received);
    // The parsed file is gone now; what it took is handed back.
    FreedMemory::returnToSystem();
    return result;
}

DatabaseLoadResult DatabaseController::loadDatabase(const QString& path, const DatabaseReadResult& read,
                                                    LoadedApplications* received)
{
    DatabaseLoadResult result{read.outcome, false, read.error};
    const bool isMain = isMainStorePath(path);
    if (read.outcome == DatabaseReadOutcome::Unreadable) {
        if (isMain) {
            m_unreadablePath = mainStoreURL();
            const QString message = localized("The database could not be read.");
            const QString detail =
                localized("%1: %2. The file is kept: before the next save it is moved aside "
                          "under a dated name.")
                    .arg(path, read.error);
            qWarning().noquote() << message << detail;
            m_ui.showError(message, detail);
        }
        return result;
    }
    if (read.outcome != DatabaseReadOutcome::Loaded)
        return result;
    Q_ASSERT(!read.appsReceived || received);
    result.storeReplaced =
        applyDatabaseDictionary(read.root, read.appsReceived ? received : nullptr).has_value();
    if (!result.storeReplaced && isMain) {
        // A flat file with an "Apps" array was read only in part: keep the file whole.
        m_unreadablePath = mainStoreURL();
        result.outcome = DatabaseReadOutcome::Unreadable;
        result.error =
            localized("%1 is a flat-layout file with an \"Apps\" array; it was read only in part").arg(path);
        qWarning().noquote() << result.error;
    }
    return result;
}

std::optional<PlistDictionary> DatabaseController::applyDatabaseDictionary(const PlistDictionary& root,
                                                                           LoadedApplications* received)
{
    // A running tracker would make a node for the front application during the
    // reset, beside the loaded one of the same name; start it again afterwards.
    const bool wasRunning = m_tracker.isRunning();
    if (wasRunning)
        m_tracker.setIsRunning(false);
    CVUUIDManager::DeferredWrites deferRegistryWrites(m_tracker.registry());
    m_tracker.reset();
    bool complete = true;
    if (DatabaseFile::isCurrentLayout(root)) {
        if (received)
            received->addTo(m_tracker);
        else if (const PlistValue* array = root.find(DatabaseKeys::Apps); array && array->isArray())
            TimeTrackerArchive::setArrayRepresentation(m_tracker, array->toArray());
        if (const PlistValue* reset = root.find(DatabaseKeys::LastResetDate); reset && reset->isDate())
            m_tracker.setLastResetDate(reset->toDate());
    } else {
        const FlatLayout flat = DatabaseFile::readFlatLayout(root);
        for (const FlatLayoutEntry& entry : flat.entries)
            m_tracker.addWindowWithName(entry.name, entry.seconds);
        if (!flat.skippedKeys.isEmpty())
            qWarning().noquote() << localized("Skipped flat-layout entries that hold no time: %1")
                                        .arg(flat.skippedKeys.join(QStringLiteral(", ")));
        complete = !flat.stoppedAtAppsArray;
    }
    // A search shown during the load would otherwise go on showing the view made before it.
    if (!m_tracker.searchString().isEmpty() || m_tracker.cutoffTime() > 0)
        m_tracker.reloadSearchFiltering();
    if (wasRunning)
        m_tracker.setIsRunning(true);
    if (!complete)
        return std::nullopt;
    computeTime();
    return root;
}

// --- CSV -----------------------------------------------------------------------

void DatabaseController::exportSet(const TimeStoreNodeList& applications)
{
    SavePanelRequest request;
    request.allowedSuffixes = {QStringLiteral("csv")};
    m_ui.runSavePanel(request, [this, applications](const std::optional<QString>& path) {
        if (!path)
            return;
        if (const Status written = exportCSVSet(applications, *path); !written.ok())
            m_ui.showError(localized("Error Exporting"), written.error());
    });
}

void DatabaseController::exportShownToCSV()
{
    exportSet(m_tracker.timeSet());
}

void DatabaseController::exportAllToCSV()
{
    exportSet(fullTimeSetList());
}

Status DatabaseController::exportCSVSet(const TimeStoreNodeList& applications, const QString& path) const
{
    return CsvExport::exportCSVSet(applications, totalTime(), path);
}

TimeStoreNodeList DatabaseController::fullTimeSetList() const
{
    const TimeTracker::TimeSet& all = m_tracker.fullTimeSet();
    return TimeStoreNodeList(all.begin(), all.end());
}

double DatabaseController::totalTime() const
{
    return m_hooks.totalTime ? m_hooks.totalTime() : m_tracker.totalTime();
}

// --- Clearing ------------------------------------------------------------------

void DatabaseController::clearTimers(ClearCompletion completion)
{
    Confirmation question;
    question.title = localized("Clear Timers");
    question.informativeText = localized("Are you sure you wish to clear the currently visible timers?");
    question.safeButton = localized("Cancel");
    question.destructiveButton = localized("Clear Timers");
    m_ui.confirm(question, [this, completion = std::move(completion)](bool confirmed) {
        const std::optional<DatabaseWriter::Outcome> written = clearTimersSheetDidEnd(confirmed);
        if (completion)
            completion(written);
    });
}

std::optional<DatabaseWriter::Outcome> DatabaseController::clearTimersSheetDidEnd(bool confirmed)
{
    if (!confirmed)
        return std::nullopt;
    // Every timer goes, also those hidden by a search or the cutoff.
    m_tracker.reset();
    computeTime();
    DatabaseWriter::Outcome written = saveSettingsToDiskAtURL();
    refreshProject();
    return written;
}

// --- Hooks ---------------------------------------------------------------------

PlistArray DatabaseController::projects() const
{
    return m_hooks.projects ? m_hooks.projects() : PlistArray{};
}

void DatabaseController::setProjects(const PlistArray& projects) const
{
    if (m_hooks.setProjects)
        m_hooks.setProjects(projects);
}

void DatabaseController::computeTime() const
{
    if (m_hooks.computeTime)
        m_hooks.computeTime();
}

void DatabaseController::refreshProject() const
{
    if (m_hooks.refreshProject)
        m_hooks.refreshProject();
}

} // namespace corvale
