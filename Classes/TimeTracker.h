// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The tracker: owns the time store (the set of application nodes, live and
// frozen) and books time to the active application and window on every compute
// tick, or to the pseudo application "Idle" while the user is idle. The
// activator tells it about front switches, front windows and renames; run
// control starts and stops it. Booked intervals come from the steady clock.
// The rules (ApplicationRules) decide, when an application comes to the
// front, under which name its time is booked ("Private" for a blocked one)
// and whether its windows are; a private window title is booked as "Private
// window". Names and titles they leave out never reach a node, so nothing
// that reads the store (files, history, menus, the status line) meets them.
//
// Observable properties: "timeSet" (the set shown by views) and "lastResetDate".
//
// The class is spread over several sources: TimeTracker.cpp (store and
// booking), TimeTrackerFreezing.cpp (branchNode), TimeTrackerFormatting.cpp
// (the time texts) and the search and category sources of the views. Its
// database form is TimeTrackerArchive's, in files/.

#include "Classes/ApplicationRules.h"
#include "Classes/BookingListener.h"
#include "Classes/IdleTimeReader.h"
#include "Classes/PropertyObservable.h"
#include "Classes/RecentBookings.h"
#include "Classes/TimeStoreChanges.h"
#include "Classes/TimeStoreNode.h"
#include "Classes/TimeStoreWindow.h"
#include "plist/PropertyList.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QHash>
#include <QLocale>
#include <QSet>
#include <QString>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class CVUUIDManager;
class Clock;
class DesktopPlatform;
class NotificationCenter;
class Scheduler;
class TimeActivator;
class TimeStoreApp;
class TimeStoreCategory;

class TimeTracker : public PropertyObservable
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    using TimeSet = std::vector<std::shared_ptr<TimeStoreApp>>;

    // The pseudo application that receives idle time, and the front
    // applications that stand for it (screen saver, lock screen).
    static inline const QString kIdleAppName = QStringLiteral("Idle");
    static inline const QString kScreenSaverAppName = QStringLiteral("ScreenSaverEngine");
    static inline const QString kLoginWindowAppName = QStringLiteral("loginwindow");
    // Receives the time while nothing is in front and the desktop shows no
    // application of its own (no window of the desktop type).
    static inline const QString kDesktopAppName = QStringLiteral("Desktop");
    // Receives the time of every application a rule blocks; it has no windows.
    static inline const QString kPrivateAppName = QStringLiteral("Private");
    // The window of its application that receives the time of every window
    // whose title is private.
    static inline const QString kPrivateWindowName = QStringLiteral("Private window");
    // Keys of the refreshProjects() dictionary.
    static inline const QString kCurrentAppKey = QStringLiteral("Current App");
    static inline const QString kOldNameKey = QStringLiteral("Old Name");

    // The words form, with or without seconds ("includeSecondsWhenCopyingTime").
    static QString humanTimeStringForDouble(double seconds, bool includeSeconds);
    // The words form a screen reader speaks for a time on screen: whole
    // minutes, rounded down, and "less than a minute" below one, so that a
    // counting time reads anew at most once a minute.
    static QString spokenTimeStringForDouble(double seconds);

    // The settings the sums and texts follow, as typed values; kept in step
    // with the stored settings by TrackerSettings. The defaults are those
    // registered for the keys.
    struct Settings
    {
        bool includeSelfInSumOfTimes = true;
        bool includeIdleInSumOfTimes = false;
        bool includeSecondsWhenCopyingTime = false;
        // A new title of the same window renames its node instead of
        // switching to the document of that title.
        bool followWindowRenames = false;
    };
    const Settings& settings() const { return m_settings; }
    void setSettings(const Settings& settings) { m_settings = settings; }

    // The rules in force; kept in step with the stored ones by TrackerSettings.
    const ApplicationRules& applicationRules() const { return m_rules; }
    // The time until now goes where the old rules sent it; from now on the
    // front application and its window are booked as the new ones say. Each
    // rule that is new or changed and names timer sets files its
    // application's timer into them, when there is one.
    void setApplicationRules(ApplicationRules rules);
    // The document name of a window title: "Private window" for a private
    // title, else TimeActivator::getDocStringNameForName().
    QString documentNameForTitle(const QString& title) const;

    // The 16 bytes of a freshly generated random UUID.
    static QByteArray brandNewUUID();

    // Makes the window-list activator, which starts polling at once. The
    // clock, scheduler, desktop, registry and notification centre must outlive
    // the tracker; the nodes it makes take their UUIDs from the registry, and
    // the refresh and freeze notifications go to the centre.
    TimeTracker(Clock& clock, Scheduler& scheduler, DesktopPlatform& desktop, CVUUIDManager& registry,
                NotificationCenter& notifications);
    ~TimeTracker() override;
    TimeTracker(const TimeTracker&) = delete;
    TimeTracker& operator=(const TimeTracker&) = delete;

    // --- The store ---------------------------------------------------------
    // What views show: the search-filtered set while a search or cutoff is
    // active, else the whole store. The tracker, like everything that touches
    // the store, runs on the main thread only and takes no lock.
    TimeStoreNodeList timeSet() const;
    // The whole store, live and frozen applications.
    const TimeSet& fullTimeSet() const { return m_timeSet; }
    // Announces by row every change of fullTimeSet() and of each application's
    // windows(), and the nodes whose time, name or state changed.
    TimeStoreChanges& changes() { return m_changes; }
    // Files an application node of that name and time (the older flat
    // database form names applications "windows").
    TimeStoreApp* addWindowWithName(const QString& name, double timeSpent);
    // The live application of that name, or nullptr.
    TimeStoreApp* applicationNamed(const QString& name) const;

    TimeStoreApp* activeStoreApp() const { return m_activeStoreApp.lock().get(); }
    TimeStoreWindow* activeStoreWindow() const { return m_activeStoreWindow.lock().get(); }

    QDateTime lastResetDate() const { return m_lastResetDate; }
    void setLastResetDate(const QDateTime& date);

    TimeActivator& timeActivator() const { return *m_timeActivator; }
    IdleTimeReader& idleTimeReader() { return m_idleTimeReader; }
    Clock& clock() const { return m_clock; }
    Scheduler& scheduler() const { return m_scheduler; }
    DesktopPlatform& desktop() const { return m_desktop; }
    CVUUIDManager& registry() const { return m_registry; }
    NotificationCenter& notifications() const { return m_notifications; }

    // --- Tracking ----------------------------------------------------------
    // Makes the application of that name (as the desktop reports it) active
    // under the name its rule gives, creating its node when it is new (and
    // asking the projects to refresh, and to file it into the timer sets of
    // its rule). The screen saver and the lock screen become "Idle", which no
    // rule changes; an empty name changes nothing.
    void setCurrentApp(const QString& name);
    // The front application changed: books the running tick, makes the
    // activator's front application current and asks for its front window.
    void appDidChange();
    // Books the steady seconds from the date to now to the node, while running.
    // Never books a negative or empty interval.
    void updateActiveTimeInStore(TimeStoreNode* node, std::optional<double> fromSteadySeconds);
    // The front window kept its identity but its title now gives another
    // document name (a tab switch, mostly): the document of that name, found
    // or made, becomes the active window and takes the window reference. With
    // "followWindowRenames" the active window takes the name instead,
    // absorbing the time of a window already filed under it.
    void renameWindowToName(const QString& documentName, TimeStoreWindow::WindowElement window);
    // The activator's report of the front window: the application becomes
    // active, its window (found by element, else by name, else new) becomes
    // the active window and receives the unbooked time.
    void mainWindowDidChangeToAppName(const QString& appName, TimeStoreWindow::WindowElement window,
                                      const QString& documentName);
    // The unbooked time starts now.
    void resetInternalTimes();
    // Books the unbooked time to the active application, and to its active
    // window when the activator's last poll found that window in front, as
    // they stand, without asking the desktop: for a desktop that just
    // announced a change while the poll rested, so that the time before the
    // change goes where it belongs. Nothing while stopped.
    void bookUnbookedTime(bool windowInFront);
    // Told of every booking to an application and of idle time taken back
    // (not owned; nullptr for none).
    void setBookingListener(BookingListener* listener) { m_bookingListener = listener; }
    // When the booking listener wants the next booking; infinity for none.
    double nextBookingWanted() const
    {
        return m_bookingListener ? m_bookingListener->nextBookingWanted()
                                 : std::numeric_limits<double>::infinity();
    }
    void awakeFromSleep();
    // The compute tick, with run control's idle decision.
    void updateDisplayTime(bool idle);
    void setIsRunning(bool running);
    bool isRunning() const { return m_isRunning; }
    bool wasIdle() const { return m_wasIdle; }

    // Clears all timers; with the tracker running the front application returns at once.
    void reset();
    // Removes the application and window nodes whose UUID is in the set.
    void removeUUIDs(const QSet<QByteArray>& uuids);

    // --- Freezing ----------------------------------------------------------
    // Freezes an application or a window node: it keeps its time under a dated
    // name and a new UUID, and a fresh node of the old name takes over. Frozen
    // nodes and nodes of other kinds are left alone.
    void branchNode(TimeStoreNode* node);
    // Freezes every node that the UUIDs name (applications whole, and windows
    // whose application is not listed), skipping frozen ones.
    void branchUUIDs(const std::vector<QByteArray>& uuids);
    // The second half of an application freeze: {kCurrentAppKey: bool, kOldNameKey: string}.
    void refreshProjects(const PlistDictionary& info);
    // " (Frozen YYYY-MM-DD)" for the wall-clock date of now (FrozenName).
    QString frozenNameSuffix() const;

    // Adds applications made from a file to the store, announced as one reset.
    void addLoadedApplications(std::vector<std::shared_ptr<TimeStoreApp>> applications);

    // --- Views: search and cutoff, categories, sum of times -------------------
    // (TimeTrackerSearch.cpp, TimeTrackerCategories.cpp, TimeTrackerSum.cpp)
    // The name under which the desktop reports this program.
    static inline const QString kSelfAppName = QStringLiteral("Corvale");

    // Each holds the value and rebuilds the filtered view: the search string
    // only when it differs from the held one, the cutoff always. A cutoff of 0
    // or less is off.
    void setSearchString(const QString& searchString);
    const QString& searchString() const { return m_searchString; }
    void setCutoffTime(float cutoffTime);
    float cutoffTime() const { return m_cutoffTime; }
    // Rebuilds the filtered view from the whole store, announcing "timeSet"
    // around it. No search string and no cutoff: no filtered view.
    void reloadSearchFiltering();

    // The UUID of every application node of the whole store, in store order.
    std::vector<QByteArray> primaryUUIDs() const;
    // Every listed top-level node, and every listed window whose application
    // is not listed; excluding drops windows listed only as a listed
    // application's own. Walks the whole store, never the filtered view.
    TimeStoreNodeList timeChildrenForChildUUIDs(const std::vector<QByteArray>& uuids,
                                                bool excludingIncludedChildren) const;
    // Fills the category with the nodes the UUIDs name (not excluding).
    void updateTimeStoreCategory(TimeStoreCategory& category,
                                 const std::vector<QByteArray>& childUUIDs) const;

    // The time of every application of the whole store, leaving out "Idle"
    // unless includeIdleInSumOfTimes is set and this program (shown as
    // kSelfAppName) unless includeSelfInSumOfTimes is set.
    double totalTime() const;
    // "Database file (reset %1):" with the last reset date (medium date, short
    // time) in the locale. Announced with "lastResetDate".
    QString lastResetDateDisplayString() const;
    QString lastResetDateDisplayString(const QLocale& locale) const;
    // The last reset date alone, as the heading shows it.
    QString lastResetDateText(const QLocale& locale = QLocale()) const;

private:
    // Held by every operation that books time or changes nodes: the outermost
    // one announces the changed nodes once, after every row change it made.
    class ChangeBatch
    {
    public:
        explicit ChangeBatch(TimeTracker& tracker) : m_tracker(tracker) { ++m_tracker.m_changeBatchDepth; }
        ~ChangeBatch()
        {
            if (--m_tracker.m_changeBatchDepth == 0)
                m_tracker.announceChangedNodes();
        }
        ChangeBatch(const ChangeBatch&) = delete;
        ChangeBatch& operator=(const ChangeBatch&) = delete;

    private:
        TimeTracker& m_tracker;
    };
    // Appends the application to the store, announcing its row.
    void insertApplication(const std::shared_ptr<TimeStoreApp>& app);
    // Takes every application out of the store, announcing a reset.
    void clearApplications();
    // Remembers a node whose time changed, for the nodesChanged of the
    // outermost operation in progress.
    void noteChanged(const TimeStoreNode* node);
    void announceChangedNodes();
    // Books the window from the start of the unbooked time, or from where a
    // report between ticks left it, while running.
    void bookWindowSinceStart(TimeStoreWindow* window);

    // The active nodes are referred to, not owned: a node that leaves the
    // store stops being active by itself.
    void setActiveStoreApp(TimeStoreApp* app);
    void setActiveStoreWindow(TimeStoreWindow* window);
    void enterIdle();
    // Posts the filing of the application into the timer sets, when there are any.
    void fileIntoTimerSets(const TimeStoreApp& app, const QStringList& timerSets);
    void freezeWindow(TimeStoreWindow* window);
    void freezeApplication(TimeStoreApp* app);
    bool isInStore(const TimeStoreNode* node) const;
    void refreshSearchFilteringAfterRemoval();

    Clock& m_clock;
    Scheduler& m_scheduler;
    DesktopPlatform& m_desktop;
    CVUUIDManager& m_registry;
    NotificationCenter& m_notifications;

    TimeSet m_timeSet;
    // The search-filtered view while a search or cutoff is set (filled by the
    // views' reloadSearchFiltering); absent otherwise.
    std::optional<TimeStoreNodeList> m_searchFiltered;
    QString m_searchString;
    float m_cutoffTime = 0.0f;
    // Live applications by name (and frozen ones loaded under their frozen name).
    QHash<QString, std::shared_ptr<TimeStoreApp>> m_timeDictionary;
    // Counts the changes of m_timeDictionary. While it holds the value it had
    // when the active application was looked up, a report of that same name
    // needs no lookup: the tick asks for the application in front ten times a
    // second.
    std::uint64_t m_timeDictionaryGeneration = 0;
    std::uint64_t m_activeStoreAppGeneration = 0;
    QDateTime m_lastResetDate;

    std::weak_ptr<TimeStoreApp> m_activeStoreApp;
    std::weak_ptr<TimeStoreWindow> m_activeStoreWindow;
    std::unique_ptr<TimeActivator> m_timeActivator;
    IdleTimeReader m_idleTimeReader;
    RecentBookings m_recentBookings;
    BookingListener* m_bookingListener = nullptr;
    TimeStoreChanges m_changes;
    std::vector<std::weak_ptr<const TimeStoreNode>> m_changedNodes;
    // Kept between announcements so that a tick allocates nothing; taken
    // while in use, so an announcement made by a listener gets its own.
    std::vector<const TimeStoreNode*> m_announcedNodes;
    std::vector<std::shared_ptr<const TimeStoreNode>> m_announcedKept;
    int m_changeBatchDepth = 0;

    // How far the window time of the running tick is booked already.
    std::optional<double> m_windowBookedUntil;
    Settings m_settings;
    ApplicationRules m_rules;
    // The name the desktop reported for the active application, and whether
    // its windows are booked, as the rules said when it became active. Empty
    // after the rules change: the next report looks the rule up again.
    QString m_activeReportedName;
    bool m_activeAppKeepsTitles = true;
    double m_startingTime = 0.0;
    bool m_isRunning = false;
    bool m_wasIdle = false;
};

} // namespace corvale
