// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/CVDocumentController.h"

#include "base/Localized.h"
#include "files/DatabaseController.h"
#include "files/DatabaseFile.h"
#include "files/DatabaseFileNames.h"
#include "files/DocumentUI.h"

#include <QFileInfo>
#include <QtDebug>

namespace corvale {

namespace {

// Why the file cannot be imported, or nothing when it can.
QString importRefusal(const DatabaseReadResult& read, const QString& path)
{
    switch (read.outcome) {
    case DatabaseReadOutcome::Loaded:
        break;
    case DatabaseReadOutcome::Missing:
        return localized("%1 does not exist").arg(path);
    case DatabaseReadOutcome::Empty:
        return localized("%1 holds no timers").arg(path);
    case DatabaseReadOutcome::Unreadable:
        return read.error;
    }
    // Reading such a file stops part way; importing half of it helps nobody.
    if (DatabaseFile::readsOnlyInPart(read.root))
        return localized("%1 is a flat-layout file with an \"Apps\" array").arg(path);
    // Importing it would only empty the timers (the registry file, read as the
    // flat layout with every entry skipped, is one such file).
    if (!DatabaseFile::holdsTimers(read.root))
        return localized("%1 holds nothing that can be read as a timer").arg(path);
    return QString();
}

} // namespace

CVDocumentController::CVDocumentController(DatabaseController& mainController, DocumentUI& ui)
    : m_mainController(mainController), m_ui(ui)
{}

DatabaseController& CVDocumentController::makeUntitledDocumentOfType(const QString&) const
{
    return m_mainController;
}

void CVDocumentController::openDocumentWithContentsOfURL(const QString& path, bool, OpenCompletion completion)
{
    openDocumentsWithContentsOfURLs({path}, std::move(completion));
}

void CVDocumentController::openDocumentsWithContentsOfURLs(const QStringList& paths,
                                                           OpenCompletion completion)
{
    if (paths.isEmpty()) {
        if (completion)
            completion(ImportResult::Cancelled);
        return;
    }
    const QString& path = paths.back();
    auto read = std::make_shared<DatabaseReadResult>();
    std::weak_ptr<bool> alive = m_alive;
    m_ui.runInBackground(
        [read, path] { *read = DatabaseFile::read(path); },
        [this, alive, read, path, count = paths.size(), completion = std::move(completion)] {
            if (alive.expired())
                return;
            // A file that is no database changes nothing and asks nothing.
            if (const QString refusal = importRefusal(*read, path); !refusal.isEmpty()) {
                m_ui.showError(localized("The file could not be imported."), refusal);
                if (completion)
                    completion(ImportResult::Unreadable);
                return;
            }
            Confirmation question;
            question.title = localized("Replacing timers");
            question.informativeText =
                localized("Importing timers will replace all current timers. Your current timers will "
                          "be saved in a backup file next to the Corvale database.");
            if (count > 1)
                question.informativeText =
                    localized("Replace the timers with those of \"%1\", the last of %2 files?")
                        .arg(QFileInfo(path).fileName(), QString::number(count)) +
                    QLatin1Char(' ') + question.informativeText;
            question.safeButton = localized("Cancel");
            question.destructiveButton = localized("Replace");
            m_ui.confirm(question, [this, alive, read, completion](bool replace) {
                if (alive.expired())
                    return;
                const ImportResult result = windowAlertDidEnd(replace, *read);
                if (completion)
                    completion(result);
            });
        });
}

CVDocumentController::ImportResult CVDocumentController::windowAlertDidEnd(bool replace,
                                                                           const DatabaseReadResult& read)
{
    if (!replace)
        return ImportResult::Cancelled;
    // The backup holds the timers as they are now (not as last saved), with
    // the projects that the import may replace, under a name no earlier
    // backup has.
    const QString backup = DatabaseFileNames::nextImportBackupPath(m_mainController.mainStoreURL());
    const Status backedUp = m_mainController.saveSettingsToDiskAtURL(backup).get();
    if (!backedUp.ok()) {
        m_ui.showError(localized("No backup of the current timers could be written; "
                                 "nothing was imported."),
                       backedUp.error());
        return ImportResult::BackupFailed;
    }
    m_lastBackupPath = backup;

    const std::optional<PlistDictionary> loaded = m_mainController.applyDatabaseDictionary(read.root);
    if (loaded) {
        if (const PlistValue* projects = loaded->find(DatabaseKeys::Projects);
            projects && projects->isArray())
            m_mainController.setProjects(projects->toArray());
    }
    return ImportResult::Imported;
}

} // namespace corvale
