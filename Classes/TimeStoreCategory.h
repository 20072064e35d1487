// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The node that shows one project: its children are the live application and
// window nodes the project's UUIDs name, its time is the sum of theirs, and it
// can be searched like the store. Observers hear "children" around every new
// search result and "activeTimeString" whenever a member's time changes.

#include "Classes/PropertyObservable.h"
#include "Classes/SearchMatching.h"
#include "Classes/TimeStoreNode.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>
#include <optional>

namespace corvale {

class TimeStoreCategory : public TimeStoreNode, private PropertyObserver
{
public:
    static inline const QLatin1StringView kClassName{"TimeStoreCategory"};

    // The UUID goes through the registry under "TimeStoreCategory" + name: a
    // given one is filed there and the registry's answer taken; without one the
    // registry's UUID for that key is used, so a project keeps its category UUID
    // for as long as its name stays the same.
    TimeStoreCategory(CVUUIDManager& registry, const QString& name, const QByteArray& uuid = QByteArray());
    // Drops the members, which ends the observation of each of them.
    ~TimeStoreCategory() override;

    QLatin1StringView className() const override { return kClassName; }

    // The name is fixed at creation. Changing it is a programming error: it is
    // reported (an assertion in debug builds, a logged warning otherwise) and
    // ignored.
    void setName(const QString& name) override;

    // Takes the members, in the given order, and searches again. The same
    // members in the same order as those held keep their observation (and,
    // without a search, change nothing); otherwise the old members stop being
    // observed and the new ones are observed.
    void setChildren(TimeStoreNodeList members);
    const TimeStoreNodeList& members() const { return m_childrenArray; }

    // Holds the string and searches again when it differs from the held one.
    void setSearchString(const QString& searchString);
    const QString& searchString() const { return m_search.searchString(); }
    // Rebuilds the search result (members pruned by the search string, no
    // cutoff), announcing "children" around it. No search string, no result.
    void refreshSearch();
    // The pruned members while a search string is set.
    const std::optional<TimeStoreNodeList>& searchArray() const { return m_searchArray; }

    // The search result when there is one, else the members.
    std::optional<TimeStoreNodeList> children() const override;
    // The exact double sum of the times of children(); a pruned view counts
    // with its whole node's time.
    double activeTime() const override;
    // True when children() is empty.
    bool isLeaf() const override;

    // Two categories are equal when they have the same name; the hash follows
    // the name too, so that equality and hashing agree.
    bool isEqual(const TimeStoreNode& other) const;
    std::size_t hash() const;

private:
    void willChange(PropertyObservable* object, const QString& property) override;
    void didChange(PropertyObservable* object, const QString& property,
                   const PropertyChange& change) override;
    const TimeStoreNodeList& shownNodes() const;

    TimeStoreNodeList m_childrenArray;
    SearchMatching m_search;
    std::optional<TimeStoreNodeList> m_searchArray;
};

} // namespace corvale
