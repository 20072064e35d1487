// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeTracker.h"

#include "Classes/NotificationCenter.h"
#include "Classes/StoreProperties.h"
#include "Classes/TimeActivator.h"
#include "Classes/TimeStoreApp.h"
#include "platform/Clock.h"

#include <QUuid>
#include <algorithm>
#include <utility>

namespace corvale {

namespace {

template <typename Node> std::weak_ptr<Node> weakReferenceTo(Node* node)
{
    if (!node)
        return {};
    return std::static_pointer_cast<Node>(node->weak_from_this().lock());
}
} // namespace

QByteArray TimeTracker::brandNewUUID()
{
    return QUuid::createUuid().toRfc4122();
}

TimeTracker::TimeTracker(Clock& clock, Scheduler& scheduler, DesktopPlatform& desktop,
                         CVUUIDManager& registry, NotificationCenter& notifications)
    : m_clock(clock), m_scheduler(scheduler), m_desktop(desktop), m_registry(registry),
      m_notifications(notifications), m_idleTimeReader(desktop)
{
    m_timeActivator = TimeActivator::activatorForTracker(this, desktop, clock, scheduler);
    m_startingTime = clock.steadySeconds();
    m_lastResetDate = clock.now();
    m_changes.setApplications(&m_timeSet);
}

TimeTracker::~TimeTracker()
{
    m_timeActivator->teardown();
    m_timeActivator.reset();
    // Views may keep applications after the store is gone.
    for (const auto& app : m_timeSet) {
        app->setStoreChanges(nullptr);
        app->setScheduler(nullptr);
        app->setNotifications(nullptr);
    }
}

void TimeTracker::insertApplication(const std::shared_ptr<TimeStoreApp>& app)
{
    const int row = static_cast<int>(m_timeSet.size());
    m_changes.applicationsAboutToBeInserted(row, row);
    m_timeSet.push_back(app);
    app->setStoreChanges(&m_changes);
    app->setScheduler(&m_scheduler);
    app->setNotifications(&m_notifications);
    m_changes.applicationsInserted(row, row);
}

void TimeTracker::clearApplications()
{
    m_changes.storeAboutToBeReset();
    for (const auto& app : m_timeSet)
        app->setStoreChanges(nullptr);
    m_timeSet.clear();
    m_timeDictionary.clear();
    ++m_timeDictionaryGeneration;
    m_changedNodes.clear();
    m_changes.storeReset();
}

void TimeTracker::noteChanged(const TimeStoreNode* node)
{
    if (node && m_changes.hasListeners())
        m_changedNodes.push_back(node->weak_from_this());
}

void TimeTracker::announceChangedNodes()
{
    if (m_changedNodes.empty())
        return;
    std::vector<const TimeStoreNode*> nodes = std::move(m_announcedNodes);
    std::vector<std::shared_ptr<const TimeStoreNode>> kept = std::move(m_announcedKept);
    nodes.clear();
    kept.clear();
    for (const auto& weak : m_changedNodes) {
        std::shared_ptr<const TimeStoreNode> node = weak.lock();
        // Only nodes still in the store, each once.
        if (!node || node->storeChanges() != &m_changes ||
            std::find(nodes.begin(), nodes.end(), node.get()) != nodes.end())
            continue;
        nodes.push_back(node.get());
        kept.push_back(std::move(node));
    }
    m_changedNodes.clear();
    m_changes.nodesChanged(nodes);
    // Released here, not kept for the next announcement.
    kept.clear();
    m_announcedNodes = std::move(nodes);
    m_announcedKept = std::move(kept);
}

TimeStoreNodeList TimeTracker::timeSet() const
{
    if (m_searchFiltered)
        return *m_searchFiltered;
    return TimeStoreNodeList(m_timeSet.begin(), m_timeSet.end());
}

TimeStoreApp* TimeTracker::addWindowWithName(const QString& name, double timeSpent)
{
    auto app = std::make_shared<TimeStoreApp>(m_registry, name, timeSpent);
    willChangeValueForKey(StoreProperties::timeSet);
    m_timeDictionary.insert(app->name(), app);
    ++m_timeDictionaryGeneration;
    insertApplication(app);
    didChangeValueForKey(StoreProperties::timeSet);
    return app.get();
}

TimeStoreApp* TimeTracker::applicationNamed(const QString& name) const
{
    const auto it = m_timeDictionary.constFind(name);
    return it == m_timeDictionary.constEnd() ? nullptr : it->get();
}

void TimeTracker::setLastResetDate(const QDateTime& date)
{
    // The display string is derived from the date and changes with it.
    willChangeValueForKey(StoreProperties::lastResetDate);
    willChangeValueForKey(StoreProperties::lastResetDateDisplayString);
    m_lastResetDate = date;
    didChangeValueForKey(StoreProperties::lastResetDateDisplayString);
    didChangeValueForKey(StoreProperties::lastResetDate);
}

void TimeTracker::setActiveStoreApp(TimeStoreApp* app)
{
    if (m_activeStoreApp.lock().get() != app)
        m_activeStoreApp = weakReferenceTo(app);
}

void TimeTracker::setActiveStoreWindow(TimeStoreWindow* window)
{
    if (m_activeStoreWindow.lock().get() != window)
        m_activeStoreWindow = weakReferenceTo(window);
}

bool TimeTracker::isInStore(const TimeStoreNode* node) const
{
    return std::any_of(m_timeSet.begin(), m_timeSet.end(),
                       [node](const auto& app) { return app.get() == node; });
}

void TimeTracker::setCurrentApp(const QString& name)
{
    // Time in the screen saver and at the lock screen is idle time.
    const QString& reported =
        (name == kScreenSaverAppName || name == kLoginWindowAppName) ? kIdleAppName : name;
    if (reported.isEmpty())
        return;
    if (TimeStoreApp* active = activeStoreApp(); active &&
                                                 m_activeStoreAppGeneration == m_timeDictionaryGeneration &&
                                                 m_activeReportedName == reported)
        return;
    // Looked up when the front application changes, not on every tick. Idle
    // is the tracker's own: the sums and the idle time depend on its name.
    const ApplicationRules::Rule* rule = reported == kIdleAppName ? nullptr : m_rules.ruleFor(reported);
    const QString appName = rule ? rule->bookedName(reported, kPrivateAppName) : reported;
    m_activeReportedName = reported;
    m_activeAppKeepsTitles = !rule || rule->keepsTitles;
    m_activeStoreAppGeneration = m_timeDictionaryGeneration;
    if (TimeStoreApp* known = applicationNamed(appName)) {
        setActiveStoreApp(known);
        return;
    }

    willChangeValueForKey(StoreProperties::timeSet);
    auto app = std::make_shared<TimeStoreApp>(m_registry, appName, 0.0);
    m_timeDictionary.insert(appName, app);
    m_activeStoreAppGeneration = ++m_timeDictionaryGeneration;
    insertApplication(app);
    setActiveStoreApp(app.get());
    setActiveStoreWindow(nullptr);
    didChangeValueForKey(StoreProperties::timeSet);
    if (rule)
        fileIntoTimerSets(*app, rule->categories);
    m_notifications.post(kCorvaleRefreshProjectsNotification);
}

void TimeTracker::fileIntoTimerSets(const TimeStoreApp& app, const QStringList& timerSets)
{
    if (timerSets.isEmpty())
        return;
    PlistArray names;
    names.reserve(std::size_t(timerSets.size()));
    for (const QString& name : timerSets)
        names.emplace_back(name);
    PlistDictionary info;
    info.insert(kCorvaleTimerSetsUUIDKey, PlistValue(app.uuid()));
    info.insert(kCorvaleTimerSetsNamesKey, PlistValue(std::move(names)));
    m_notifications.post(kCorvaleFileIntoTimerSetsNotification, info);
}

void TimeTracker::setApplicationRules(ApplicationRules rules)
{
    ChangeBatch batch(*this);
    // The time until now went where the rules in force until now sent it.
    if (m_isRunning)
        bookUnbookedTime(m_timeActivator->frontWindowSeen());
    const ApplicationRules previous = std::exchange(m_rules, std::move(rules));
    m_activeReportedName.clear();
    m_timeActivator->documentNamesChanged();
    // The application in front, and its window, as the new rules book them.
    if (m_isRunning && !m_wasIdle) {
        setCurrentApp(m_timeActivator->currentAppName());
        m_timeActivator->mainWindowDidChange();
    }
    for (auto it = m_rules.rules().cbegin(); it != m_rules.rules().cend(); ++it) {
        if (it->categories.isEmpty())
            continue;
        if (const ApplicationRules::Rule* before = previous.ruleFor(it.key()); before && *before == *it)
            continue;
        if (TimeStoreApp* app = applicationNamed(it->bookedName(it.key(), kPrivateAppName)))
            fileIntoTimerSets(*app, it->categories);
    }
}

QString TimeTracker::documentNameForTitle(const QString& title) const
{
    return m_rules.isPrivateTitle(title) ? kPrivateWindowName : TimeActivator::getDocStringNameForName(title);
}

void TimeTracker::appDidChange()
{
    if (!m_isRunning)
        return;
    ChangeBatch batch(*this);
    updateDisplayTime(false);
    setCurrentApp(m_timeActivator->currentAppName());
    resetInternalTimes();
    m_timeActivator->mainWindowDidChange();
    m_startingTime = m_clock.steadySeconds();
}

void TimeTracker::mainWindowDidChangeToAppName(const QString& appName, TimeStoreWindow::WindowElement window,
                                               const QString& documentName)
{
    ChangeBatch batch(*this);
    // While the user is idle the time is Idle's: a report asked for by a
    // freeze or a removal must not make the front application active again.
    // Leaving idle clears the flag before it asks for the report.
    if (m_wasIdle)
        return;
    setCurrentApp(appName);
    TimeStoreApp* app = activeStoreApp();
    TimeStoreWindow* found = app && m_activeAppKeepsTitles && !documentName.isEmpty()
                                 ? app->windowStoreForName(documentName, window)
                                 : nullptr;
    setActiveStoreWindow(found);
    bookWindowSinceStart(found);
}

void TimeTracker::bookWindowSinceStart(TimeStoreWindow* window)
{
    // A report between ticks (after a freeze or a removal) books up to now;
    // the tick that follows books the window from there, not again from the
    // start of the tick.
    std::optional<double> from = m_timeActivator->startDate();
    if (from && m_windowBookedUntil && *m_windowBookedUntil > *from)
        from = m_windowBookedUntil;
    if (window && from && m_isRunning) {
        updateActiveTimeInStore(window, from);
        m_windowBookedUntil = m_clock.steadySeconds();
    }
}

void TimeTracker::updateActiveTimeInStore(TimeStoreNode* node, std::optional<double> fromSteadySeconds)
{
    if (!m_isRunning || !node || !fromSteadySeconds)
        return;
    const double now = m_clock.steadySeconds();
    const double seconds = now - *fromSteadySeconds;
    if (!(seconds > 0))
        return;
    ChangeBatch batch(*this);
    node->addTimeInterval(seconds);
    noteChanged(node);
    m_recentBookings.record(node, seconds, *fromSteadySeconds, now);
    if (m_bookingListener && node->isApp()) {
        const auto& app = static_cast<const TimeStoreApp&>(*node);
        const TimeStoreWindow* window = activeStoreWindow();
        if (window && window->application() != &app)
            window = nullptr;
        m_bookingListener->didBook(
            {app, window, seconds, m_clock.nowMSecsSinceEpoch(), m_wasIdle || app.name() == kIdleAppName});
    }
}

void TimeTracker::renameWindowToName(const QString& documentName, TimeStoreWindow::WindowElement element)
{
    TimeStoreWindow* window = activeStoreWindow();
    if (!m_isRunning || !window || documentName.isEmpty() || window->name() == documentName)
        return;
    ChangeBatch batch(*this);
    // The window's own application files it, which is not the active one
    // when the front application changed before the next window report.
    TimeStoreApp* app = window->application();
    // A private window is never renamed into a document, nor a document into
    // it: either would carry one's time, and so its existence, to the other.
    if (!m_settings.followWindowRenames || documentName == kPrivateWindowName ||
        window->name() == kPrivateWindowName) {
        // One window shows many documents (tabs): a new title is a switch to
        // the document of that title, and no time moves between documents.
        if (!app)
            return;
        window->clearWindowElement();
        setActiveStoreWindow(app->windowStoreForName(documentName, element));
        return;
    }
    if (app) {
        TimeStoreWindow* filed = app->windowFiledUnderName(documentName);
        if (filed && filed != window) {
            const std::shared_ptr<TimeStoreWindow> absorbed = app->takeWindowFiledUnderName(documentName);
            window->addTimeInterval(absorbed->activeTime());
        }
    }
    window->setName(documentName);
}

void TimeTracker::bookUnbookedTime(bool windowInFront)
{
    if (!m_isRunning)
        return;
    ChangeBatch batch(*this);
    // The active window stays named after its application lost the front (to
    // nothing in front, say), unbooked by the ticks since; while idle there is none.
    if (TimeStoreWindow* window = windowInFront && !m_wasIdle ? activeStoreWindow() : nullptr;
        window && window->application() == activeStoreApp())
        bookWindowSinceStart(window);
    updateActiveTimeInStore(activeStoreApp(), m_timeActivator->startDate());
    resetInternalTimes();
}

void TimeTracker::resetInternalTimes()
{
    m_timeActivator->resetObservations();
    m_startingTime = m_clock.steadySeconds();
}

void TimeTracker::awakeFromSleep()
{
    ChangeBatch batch(*this);
    m_wasIdle = true;
    if (m_isRunning)
        updateDisplayTime(true);
    resetInternalTimes();
}

void TimeTracker::enterIdle()
{
    m_wasIdle = true;
    // The user was already inactive for the whole span when the threshold was
    // reached. What was booked during it moves to Idle, from whichever nodes
    // received it; real seconds here, the shifted count is for thresholds only.
    const double span = static_cast<double>(m_idleTimeReader.nanosecondsSinceLastInput()) / 1e9;
    const double now = m_clock.steadySeconds();
    const double since = now - span;
    // Nothing before this process's bookings since the last reset is taken back.
    const double takenFrom = std::max(since, m_recentBookings.earliestStart().value_or(since));
    const double returned = m_recentBookings.takeBackSince(since, [this](const TimeStoreNode* node) {
        noteChanged(node);
        return node->isApp() && isInStore(node);
    });
    setCurrentApp(kIdleAppName);
    setActiveStoreWindow(nullptr);
    if (TimeStoreApp* idle = activeStoreApp(); idle && returned > 0) {
        idle->addTimeInterval(returned);
        noteChanged(idle);
        if (m_bookingListener)
            m_bookingListener->didMoveToIdle(
                m_clock.nowMSecsSinceEpoch() - qRound64((now - takenFrom) * 1000.0), *idle);
    }
    // No reset here: the seconds of this tick go to Idle with the booking
    // that follows, so that the whole span since the last input is Idle's.
}

void TimeTracker::updateDisplayTime(bool idle)
{
    ChangeBatch batch(*this);
    if (!m_wasIdle && idle) {
        enterIdle();
    } else if (m_wasIdle && !idle) {
        m_wasIdle = false;
        appDidChange();
    }
    if (!m_isRunning)
        return;
    if (m_timeActivator->trackDocumentTiming() && !idle)
        m_timeActivator->mainWindowDidChange();
    updateActiveTimeInStore(activeStoreApp(), m_timeActivator->startDate());
    resetInternalTimes();
}

void TimeTracker::setIsRunning(bool running)
{
    if (!m_isRunning)
        resetInternalTimes(); // the time while stopped is booked nowhere
    m_isRunning = running;
    if (running) {
        // The front application as it is now: no switch may ever be announced
        // for the one in front at the start (a screen saver already on, whose
        // time must still go to Idle).
        m_timeActivator->appDidChange();
    } else {
        resetInternalTimes();
    }
}

void TimeTracker::reset()
{
    willChangeValueForKey(StoreProperties::timeSet);
    clearApplications();
    m_activeStoreApp.reset();
    m_timeActivator->resetNotifications();
    m_activeStoreWindow.reset();
    m_recentBookings.clear();
    didChangeValueForKey(StoreProperties::timeSet);
    refreshSearchFilteringAfterRemoval();
    setLastResetDate(m_clock.now());
    appDidChange();
}

void TimeTracker::refreshSearchFilteringAfterRemoval()
{
    // A filtered view made before holds the removed nodes: views would go on
    // showing timers that are gone.
    if (m_searchFiltered)
        reloadSearchFiltering();
}

void TimeTracker::removeUUIDs(const QSet<QByteArray>& uuids)
{
    // Kept alive until the end, so that the checks below never meet a freed node.
    const std::shared_ptr<TimeStoreApp> keptApp = m_activeStoreApp.lock();
    const std::shared_ptr<TimeStoreWindow> keptWindow = m_activeStoreWindow.lock();
    const TimeSet keptSet = m_timeSet;
    bool appChanged = false;
    bool windowChanged = false;

    willChangeValueForKey(StoreProperties::timeSet);
    std::vector<TimeStoreApp*> removed;
    for (const auto& app : keptSet) {
        const bool removeApp = uuids.contains(app->uuid());
        if (removeApp) {
            removed.push_back(app.get());
            m_timeDictionary.removeIf([&app](const auto& entry) { return entry.value() == app; });
            ++m_timeDictionaryGeneration;
        } else {
            app->removeUUIDs(uuids);
        }
        if (app.get() == activeStoreApp()) {
            setActiveStoreApp(nullptr);
            appChanged = true;
        }
        if (TimeStoreWindow* window = activeStoreWindow()) {
            if (uuids.contains(window->uuid())) {
                setActiveStoreWindow(nullptr);
                windowChanged = true;
            } else if (removeApp && window->application() == app.get()) {
                // Its application is gone: no longer a window of the store.
                // Not reported again, which would bring the removed
                // application back while the tracker is stopped.
                setActiveStoreWindow(nullptr);
            }
        }
    }
    // Runs of removed rows leave from the last to the first, so that the rows
    // of every announcement are those of the store at that moment.
    for (int last = static_cast<int>(m_timeSet.size()) - 1; last >= 0; --last) {
        const auto isRemoved = [&removed, this](int row) {
            return std::find(removed.begin(), removed.end(), m_timeSet[row].get()) != removed.end();
        };
        if (!isRemoved(last))
            continue;
        int first = last;
        while (first > 0 && isRemoved(first - 1))
            --first;
        m_changes.applicationsAboutToBeRemoved(first, last);
        for (int row = first; row <= last; ++row)
            m_timeSet[row]->setStoreChanges(nullptr);
        m_timeSet.erase(m_timeSet.begin() + first, m_timeSet.begin() + last + 1);
        m_changes.applicationsRemoved(first, last);
        last = first;
    }
    didChangeValueForKey(StoreProperties::timeSet);
    refreshSearchFilteringAfterRemoval();

    if (appChanged)
        appDidChange();
    if (windowChanged)
        m_timeActivator->mainWindowDidChange();
}

void TimeTracker::addLoadedApplications(std::vector<std::shared_ptr<TimeStoreApp>> applications)
{
    willChangeValueForKey(StoreProperties::timeSet);
    // Thousands of rows at once: one reset, not one insertion each.
    m_changes.storeAboutToBeReset();
    m_timeSet.reserve(m_timeSet.size() + applications.size());
    for (std::shared_ptr<TimeStoreApp>& app : applications) {
        // A later entry of the same name takes the lookup slot; both stay in the store.
        m_timeDictionary.insert(app->name(), app);
        ++m_timeDictionaryGeneration;
        app->setStoreChanges(&m_changes);
        app->setScheduler(&m_scheduler);
        app->setNotifications(&m_notifications);
        m_timeSet.push_back(std::move(app));
    }
    m_changes.storeReset();
    didChangeValueForKey(StoreProperties::timeSet);
}

} // namespace corvale
