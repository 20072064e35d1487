// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The search and cutoff operations every node offers; the pruned view they
// make is TimeStorePruneProxy.

#include "Classes/SearchMatching.h"
#include "Classes/TimeStoreNode.h"
#include "Classes/TimeStorePruneProxy.h"

#include <QtGlobal>

namespace corvale {

std::shared_ptr<TimeStoreNode> TimeStoreNode::prunedObjectForSearch(const SearchMatching& search,
                                                                    float cutoffTime)
{
    const bool whole = TimeStorePruneProxy::passesItself(*this, search, cutoffTime);
    // The children are tested before a view is made, so that nodes with
    // nothing to show cost no view.
    if (!whole && !TimeStorePruneProxy::survivesPruning(*this, search, cutoffTime))
        return nullptr;
    std::shared_ptr<TimeStoreNode> self = weak_from_this().lock();
    Q_ASSERT_X(self, "prunedObjectForSearch", "nodes are owned through shared pointers");
    if (!self || whole)
        return self;
    return TimeStorePruneProxy::prunedProxyForObject(std::move(self), search, cutoffTime);
}

std::shared_ptr<TimeStoreNode> TimeStoreNode::prunedObjectForSearchString(const QString& searchString,
                                                                          float cutoffTime)
{
    return prunedObjectForSearch(SearchMatching(searchString), cutoffTime);
}

bool TimeStoreNode::matchesSearch(const SearchMatching& search) const
{
    if (m_searchSerial != search.serial()) {
        m_searchMatched = search.matches(renamedName());
        m_searchSerial = search.serial();
    }
    return m_searchMatched;
}

double TimeStoreNode::activeTimeForSearch(const SearchMatching& search) const
{
    if (matchesSearch(search))
        return activeTime();
    double sum = 0.0;
    if (const std::optional<TimeStoreNodeList> all = children()) {
        for (const auto& child : *all)
            sum += child->activeTimeForSearch(search);
    }
    return sum;
}

double TimeStoreNode::activeTimeForSearchString(const QString& searchString) const
{
    return activeTimeForSearch(SearchMatching(searchString));
}

} // namespace corvale
