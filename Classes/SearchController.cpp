// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SearchController.h"

#include "Classes/TimeStoreCategory.h"
#include "Classes/TimeTracker.h"
#include "base/TimeText.h"

namespace corvale {

SearchController::SearchController(TimeTracker& tracker, MainOutlineBindings& window)
    : m_tracker(tracker), m_window(window)
{}

void SearchController::giveSearchStringToShownStore(const QString& searchString)
{
    if (m_searchingCategory)
        m_searchingCategory->setSearchString(searchString);
    else
        m_tracker.setSearchString(searchString);
}

void SearchController::searchText(const QString& fieldString)
{
    // The outline must not read the view while it is rebuilt.
    const bool searching = !fieldString.isEmpty();
    m_window.detachApplicationContent();
    m_window.detachOutlineBindings();
    giveSearchStringToShownStore(fieldString);
    // Blocking before the entry is shown again: otherwise that showing would
    // restore the remembered rows against the search result and forget every
    // remembered row the search hides, so clearing the search could not bring
    // them back.
    if (searching)
        m_blockExpansionSaveWhileSearching = true;
    m_window.refreshProject();

    if (searching) {
        OutlineExpansion::expandEverything(m_window.outline());
    } else {
        // Collapsing while the block still holds keeps the remembered rows.
        m_window.collapseAllRows();
    }
    m_blockExpansionSaveWhileSearching = searching;

    // Shown again so that, after a search, the remembered expansion returns.
    m_window.refreshProject();
    m_window.refreshTimeSum();
}

void SearchController::setSearchString(const QString& controlString)
{
    m_window.detachApplicationContent();
    m_tracker.setSearchString(controlString);
    m_window.bindApplicationContentToTracker();
}

void SearchController::setCutoffValue(float seconds)
{
    m_tracker.setCutoffTime(seconds);
    m_window.showCutoffValue(clockTimeString(static_cast<double>(seconds)));
}

void SearchController::showWithCategory(const std::shared_ptr<TimeStoreCategory>& category,
                                        const std::optional<std::vector<QByteArray>>& childUUIDs,
                                        PlistArray* expansion)
{
    m_window.detachOutlineBindings();
    const QString searchString = m_window.searchFieldString();
    if (category) {
        m_window.detachCategoryContent();
        m_searchingCategory = category;
        category->setSearchString(searchString);
        m_tracker.updateTimeStoreCategory(*category, childUUIDs.value_or(std::vector<QByteArray>{}));
        m_window.bindCategoryContent(category);
    } else {
        m_window.detachApplicationContent();
        m_searchingCategory.reset();
        m_tracker.setSearchString(searchString);
        m_window.bindApplicationContentToTracker();
    }
    m_window.bindOutline(!category);
    m_window.refreshTimeSum();

    OutlineExpansion::apply(m_window.outline(), m_blockExpansionSaveWhileSearching, expansion);
    m_mainItemIsSelected = !category;
}

} // namespace corvale
