// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The tracker's search and cutoff: the filtered view that the outline shows
// while either is set. It is rebuilt only when one of them changes, never on
// a tick.

#include "Classes/SearchMatching.h"
#include "Classes/StoreProperties.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"

namespace corvale {

void TimeTracker::setSearchString(const QString& searchString)
{
    if (searchString == m_searchString)
        return;
    m_searchString = searchString;
    reloadSearchFiltering();
}

void TimeTracker::setCutoffTime(float cutoffTime)
{
    m_cutoffTime = cutoffTime;
    reloadSearchFiltering();
}

void TimeTracker::reloadSearchFiltering()
{
    willChangeValueForKey(StoreProperties::timeSet);
    m_searchFiltered.reset();
    if (!m_searchString.isEmpty() || m_cutoffTime > 0.0f) {
        const SearchMatching search(m_searchString);
        TimeStoreNodeList shown;
        for (const auto& app : m_timeSet) {
            if (auto pruned = app->prunedObjectForSearch(search, m_cutoffTime))
                shown.push_back(std::move(pruned));
        }
        m_searchFiltered = std::move(shown);
    }
    // Announced in every case, so that each will-change has its did-change.
    didChangeValueForKey(StoreProperties::timeSet);
}

} // namespace corvale
