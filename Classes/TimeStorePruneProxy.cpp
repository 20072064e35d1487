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

// Calls back with each child of the node until the callback answers true. An
// application's windows are read in place, without a copy: filtering visits
// every node of the store on each keystroke.
template <typename Visit> bool anyChild(const TimeStoreNode& node, Visit visit)
{
    if (const auto* app = dynamic_cast<const TimeStoreApp*>(&node)) {
        // Window nodes and their names lie scattered in memory and each test
        // is short, so the walk would wait on memory at every window: the
        // windows a few steps ahead, then their names, are fetched early.
        const auto& windows = app->windows();
        const std::size_t count = windows.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + 4 < count)
                __builtin_prefetch(windows[i + 4].get());
            if (i + 2 < count)
                __builtin_prefetch(windows[i + 2]->renamedName().constData());
            if (visit(windows[i]))
                return true;
        }
        return false;
    }
    if (const std::optional<TimeStoreNodeList> children = node.children()) {
        for (const auto& child : *children) {
            if (visit(child))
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
    anyChild(*m_object, [this, &passing](const auto& child) {
        // A child that survives is shown whole, with all its own children.
        if (survivesPruning(*child, m_search, m_cutoffTime))
            passing.push_back(child);
        return false;
    });
    return passing;
}

bool TimeStorePruneProxy::passesItself(const TimeStoreNode& node, const SearchMatching& search,
                                       float cutoffTime)
{
    return !isBelowCutoff(node, cutoffTime) && search.matches(node.renamedName());
}

bool TimeStorePruneProxy::survivesPruning(const TimeStoreNode& node, const SearchMatching& search,
                                          float cutoffTime)
{
    if (passesItself(node, search, cutoffTime))
        return true;
    if (node.isLeaf())
        return false;
    return anyChild(node, [&](const auto& child) { return survivesPruning(*child, search, cutoffTime); });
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
