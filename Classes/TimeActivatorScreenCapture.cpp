#include "Classes/TimeActivatorScreenCapture.h"

#include "Classes/TimeTracker.h"
#include "platform/Clock.h"

namespace corvale {

TimeActivatorScreenCapture::TimeActivatorScreenCapture(TimeTracker* tracker, DesktopPlatform& desktop,
                                                       Clock& clock, Scheduler& scheduler)
    : TimeActivator(tracker, desktop), m_clock(clock)
{
    m_updateTimer = scheduler.schedule(kPollIntervalSeconds, kPollToleranceSeconds, true,
                                       [this] { fastUpdateWindowName(); });
}

TimeActivatorScreenCapture::~TimeActivatorScreenCapture()
{
    m_updateTimer.reset();
    m_startDate.reset();
    m_lastUpdateWindowDict.reset();
}

void TimeActivatorScreenCapture::computeInfoWithAppDict(const ActiveApplication& record)
{
    resetObservations();
    fastUpdateWindowNameForPID(record.processId);
}

void TimeActivatorScreenCapture::fastUpdateWindowNameForPID(std::int64_t processId)
{
    std::lock_guard guard(m_lock);
    // A copy: the tracker may be called below, and the list is the desktop's.
    std::optional<WindowRecord> front;
    for (const WindowRecord& record : desktop().onScreenWindows()) {
        if (record.layer == 0 && record.ownerProcessId == processId) {
            front = record;
            break;
        }
    }

    std::optional<QString> title;
    if (front)
        title = front->title ? *front->title : front->ownerName;

    if (!title || !m_windowUpdatingName || *title != *m_windowUpdatingName) {
        const QString documentName = title ? getDocStringNameForName(*title) : QString();
        const bool sameWindow = front && m_lastUpdateWindowDict &&
                                m_lastUpdateWindowDict->ownerProcessId == front->ownerProcessId &&
                                m_lastUpdateWindowDict->windowNumber == front->windowNumber;
        if (sameWindow && timeTracker())
            timeTracker()->renameWindowToName(documentName, front->windowNumber);
        m_windowUpdatingName = std::move(title);
        m_windowDocumentName = documentName;
    }

    m_lastUpdateWindowDict = std::move(front);
}

void TimeActivatorScreenCapture::fastUpdateWindowName()
{
    fastUpdateWindowNameForPID(desktop().activeApplication().processId);
    if (m_updateController)
        m_updateController->computeTime(this);
}

void TimeActivatorScreenCapture::mainWindowDidChange()
{
    std::lock_guard guard(m_lock);
    const ActiveApplication record = desktop().activeApplication();
    const QString appName = buildAppNameForDictionary(record);
    // The front switch has not been announced yet: the last poll may have
    // read another process's window.
    if (appName != currentAppName())
        fastUpdateWindowNameForPID(record.processId);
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
