// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The tracker's side of project categories: turning a project's UUIDs into
// the live nodes they name.

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeTracker.h"

#include <QSet>

namespace corvale {

std::vector<QByteArray> TimeTracker::primaryUUIDs() const
{
    std::vector<QByteArray> uuids;
    uuids.reserve(m_timeSet.size());
    for (const auto& app : m_timeSet)
        uuids.push_back(app->uuid());
    return uuids;
}

TimeStoreNodeList TimeTracker::timeChildrenForChildUUIDs(const std::vector<QByteArray>& uuids,
                                                         bool excludingIncludedChildren) const
{
    QSet<QByteArray> wanted(uuids.begin(), uuids.end());

    // Same-named windows of different applications share their UUID: a window
    // UUID listed only because a listed application owns such a window must
    // not pull in the other applications' windows.
    if (excludingIncludedChildren) {
        const QSet<QByteArray> listed = wanted;
        for (const auto& app : m_timeSet) {
            if (!listed.contains(app->uuid()))
                continue;
            for (const auto& window : app->windows()) {
                if (window->uuid() != app->uuid())
                    wanted.remove(window->uuid());
            }
        }
    }

    TimeStoreNodeList found;
    if (wanted.isEmpty())
        return found;
    for (const auto& app : m_timeSet) {
        if (wanted.contains(app->uuid())) {
            found.push_back(app);
            continue;
        }
        for (const auto& window : app->windows()) {
            if (wanted.contains(window->uuid()))
                found.push_back(window);
        }
    }
    return found;
}

void TimeTracker::updateTimeStoreCategory(TimeStoreCategory& category,
                                          const std::vector<QByteArray>& childUUIDs) const
{
    category.setChildren(timeChildrenForChildUUIDs(childUUIDs, false));
}

} // namespace corvale
