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
        const QString documentName = newTitle ? getDocStringNameForName(*newTitle) : QString();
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

void TimeActivatorScreenCapture::fastUpdateWindowName()
{
    const ActiveApplication record = frontApplication();
    fastUpdateWindowNameForPID(record.processId, record.activeWindow);
    if (!m_updateController)
        return;
    // Nothing runs the event loop within the tick, so the desktop's answer
    // cannot have changed before the report asks for it.
    m_polledFront = &record;
    m_updateController->computeTime(this);
    m_polledFront = nullptr;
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
