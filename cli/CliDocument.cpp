// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliDocument.h"

#include "base/Localized.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/SingleInstanceLock.h"
#include "files/DatabaseFile.h"
#include "files/LoadedApplications.h"
#include "platform/Clock.h"
#include "plist/AppPaths.h"
#include "plist/DefaultSettings.h"
#include "plist/UserDefaults.h"
#include "projects/ProjectsFile.h"

#include <QDateTime>
#include <QFileInfo>

namespace corvale {

namespace {

UserDefaults& registeredDefaults(UserDefaults& defaults)
{
    DefaultSettings::registerDefaultSettings(defaults, AppPaths::applicationSupportFolder());
    return defaults;
}

} // namespace

CliDocument::CliDocument(const DatabaseArguments& arguments, CVUUIDManager::Loading registryLoading)
    : m_registry(registryLoading), m_defaults(UserDefaults::standardSettingsPath()),
      m_tracker(systemClock(), qtScheduler(), m_desktop, m_registry, m_notifications), m_ui(arguments.yes),
      m_controller(m_tracker, registeredDefaults(m_defaults), m_ui, projectsFileHooks()),
      m_trackerSettings(m_controller.defaults(), m_tracker)
{
    m_databaseGiven = !arguments.database.isEmpty();
    if (m_databaseGiven)
        m_controller.overrideMainStoreURL(arguments.database);
}

DatabaseHooks CliDocument::projectsFileHooks()
{
    DatabaseHooks hooks;
    // The commands write nothing they are not asked to: the file of an
    // earlier version is read where it is, and the window moves it.
    hooks.projects = [] { return ProjectsFile::loadDictionaries(ProjectsFile::fileToRead()); };
    hooks.setProjects = [this](const PlistArray& records) {
        m_projectsWritten = ProjectsFile::save(ProjectsFile::urlForCVProjects(),
                                               ProjectsFile::recordsFromPropertyList(PlistValue(records)));
    };
    return hooks;
}

std::optional<int> CliDocument::loadMainDatabase(Unreadable policy, Missing missing)
{
    const QString path = m_controller.mainStoreURL();
    LoadedApplications received(m_registry);
    const DatabaseReadResult read = DatabaseFile::readForLoad(path, received);
    if (read.outcome == DatabaseReadOutcome::Missing && m_databaseGiven &&
        missing == Missing::RefuseGivenOne) {
        Console::error(localized("cannot read the database %1: there is no such file").arg(path));
        return ExitStatus::Usage;
    }
    const bool unusable =
        read.outcome == DatabaseReadOutcome::Unreadable ||
        (read.outcome == DatabaseReadOutcome::Loaded && DatabaseFile::readsOnlyInPart(read.root));
    if (unusable && policy == Unreadable::Refuse) {
        const QString reason = read.outcome == DatabaseReadOutcome::Unreadable
                                   ? read.error
                                   : localized("it is a flat-layout file with an \"Apps\" array");
        Console::error(localized("cannot read the database %1: %2. Nothing was written.").arg(path, reason));
        return ExitStatus::Usage;
    }
    if (read.outcome == DatabaseReadOutcome::Loaded) {
        if (const PlistValue* version = read.root.find(DatabaseKeys::Version); version && version->isString())
            m_fileVersion = version->toString();
        else if (version && version->isNumber())
            m_fileVersion = QString::number(version->toReal());
    }
    m_controller.loadDatabase(path, read, &received);
    return std::nullopt;
}

void CliDocument::noteRunningTracker(bool withHistory)
{
    const QString path = m_controller.mainStoreURL();
    const std::optional<qint64> tracker = SingleInstanceLock::holderOf(path);
    if (!tracker)
        return;
    const QFileInfo file(path);
    const QString saved = file.exists()
                              ? localized("as of its last save at %1")
                                    .arg(file.lastModified().toLocalTime().toString(QStringLiteral("HH:mm")))
                              : localized("not saved yet");
    const QString committed =
        withHistory ? localized(", with what it committed to the history since") : QString();
    Console::note(
        localized("a tracker is running (process %1); times are %2%3").arg(*tracker).arg(saved, committed));
}

int CliDocument::saveMainDatabase()
{
    AppPaths::createApplicationSupportFolder();
    const Status written = m_controller.saveSettingsToDiskAtURL().get();
    // The registry is written at the same occasion; its failure has been told.
    const bool allWritten = m_controller.waitForPendingWrite().ok();
    if (!written.ok()) {
        Console::error(written.error());
        return ExitStatus::Failure;
    }
    return allWritten ? ExitStatus::Success : ExitStatus::Failure;
}

int CliDocument::notConfirmed(const QString& verb) const
{
    if (m_ui.lastQuestionUnanswered()) {
        Console::error(localized("no answer on standard input; give --yes to %1 without asking").arg(verb));
        return ExitStatus::Usage;
    }
    Console::error(localized("nothing was done: the answer was no"));
    return ExitStatus::Failure;
}

} // namespace corvale
