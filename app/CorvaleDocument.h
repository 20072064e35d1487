// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one document of a running tracker, put together in the order of the
// start-up: the class initialisation (defaults, application-support folder,
// sleep and wake), the tracker with its 0.1-second poll, the database read
// into it, run control wired to the database (stopping saves), the
// application delegate, the scheduled export and the heartbeat; at the end of
// launch the timer starts when the previous run asked for it, and the
// 900-second save and the session observers begin. The headless tracker and
// the window layer both build on it.

#include "files/DatabaseController.h"

#include <QString>
#include <memory>

namespace corvale {

class Clock;
class CVApplicationDelegate;
class CVController;
class CVUUIDManager;
class DesktopPlatform;
class DocumentUI;
class NotificationCenter;
class PowerChangeAfterSave;
class Scheduler;
class SystemSleepObserver;
class TimeTracker;
class TrackerSettings;
class UserDefaults;

struct DocumentServices
{
    Clock& clock;
    Scheduler& scheduler;
    DesktopPlatform& desktop;
    UserDefaults& defaults;
    DocumentUI& ui;
    // The main database for this process only (--db); empty for the usual one.
    QString databasePath;
    // Projects of the window's project controller; empty hooks read the
    // projects file. The compute tick is always run control's.
    DatabaseHooks hooks;
};

class CorvaleDocument
{
public:
    // Everything up to the heartbeat. The services must outlive the document.
    explicit CorvaleDocument(DocumentServices services);
    // Stops the timers and observers, and waits for the pending database write.
    ~CorvaleDocument();
    CorvaleDocument(const CorvaleDocument&) = delete;
    CorvaleDocument& operator=(const CorvaleDocument&) = delete;

    // The end of launch: starts the timer when "startCorvaleOnNextLaunch" is
    // set (clearing it), then the delegate's save timer and session observers.
    void finishLaunching();

    TimeTracker& tracker() const { return *m_tracker; }
    // The name-to-UUID registry at CVUUIDManager::savePath(), which the
    // tracker's nodes and the project list share.
    CVUUIDManager& registry() const { return *m_registry; }
    // Where the tracker posts its refresh and freeze notifications, which the
    // project list follows.
    NotificationCenter& notifications() const { return *m_notifications; }
    CVController& controller() const { return *m_controller; }
    DatabaseController& database() const { return *m_database; }
    CVApplicationDelegate& appDelegate() const { return *m_appDelegate; }
    // What reading the main database gave at start.
    const DatabaseLoadResult& loadResult() const { return m_loadResult; }
    // Whether sleep and wake reach the timer (false without logind).
    bool observesSystemSleep() const;

private:
    void initializeClass();
    void createTracker();
    void awakeFromNib();

    DocumentServices m_services;
    std::unique_ptr<CVUUIDManager> m_registry;
    std::unique_ptr<NotificationCenter> m_notifications;
    std::shared_ptr<TimeTracker> m_tracker;
    std::unique_ptr<TrackerSettings> m_trackerSettings;
    std::unique_ptr<DatabaseController> m_database;
    std::unique_ptr<CVController> m_controller;
    std::unique_ptr<PowerChangeAfterSave> m_powerGate;
    std::unique_ptr<SystemSleepObserver> m_sleepObserver;
    std::unique_ptr<CVApplicationDelegate> m_appDelegate;
    DatabaseLoadResult m_loadResult;
};

} // namespace corvale
