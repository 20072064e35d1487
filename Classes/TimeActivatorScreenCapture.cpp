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
    fastUpdateWindowNameForPID(record.processId, record.activeWindow);
}

namespace {
std::optional<WindowRecord> frontWindowOf(const std::vector<WindowRecord>& windows, std::int64_t processId,
                                          std::uint64_t activeWindow)
{
    const WindowRecord* topmost = nullptr;
    for (const WindowRecord& record : windows) {
        if (record.ownerProcessId != processId)
            continue;
        // Focus without raise: the focused window is the front window.
        if (activeWindow != 0 && record.windowNumber == activeWindow) {
            if (record.desktop)
                return std::nullopt;
            if (record.layer == 0)
                return record;
        }
        if (!topmost && record.layer == 0) {
            // Without a focused window to look for, the topmost one is the answer.
            if (activeWindow == 0)
                return record;
            topmost = &record;
        }
    }
    return topmost ? std::optional<WindowRecord>(*topmost) : std::nullopt;
}
} // namespace

void TimeActivatorScreenCapture::fastUpdateWindowNameForPID(std::int64_t processId,
                                                            std::uint64_t activeWindow)
{
    // Windows whose process is not known carry 0, as do the pseudo
    // applications: they must never be taken for one another's.
    // A copy: the tracker may be called below, and the list is the desktop's.
    std::optional<WindowRecord> front =
        processId == 0 ? std::nullopt : frontWindowOf(desktop().onScreenWindows(), processId, activeWindow);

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
    const ActiveApplication record = frontApplication();
    fastUpdateWindowNameForPID(record.processId, record.activeWindow);
    if (m_updateController)
        m_updateController->computeTime(this);
}

void TimeActivatorScreenCapture::mainWindowDidChange()
{
    const ActiveApplication record = frontApplication();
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
