#include "Classes/TimeStorePruneProxy.h"

#include <array>

namespace corvale {

namespace {

// Everything a node announces: whoever watches the view watches the node.
const std::array<QString, 7> kRelayedProperties = {
    QStringLiteral("name"),     QStringLiteral("renamedNameFormatted"), QStringLiteral("renamedName"),
    QStringLiteral("sortName"), QStringLiteral("activeTimeString"),     QStringLiteral("children"),
    QStringLiteral("isLeaf"),
};

TimeStoreNodeList filterChildren(const TimeStoreNodeList& children, const SearchMatching& search,
                                 float cutoffTime)
{
    TimeStoreNodeList passing;
    for (const auto& child : children) {
        // A child that survives is shown whole, with all its own children.
        if (child->prunedObjectForSearch(search, cutoffTime))
            passing.push_back(child);
    }
    return passing;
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
    const std::optional<TimeStoreNodeList> all = m_object->children();
    if (!all)
        return std::nullopt;
    return filterChildren(*all, m_search, m_cutoffTime);
}

TimeStoreNodeList TimeStorePruneProxy::passingChildren(const TimeStoreNode& node,
                                                       const SearchMatching& search, float cutoffTime)
{
    const std::optional<TimeStoreNodeList> all = node.children();
    return all ? filterChildren(*all, search, cutoffTime) : TimeStoreNodeList{};
}

void TimeStorePruneProxy::willChange(PropertyObservable*, const QString& property)
{
    willChangeValueForKey(property);
}

void TimeStorePruneProxy::didChange(PropertyObservable*, const QString& property,
                                    const PropertyChange& change)
{
    didChangeValueForKey(property, change);
}

} // namespace corvale
