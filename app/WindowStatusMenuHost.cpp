// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/WindowStatusMenuHost.h"

#include "Classes/CVController.h"
#include "Classes/SumOfTimes.h"
#include "Classes/TimeActivator.h"
#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "base/Localized.h"
#include "base/TimeText.h"
#include "mainwindow/MainWindowController.h"
#include "projects/CVProjectController.h"

#include <QCollator>
#include <algorithm>

namespace corvale {

WindowStatusMenuHost::WindowStatusMenuHost(CorvaleDocument& document, MainWindowController& window,
                                           Actions actions)
    : m_document(document), m_window(window), m_actions(std::move(actions))
{}

std::vector<ProjectRecord> WindowStatusMenuHost::projects() const
{
    return m_window.projectController().projects();
}

TimeStoreNodeList WindowStatusMenuHost::applicationObjects() const
{
    // Every application, whatever the outline shows now, in the order its
    // sort gives: by name in the user's language, or by time.
    TimeStoreNodeList apps = m_document.tracker().timeSet();
    const TimeOutlineSortModel& sorted = m_window.sortedModel();
    const bool byTime = sorted.sortColumn() == TimeOutlineModel::TimeColumn;
    const bool descending = sorted.sortOrder() == Qt::DescendingOrder;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const auto compare = [&](const std::shared_ptr<TimeStoreNode>& a,
                             const std::shared_ptr<TimeStoreNode>& b) {
        const int names = collator.compare(a->sortName(), b->sortName());
        const int times = a->activeTime() < b->activeTime() ? -1 : a->activeTime() > b->activeTime() ? 1 : 0;
        return byTime ? (times != 0 ? times : names) : (names != 0 ? names : times);
    };
    std::stable_sort(apps.begin(), apps.end(), [&](const auto& a, const auto& b) {
        return descending ? compare(a, b) > 0 : compare(a, b) < 0;
    });
    return apps;
}

std::shared_ptr<TimeStoreCategory>
WindowStatusMenuHost::timeStoreCategoryForProjectDict(const ProjectRecord& record)
{
    // The project list's category, filled with the project's members from
    // the store as it is now.
    std::shared_ptr<TimeStoreCategory> category =
        m_window.projectController().timeStoreCategoryForProjectDict(record);
    if (category)
        m_document.tracker().updateTimeStoreCategory(*category, record.subtreeUUIDs());
    return category;
}

QString WindowStatusMenuHost::totalTimeStringForAllObjects(int) const
{
    // The end of "All Timers": the total of every timer, whatever entry or
    // selection the window shows.
    return SumOfTimes::labelFormatForMode(SumOfTimes::Total)
        .arg(clockTimeString(m_document.tracker().totalTime()));
}

bool WindowStatusMenuHost::isRunning() const
{
    return m_document.controller().runControl().isRunning();
}

void WindowStatusMenuHost::bringTimesUpToDate()
{
    m_document.tracker().timeActivator().resumeTicks();
}

void WindowStatusMenuHost::toggleCounting()
{
    m_document.controller().runControl().toggleCounting();
}

void WindowStatusMenuHost::setWindowStateShown(bool shown)
{
    if (shown && m_actions.showWindow)
        m_actions.showWindow();
}

void WindowStatusMenuHost::showPrefWindow()
{
    if (m_actions.showPreferences)
        m_actions.showPreferences();
}

void WindowStatusMenuHost::showAboutBox()
{
    if (m_actions.showAbout)
        m_actions.showAbout();
}

void WindowStatusMenuHost::terminate()
{
    if (m_actions.quit)
        m_actions.quit();
}

} // namespace corvale
