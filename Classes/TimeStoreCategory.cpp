// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreCategory.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/StoreProperties.h"

#include <QHash>
#include <QtGlobal>

namespace corvale {

namespace {} // namespace

TimeStoreCategory::TimeStoreCategory(CVUUIDManager& registry, const QString& name, const QByteArray& uuid)
    : TimeStoreNode(WithoutRegistry{}, name, &registry)
{
    const QString key = registryKey(kClassName, this->name());
    setUuid(uuid.isNull() ? registry.uuidForName(key) : registry.setUUID(uuid, key));
}

TimeStoreCategory::~TimeStoreCategory()
{
    setChildren({});
}

void TimeStoreCategory::setName(const QString& name)
{
    // Not an assertion: a stray rename must never take the program down.
    // not translated: a fault of the program
    qCritical("Setting name not supported on %s. (name kept: \"%s\", refused: \"%s\")", kClassName.data(),
              qUtf8Printable(this->name()), qUtf8Printable(name));
}

void TimeStoreCategory::setChildren(TimeStoreNodeList members)
{
    if (members == m_childrenArray) {
        // The same nodes, but their windows and names may have changed since:
        // a search result made from them would be stale.
        if (!m_search.matchesEverything())
            refreshSearch();
        return;
    }
    for (const auto& member : m_childrenArray)
        member->removeObserver(this, StoreProperties::activeTimeString);
    m_childrenArray = std::move(members);
    for (const auto& member : m_childrenArray)
        member->addObserver(this, StoreProperties::activeTimeString);
    refreshSearch();
}

void TimeStoreCategory::setSearchString(const QString& searchString)
{
    if (searchString == m_search.searchString())
        return;
    m_search = SearchMatching(searchString);
    refreshSearch();
}

void TimeStoreCategory::refreshSearch()
{
    willChangeValueForKey(StoreProperties::children);
    m_searchArray.reset();
    if (!m_search.matchesEverything()) {
        TimeStoreNodeList found;
        for (const auto& member : m_childrenArray) {
            if (auto shown = member->prunedObjectForSearch(m_search, 0.0f))
                found.push_back(std::move(shown));
        }
        m_searchArray = std::move(found);
    }
    didChangeValueForKey(StoreProperties::children);
}

const TimeStoreNodeList& TimeStoreCategory::shownNodes() const
{
    return m_searchArray ? *m_searchArray : m_childrenArray;
}

std::optional<TimeStoreNodeList> TimeStoreCategory::children() const
{
    return shownNodes();
}

double TimeStoreCategory::activeTime() const
{
    double sum = 0.0;
    for (const auto& node : shownNodes())
        sum += node->activeTime();
    return sum;
}

bool TimeStoreCategory::isLeaf() const
{
    return shownNodes().empty();
}

bool TimeStoreCategory::isEqual(const TimeStoreNode& other) const
{
    return dynamic_cast<const TimeStoreCategory*>(&other) && other.name() == name();
}

std::size_t TimeStoreCategory::hash() const
{
    return qHash(name());
}

void TimeStoreCategory::willChange(PropertyObservable*, const QString& property)
{
    // An observer may drop the last reference to the category while it hears
    // the news; the category must outlive its own delivery.
    const std::shared_ptr<TimeStoreNode> keepAlive = weak_from_this().lock();
    if (property == StoreProperties::activeTimeString)
        willChangeValueForKey(StoreProperties::activeTimeString);
}

void TimeStoreCategory::didChange(PropertyObservable*, const QString& property, const PropertyChange&)
{
    const std::shared_ptr<TimeStoreNode> keepAlive = weak_from_this().lock();
    if (property == StoreProperties::activeTimeString)
        didChangeValueForKey(StoreProperties::activeTimeString);
}

} // namespace corvale
