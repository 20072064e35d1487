// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStorePruneProxy.h"

#include "Classes/StoreProperties.h"
#include "Classes/TimeStoreApp.h"

#include <array>

namespace corvale {

namespace {

// Everything a node announces: whoever watches the view watches the node.
const std::array<QString, 7> kRelayedProperties = {
    StoreProperties::name,     StoreProperties::renamedNameFormatted, StoreProperties::renamedName,
    StoreProperties::sortName, StoreProperties::activeTimeString,     StoreProperties::children,
    StoreProperties::isLeaf,
};

// A cutoff of 0 or less is off; a node whose time equals the cutoff stays.
bool isBelowCutoff(const TimeStoreNode& node, float cutoffTime)
{
    return cutoffTime > 0.0f && static_cast<double>(cutoffTime) > node.activeTime();
}

// Calls back with each child of the node that can pass the search, until the
// callback answers true. Windows are leaves: one whose name does not match
// never passes, so an application offers only its windows matching the
// search, remembered from the last time. Without a search string all windows
// are read in place, without a copy.
template <typename Visit> bool anyChild(const TimeStoreNode& node, const SearchMatching& search, Visit visit)
{
    if (const auto* app = dynamic_cast<const TimeStoreApp*>(&node)) {
        if (!search.matchesEverything()) {
            for (TimeStoreWindow* window : app->windowsMatching(search)) {
                if (visit(window))
                    return true;
            }
            return false;
        }
        for (const auto& window : app->windows()) {
            if (visit(window.get()))
                return true;
        }
        return false;
    }
    if (const std::optional<TimeStoreNodeList> children = node.children()) {
        for (const auto& child : *children) {
            if (visit(child.get()))
                return true;
        }
    }
    return false;
}

} // namespace

std::shared_ptr<TimeStorePruneProxy>
TimeStorePruneProxy::prunedProxyForObject(std::shared_ptr<TimeStoreNode> object, const SearchMatching& search,
                                          float cutoffTime)
{
    return std::make_shared<TimeStorePruneProxy>(std::move(object), search, cutoffTime);
}

std::shared_ptr<TimeStorePruneProxy>
TimeStorePruneProxy::prunedProxyForObject(std::shared_ptr<TimeStoreNode> object, const QString& searchString,
                                          float cutoffTime)
{
    return prunedProxyForObject(std::move(object), SearchMatching(searchString), cutoffTime);
}

TimeStorePruneProxy::TimeStorePruneProxy(std::shared_ptr<TimeStoreNode> object, SearchMatching search,
                                         float cutoffTime)
    : TimeStoreNode(WithoutRegistry{}, QString()), m_object(std::move(object)), m_search(std::move(search)),
      m_cutoffTime(cutoffTime)
{
    for (const QString& property : kRelayedProperties)
        m_object->addObserver(this, property);
}

TimeStorePruneProxy::~TimeStorePruneProxy()
{
    m_object->removeObserver(this);
}

std::optional<TimeStoreNodeList> TimeStorePruneProxy::children() const
{
    if (!dynamic_cast<const TimeStoreApp*>(m_object.get()) && !m_object->children())
        return std::nullopt;
    TimeStoreNodeList passing;
    anyChild(*m_object, m_search, [this, &passing](TimeStoreNode* child) {
        // A child that survives is shown whole, with all its own children.
        if (survivesPruning(*child, m_search, m_cutoffTime))
            passing.push_back(child->shared_from_this());
        return false;
    });
    return passing;
}

bool TimeStorePruneProxy::passesItself(const TimeStoreNode& node, const SearchMatching& search,
                                       float cutoffTime)
{
    return !isBelowCutoff(node, cutoffTime) && node.matchesSearch(search);
}

bool TimeStorePruneProxy::survivesPruning(const TimeStoreNode& node, const SearchMatching& search,
                                          float cutoffTime)
{
    if (passesItself(node, search, cutoffTime))
        return true;
    if (node.isLeaf())
        return false;
    return anyChild(node, search,
                    [&](const TimeStoreNode* child) { return survivesPruning(*child, search, cutoffTime); });
}

void TimeStorePruneProxy::willChange(PropertyObservable*, const QString& property)
{
    // An observer may drop the last reference to this view while it hears
    // the news; the view must outlive its own delivery.
    const std::shared_ptr<TimeStoreNode> keepAlive = weak_from_this().lock();
    willChangeValueForKey(property);
}

void TimeStorePruneProxy::didChange(PropertyObservable*, const QString& property,
                                    const PropertyChange& change)
{
    const std::shared_ptr<TimeStoreNode> keepAlive = weak_from_this().lock();
    didChangeValueForKey(property, change);
}

} // namespace corvale
