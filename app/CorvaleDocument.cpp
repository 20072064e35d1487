// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/CorvaleDocument.h"

#include "Classes/CVController.h"
#include "Classes/CVUUIDManager.h"
#include "Classes/NotificationCenter.h"
#include "Classes/RunControl.h"
#include "Classes/SystemSleepObserver.h"
#include "Classes/TimeTracker.h"
#include "Classes/TrackerSettings.h"
#include "files/PeriodicExport.h"
#include "files/PowerChangeAfterSave.h"
#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "projects/ProjectsFile.h"
#include "shell/CVApplicationDelegate.h"

namespace corvale {

CorvaleDocument::CorvaleDocument(DocumentServices services) : m_services(std::move(services))
{
    initializeClass();
    createTracker();

    DatabaseHooks hooks = m_services.hooks;
    if (!hooks.projects)
        hooks.projects = [] { return ProjectsFile::loadDictionaries(ProjectsFile::urlForCVProjects()); };
    hooks.computeTime = [this] {
        if (m_controller)
            m_controller->computeTime(nullptr);
    };
    m_database = std::make_unique<DatabaseController>(*m_tracker, m_services.defaults, m_services.ui, hooks);
    if (!m_services.databasePath.isEmpty())
        m_database->overrideMainStoreURL(m_services.databasePath);

    // Starts the heartbeat, whose first beat waits for the next turn of the
    // loop: the database below is read before it.
    m_controller = std::make_unique<CVController>(m_tracker, m_services.defaults);
    m_controller->runControl().setDatabaseSaver([this] { m_database->saveSettingsToDiskAtURL(); });
    m_sleepObserver = std::make_unique<SystemSleepObserver>(*m_powerGate, m_controller->runControl());

    // An unreadable file is kept and moved aside before the first write over it.
    m_loadResult = m_database->loadDatabase(m_database->mainStoreURL());

    m_appDelegate = std::make_unique<CVApplicationDelegate>(*m_controller, *m_database, m_services.defaults);
    m_database->periodicExport().updatedSaveTimerPeriodically();
}

CorvaleDocument::~CorvaleDocument()
{
    // Event sources first, so that nothing reaches a half-destroyed document.
    m_appDelegate.reset();
    m_sleepObserver.reset();
    m_powerGate.reset();
    m_controller.reset();
    m_database.reset(); // waits for the pending write
    m_trackerSettings.reset();
}

void CorvaleDocument::initializeClass()
{
    DefaultSettings::initializeControllerClass(m_services.defaults);
    // Owned by the document rather than made once per process, so that it
    // ends with the desktop it listens to.
    m_powerGate = std::make_unique<PowerChangeAfterSave>(m_services.desktop, [this] {
        if (m_database)
            m_database->waitForPendingWrite();
    });
}

void CorvaleDocument::createTracker()
{
    m_registry = std::make_unique<CVUUIDManager>();
    m_notifications = std::make_unique<NotificationCenter>();
    m_tracker = std::make_shared<TimeTracker>(m_services.clock, m_services.scheduler, m_services.desktop,
                                              *m_registry, *m_notifications);
    m_trackerSettings = std::make_unique<TrackerSettings>(m_services.defaults, *m_tracker);
}

void CorvaleDocument::finishLaunching()
{
    awakeFromNib();
    m_appDelegate->applicationDidFinishLaunching();
}

void CorvaleDocument::awakeFromNib()
{
    // The last run asked for the timer (it was counting at a quit or a
    // power-off), or the user wants it at every start.
    const bool asked = m_services.defaults.boolForKey(SettingsKeys::startCorvaleOnNextLaunch);
    if (asked)
        m_services.defaults.setBool(SettingsKeys::startCorvaleOnNextLaunch, false);
    if (asked || m_services.defaults.boolForKey(SettingsKeys::startTimerAtLaunch))
        m_controller->runControl().startTimer();
}

bool CorvaleDocument::observesSystemSleep() const
{
    return m_sleepObserver && m_sleepObserver->isRegistered();
}

} // namespace corvale
