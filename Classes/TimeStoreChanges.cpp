// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreChanges.h"

#include <algorithm>

namespace corvale {

void TimeStoreChanges::addListener(TimeStoreChangeListener* listener)
{
    if (listener && std::find(m_listeners.begin(), m_listeners.end(), listener) == m_listeners.end())
        m_listeners.push_back(listener);
}

void TimeStoreChanges::removeListener(TimeStoreChangeListener* listener)
{
    // Nulled rather than erased while a delivery walks the list by index.
    std::replace(m_listeners.begin(), m_listeners.end(), listener,
                 static_cast<TimeStoreChangeListener*>(nullptr));
    if (m_deliveryDepth == 0)
        std::erase(m_listeners, nullptr);
}

bool TimeStoreChanges::hasListeners() const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(), [](auto* l) { return l != nullptr; });
}

template <typename Call> void TimeStoreChanges::deliver(const Call& call)
{
    // Listeners added during the delivery are past the end taken here; removed
    // ones are only nulled until the outermost delivery ends, so that the
    // indices of every delivery in progress stay valid.
    const std::size_t count = m_listeners.size();
    ++m_deliveryDepth;
    for (std::size_t i = 0; i < count; ++i) {
        if (TimeStoreChangeListener* listener = m_listeners[i])
            call(*listener);
    }
    if (--m_deliveryDepth == 0)
        std::erase(m_listeners, nullptr);
}

void TimeStoreChanges::applicationsAboutToBeInserted(int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.applicationsAboutToBeInserted(first, last); });
}

void TimeStoreChanges::applicationsInserted(int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.applicationsInserted(first, last); });
}

void TimeStoreChanges::applicationsAboutToBeRemoved(int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.applicationsAboutToBeRemoved(first, last); });
}

void TimeStoreChanges::applicationsRemoved(int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.applicationsRemoved(first, last); });
}

void TimeStoreChanges::windowsAboutToBeInserted(const TimeStoreApp& app, int appRow, int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.windowsAboutToBeInserted(app, appRow, first, last); });
}

void TimeStoreChanges::windowsInserted(const TimeStoreApp& app, int appRow, int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.windowsInserted(app, appRow, first, last); });
}

void TimeStoreChanges::windowsAboutToBeRemoved(const TimeStoreApp& app, int appRow, int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.windowsAboutToBeRemoved(app, appRow, first, last); });
}

void TimeStoreChanges::windowsRemoved(const TimeStoreApp& app, int appRow, int first, int last)
{
    deliver([&](TimeStoreChangeListener& l) { l.windowsRemoved(app, appRow, first, last); });
}

void TimeStoreChanges::storeAboutToBeReset()
{
    deliver([](TimeStoreChangeListener& l) { l.storeAboutToBeReset(); });
}

void TimeStoreChanges::storeReset()
{
    deliver([](TimeStoreChangeListener& l) { l.storeReset(); });
}

void TimeStoreChanges::nodesChanged(const std::vector<const TimeStoreNode*>& nodes)
{
    if (nodes.empty())
        return;
    deliver([&](TimeStoreChangeListener& l) { l.nodesChanged(nodes); });
}

void TimeStoreChanges::setApplications(const std::vector<std::shared_ptr<TimeStoreApp>>* applications)
{
    m_applications = applications;
}

int TimeStoreChanges::rowOfApplication(const TimeStoreApp& app) const
{
    if (!m_applications)
        return -1;
    // A walk over pointers: windows come and go a few times a minute at most.
    const auto it = std::find_if(m_applications->begin(), m_applications->end(),
                                 [&app](const auto& candidate) { return candidate.get() == &app; });
    return it == m_applications->end() ? -1 : static_cast<int>(it - m_applications->begin());
}

} // namespace corvale
