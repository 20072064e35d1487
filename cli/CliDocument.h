// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The document of a database command: a tracker that tracks nothing, the
// user's settings, registry and projects file, and the database operations
// with the terminal as their user interface.

#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeTracker.h"
#include "Classes/TrackerSettings.h"
#include "cli/CliDocumentUI.h"
#include "cli/HeadlessDesktop.h"
#include "files/DatabaseController.h"
#include "plist/UserDefaults.h"

#include <QCoreApplication>
#include <QString>
#include <optional>

namespace corvale {

struct DatabaseArguments;

class CliDocument
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // A document that only looks reads the registry file only if a node
    // needs it (CVUUIDManager::Loading::WhenNeeded).
    explicit CliDocument(const DatabaseArguments& arguments,
                         CVUUIDManager::Loading registryLoading = CVUUIDManager::Loading::AtOnce);

    enum class Unreadable
    {
        Refuse,    // stop with exit status 2; nothing is written
        MoveAside, // go on; the file is moved aside before the first write over it
    };
    enum class Missing
    {
        EmptyStore,     // a missing file is an empty store
        RefuseGivenOne, // but one named with --db is an error (a typing mistake, mostly)
    };
    // Reads the main database into the store. Answers an exit status when the
    // command must stop.
    std::optional<int> loadMainDatabase(Unreadable policy, Missing missing = Missing::EmptyStore);
    // On standard error when a tracker holds the database: what is shown is
    // as of its last save.
    void noteRunningTracker(bool withHistory = false);
    // Writes the main database and waits for it. Success or Failure.
    int saveMainDatabase();
    // The exit status after a question was not answered yes, with its message:
    // Usage when no answer could be read, Failure when the answer was no.
    int notConfirmed(const QString& verb) const;

    TimeTracker& tracker() { return m_tracker; }
    CVUUIDManager& registry() { return m_registry; }
    DatabaseController& controller() { return m_controller; }
    CliDocumentUI& ui() { return m_ui; }
    // The "Version" of the file read; nothing for a flat file or no file.
    const std::optional<QString>& fileVersion() const { return m_fileVersion; }
    // The outcome of the last write of the projects file.
    const Status& projectsWritten() const { return m_projectsWritten; }

private:
    DatabaseHooks projectsFileHooks();

    HeadlessDesktop m_desktop;
    // The registry file beside the data folder.
    CVUUIDManager m_registry;
    NotificationCenter m_notifications;
    // This user's settings file.
    UserDefaults m_defaults;
    TimeTracker m_tracker;
    CliDocumentUI m_ui;
    DatabaseController m_controller;
    TrackerSettings m_trackerSettings;
    std::optional<QString> m_fileVersion;
    bool m_databaseGiven = false;
    Status m_projectsWritten;
};

} // namespace corvale
