// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeActivatorScreenCapture.h"

#include "Classes/TimeTracker.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace corvale {

TimeActivatorScreenCapture::TimeActivatorScreenCapture(TimeTracker* tracker, DesktopPlatform& desktop,
                                                       Clock& clock, Scheduler& scheduler)
    : TimeActivator(tracker, desktop), m_clock(clock), m_scheduler(scheduler)
{
    startPolling();
}

TimeActivatorScreenCapture::~TimeActivatorScreenCapture()
{
    m_restTimer.reset();
    m_updateTimer.reset();
    m_startDate.reset();
    m_lastUpdateWindowDict.reset();
}

void TimeActivatorScreenCapture::computeInfoWithAppDict(const ActiveApplication& record)
{
    // A switch announced while a tick is under way (from a nested event loop)
    // makes the tick's record of the front application stale.
    m_polledFront = nullptr;
    resetObservations();
    fastUpdateWindowNameForPID(record.processId, record.activeWindow);
}

namespace {
// Points into the desktop's list: read it before anything can call the desktop again.
const WindowRecord* frontWindowOf(const std::vector<WindowRecord>& windows, std::int64_t processId,
                                  std::uint64_t activeWindow)
{
    const WindowRecord* topmost = nullptr;
    for (const WindowRecord& record : windows) {
        if (record.ownerProcessId != processId)
            continue;
        // Focus without raise: the focused window is the front window.
        if (activeWindow != 0 && record.windowNumber == activeWindow) {
            if (record.desktop)
                return nullptr;
            if (record.layer == 0)
                return &record;
        }
        if (!topmost && record.layer == 0) {
            // Without a focused window to look for, the topmost one is the answer.
            if (activeWindow == 0)
                return &record;
            topmost = &record;
        }
    }
    return topmost;
}
} // namespace

void TimeActivatorScreenCapture::fastUpdateWindowNameForPID(std::int64_t processId,
                                                            std::uint64_t activeWindow)
{
    // Windows whose process is not known carry 0, as do the pseudo
    // applications: they must never be taken for one another's.
    const WindowRecord* record =
        processId == 0 ? nullptr : frontWindowOf(desktop().onScreenWindows(), processId, activeWindow);
    std::optional<FrontWindow> front;
    if (record)
        front = FrontWindow{record->ownerProcessId, record->windowNumber};
    const QString* title = nullptr;
    if (record)
        title = record->title ? &*record->title : &record->ownerName;

    // The common tick: the same title as before, compared without a copy
    // (the desktop hands out the same shared text while nothing changed).
    const bool sameTitle = title && m_windowUpdatingName && *title == *m_windowUpdatingName;
    if (!sameTitle) {
        // Copied before the tracker is called: the list is the desktop's.
        std::optional<QString> newTitle;
        if (title)
            newTitle = *title;
        const QString documentName = newTitle ? documentNameOf(*newTitle) : QString();
        const bool sameWindow = front && m_lastUpdateWindowDict &&
                                m_lastUpdateWindowDict->ownerProcessId == front->ownerProcessId &&
                                m_lastUpdateWindowDict->windowNumber == front->windowNumber;
        if (sameWindow && timeTracker())
            timeTracker()->renameWindowToName(documentName, front->windowNumber);
        m_windowUpdatingName = std::move(newTitle);
        m_windowDocumentName = documentName;
    }

    m_lastUpdateWindowDict = front;
}

QString TimeActivatorScreenCapture::documentNameOf(const QString& title) const
{
    return timeTracker() ? timeTracker()->documentNameForTitle(title) : getDocStringNameForName(title);
}

void TimeActivatorScreenCapture::documentNamesChanged()
{
    if (!m_windowUpdatingName)
        return;
    QString documentName = documentNameOf(*m_windowUpdatingName);
    if (documentName == m_windowDocumentName)
        return;
    m_windowDocumentName = std::move(documentName);
    // As if the window had been given a title of that name.
    if (m_lastUpdateWindowDict && timeTracker())
        timeTracker()->renameWindowToName(m_windowDocumentName, m_lastUpdateWindowDict->windowNumber);
}

void TimeActivatorScreenCapture::startPolling()
{
    m_updateTimer = m_scheduler.schedule(kPollIntervalSeconds, kPollToleranceSeconds, true,
                                         [this] { fastUpdateWindowName(); });
}

void TimeActivatorScreenCapture::fastUpdateWindowName()
{
    m_changeAnnounced = false;
    m_inTick = true;
    m_lastTickAt = m_clock.steadySeconds();
    const ActiveApplication record = frontApplication();
    fastUpdateWindowNameForPID(record.processId, record.activeWindow);
    if (m_updateController) {
        // Nothing runs the event loop within the tick, so the desktop's answer
        // cannot have changed before the report asks for it.
        m_polledFront = &record;
        m_updateController->computeTime(this);
        m_polledFront = nullptr;
    }
    m_inTick = false;
    restIfQuiet();
}

double TimeActivatorScreenCapture::nextPollTickAfter(double moment) const
{
    // The poll's ticks fall on a grid from the last one: resting leaves ticks
    // out, never moves them.
    const double steps = std::ceil((moment - m_lastTickAt) / kPollIntervalSeconds - 1e-6);
    return m_lastTickAt + std::max(1.0, steps) * kPollIntervalSeconds;
}

void TimeActivatorScreenCapture::restUntil(double moment)
{
    m_updateTimer.reset();
    // Precise: the moment is the one the controller needs, not a rough one.
    const double wait = std::max(0.0, moment - m_clock.steadySeconds());
    m_restTimer = m_scheduler.schedule(wait, 0.0, false, [this] { endRest(); });
}

void TimeActivatorScreenCapture::restIfQuiet()
{
    if (m_changeAnnounced || isResting() || !isListening() || !desktop().announcesChanges())
        return;
    const double now = m_clock.steadySeconds();
    double until = now + kLongestRestSeconds;
    if (m_updateController)
        until = std::min(until, m_updateController->nextTickWanted(now));
    if (!(until - now >= kShortestRestSeconds))
        return;
    restUntil(nextPollTickAfter(until));
}

void TimeActivatorScreenCapture::endRest()
{
    // The tick of the moment that was waited for, then the poll from there.
    m_restTimer.reset();
    startPolling();
    fastUpdateWindowName();
}

void TimeActivatorScreenCapture::desktopMayHaveChanged()
{
    // Already waking for the poll's next tick: the rest ended at the first change.
    const bool wakingAlready = m_changeAnnounced;
    m_changeAnnounced = true;
    if (!isResting() || wakingAlready)
        return;
    // The time before the change is the state's that the rest left alone;
    // the poll's next tick sees the change, as it would have without the rest.
    if (m_updateController && timeTracker())
        timeTracker()->bookUnbookedTime(m_windowUpdatingName.has_value());
    restUntil(nextPollTickAfter(m_clock.steadySeconds()));
}

void TimeActivatorScreenCapture::frontApplicationSwitched()
{
    desktopMayHaveChanged();
    TimeActivator::frontApplicationSwitched();
}

void TimeActivatorScreenCapture::resumeTicks()
{
    if (isResting() && !m_inTick)
        endRest();
}

void TimeActivatorScreenCapture::createComputeTimerForController(ComputeTickTarget* controller)
{
    m_updateController = controller;
    // What the new controller needs is asked after the next tick.
    if (isResting())
        restUntil(nextPollTickAfter(m_clock.steadySeconds()));
}

void TimeActivatorScreenCapture::destroyComputeTimer()
{
    if (isResting() && m_updateController && !m_inTick)
        endRest();
    m_updateController = nullptr;
}

void TimeActivatorScreenCapture::mainWindowDidChange()
{
    ActiveApplication asked;
    const ActiveApplication& record = m_polledFront ? *m_polledFront : (asked = frontApplication());
    const QString appName = buildAppNameForDictionary(record);
    // The front switch has not been announced yet: the last poll may have
    // read another process's window.
    if (appName != currentAppName())
        fastUpdateWindowNameForPID(record.processId, record.activeWindow);
    if (!m_windowUpdatingName || !timeTracker())
        return;
    TimeStoreWindow::WindowElement element;
    if (m_lastUpdateWindowDict)
        element = m_lastUpdateWindowDict->windowNumber;
    timeTracker()->mainWindowDidChangeToAppName(appName, element, m_windowDocumentName);
}

void TimeActivatorScreenCapture::resetObservations()
{
    m_startDate = m_clock.steadySeconds();
}

} // namespace corvale
