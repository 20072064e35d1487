// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeActivator.h"

#include "Classes/TimeActivatorScreenCapture.h"
#include "Classes/TimeTracker.h"

#include <QtDebug>

namespace corvale {

std::unique_ptr<TimeActivator> TimeActivator::activatorForTracker(TimeTracker* tracker,
                                                                  DesktopPlatform& desktop, Clock& clock,
                                                                  Scheduler& scheduler)
{
    return std::make_unique<TimeActivatorScreenCapture>(tracker, desktop, clock, scheduler);
}

TimeActivator::TimeActivator(TimeTracker* tracker, DesktopPlatform& desktop)
    : m_timeTracker(tracker), m_desktop(desktop)
{
    setupAppChangeNotification();
}

TimeActivator::~TimeActivator()
{
    if (m_listening)
        m_desktop.removeListener(this);
}

bool TimeActivator::setupAppChangeNotification()
{
    if (m_listening)
        return true;
    if (!m_desktop.installFrontSwitchObserver()) {
        // Application changes are then noticed by the window poll alone.
        qWarning("Could not install app change handler.");
        return false;
    }
    m_desktop.addListener(this);
    m_listening = true;
    return true;
}

QString TimeActivator::buildAppNameForDictionary(const ActiveApplication& record) const
{
    if (!record.name.isEmpty())
        return record.name;
    if (record.path.isEmpty())
        return {};
    return m_desktop.bundleNameForPath(record.path);
}

ActiveApplication TimeActivator::frontApplication()
{
    ActiveApplication record = m_desktop.activeApplication();
    if (!record.name.isEmpty() || !record.path.isEmpty() || record.processId != 0)
        return record;
    // Nothing in front is ordinary on X11: the time is the desktop's, not
    // that of the application in front before (which may have quit).
    for (const WindowRecord& window : m_desktop.onScreenWindows()) {
        if (window.desktop && !window.ownerName.isEmpty())
            return {window.ownerName, {}, 0};
    }
    return {TimeTracker::kDesktopAppName, {}, 0};
}

ActiveApplication TimeActivator::appDidChange()
{
    ActiveApplication record = frontApplication();
    m_currentAppName = buildAppNameForDictionary(record);
    computeInfoWithAppDict(record);
    if (m_timeTracker)
        m_timeTracker->appDidChange();
    return record;
}

namespace {
bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}
} // namespace

QString TimeActivator::getDocStringNameForName(const QString& title)
{
    // Status decorations behind "(" (an edited mark, a message count) or "@"
    // (user and host in terminal titles) must not make separate documents.
    qsizetype begin = 0;
    while (begin < title.size() && title.at(begin).isSpace())
        ++begin;
    qsizetype end = begin;
    while (end < title.size() && title.at(end) != QLatin1Char('(') && title.at(end) != QLatin1Char('@'))
        ++end;
    while (end > begin && isSpaceOrTab(title.at(end - 1)))
        --end;
    qsizetype first = begin;
    while (first < end && isSpaceOrTab(title.at(first)))
        ++first;
    if (first == end)
        return {};
    return title.mid(first, end - first);
}

} // namespace corvale
