// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A pruned view of a node: it shows only those children of the node that pass
// the search string and cutoff, and answers everything else (names, UUID, the
// node's whole time, leaf and frozen state, renaming) from the node itself.
// Its observers hear the node's own announcements.

#include "Classes/PropertyObservable.h"
#include "Classes/SearchMatching.h"
#include "Classes/TimeStoreNode.h"

#include <memory>

namespace corvale {

class TimeStorePruneProxy : public TimeStoreNode, private PropertyObserver
{
public:
    static inline const QLatin1StringView kClassName{"TimeStorePruneProxy"};

    static std::shared_ptr<TimeStorePruneProxy> prunedProxyForObject(std::shared_ptr<TimeStoreNode> object,
                                                                     const SearchMatching& search,
                                                                     float cutoffTime);
    static std::shared_ptr<TimeStorePruneProxy> prunedProxyForObject(std::shared_ptr<TimeStoreNode> object,
                                                                     const QString& searchString,
                                                                     float cutoffTime);

    TimeStorePruneProxy(std::shared_ptr<TimeStoreNode> object, SearchMatching search, float cutoffTime);
    ~TimeStorePruneProxy() override;

    const std::shared_ptr<TimeStoreNode>& object() const { return m_object; }
    const QString& searchString() const { return m_search.searchString(); }
    float cutoffTime() const { return m_cutoffTime; }

    // The children of the node that pass (each whole, not pruned further), in
    // the node's order; none when the node has none. Computed on every call,
    // so the view follows the store.
    std::optional<TimeStoreNodeList> children() const override;
    // The pruning rule without building anything: the node matches and is not
    // below the cutoff (passesItself), or it is no leaf and a child survives.
    static bool passesItself(const TimeStoreNode& node, const SearchMatching& search, float cutoffTime);
    static bool survivesPruning(const TimeStoreNode& node, const SearchMatching& search, float cutoffTime);

    // Answered by the wrapped node.
    QLatin1StringView className() const override { return kClassName; }
    const QString& name() const override { return m_object->name(); }
    void setName(const QString& name) override { m_object->setName(name); }
    const QString& sortName() const override { return m_object->sortName(); }
    void setRenamedNameFormatted(const PlistDictionary& record) override
    {
        m_object->setRenamedNameFormatted(record);
    }
    PlistDictionary renamedNameFormatted() const override { return m_object->renamedNameFormatted(); }
    bool renamedNameEditable() const override { return m_object->renamedNameEditable(); }
    double activeTime() const override { return m_object->activeTime(); }
    bool isLeaf() const override { return m_object->isLeaf(); }
    bool isApp() const override { return m_object->isApp(); }
    const NodeUuid& nodeUuid() const override { return m_object->nodeUuid(); }
    bool branched() const override { return m_object->branched(); }
    const std::optional<QString>& renamedNameStorage() const override
    {
        return m_object->renamedNameStorage();
    }
    void addChildFromDictionary(const PlistDictionary& dictionary) override
    {
        m_object->addChildFromDictionary(dictionary);
    }
    std::shared_ptr<TimeStoreNode> prunedObjectForSearch(const SearchMatching& search,
                                                         float cutoffTime) override
    {
        return m_object->prunedObjectForSearch(search, cutoffTime);
    }
    bool matchesSearch(const SearchMatching& search) const override
    {
        return m_object->matchesSearch(search);
    }
    double activeTimeForSearch(const SearchMatching& search) const override
    {
        return m_object->activeTimeForSearch(search);
    }
    QString description() const override { return m_object->description(); }

private:
    void willChange(PropertyObservable* object, const QString& property) override;
    void didChange(PropertyObservable* object, const QString& property,
                   const PropertyChange& change) override;

    std::shared_ptr<TimeStoreNode> m_object;
    SearchMatching m_search;
    float m_cutoffTime = 0.0f;
};

} // namespace corvale
