// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreNode.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/DatabaseNodeRecord.h"
#include "Classes/StoreProperties.h"
#include "Classes/TimeStoreChanges.h"
#include "base/TimeText.h"
#include "plist/XmlCharacters.h"

namespace corvale {
namespace {

const QLatin1StringView kNodeClassName("TimeStoreNode");

// The name is never null, so that an absent name and "" compare and store
// alike, and holds only what an XML file can: a title, an imported name or a
// rename with U+FFFF would otherwise make the database unreadable to other
// readers, and differ in memory from what was written.
QString storedName(const QString& name)
{
    return name.isNull() ? QStringLiteral("") : XmlCharacters::cleaned(name);
}

} // namespace

TimeStoreNode::TimeStoreNode(CVUUIDManager& registry, const QString& name, double timeSpent)
    : TimeStoreNode(registry, kNodeClassName, name, timeSpent)
{}

TimeStoreNode::TimeStoreNode(CVUUIDManager& registry, const PlistDictionary& dictionary)
    : TimeStoreNode(registry, kNodeClassName, dictionary)
{}

TimeStoreNode::TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className, const QString& name,
                             double timeSpent)
    : m_name(storedName(name)), m_registry(&registry), m_activeTime(timeSpent > 0.0 ? timeSpent : 0.0)
{
    m_uuid = registry.uuidForName(className, m_name);
}

TimeStoreNode::TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className,
                             const PlistDictionary& dictionary)
    : TimeStoreNode(registry, className, DatabaseNodeRecord::fromDictionary(dictionary))
{}

TimeStoreNode::TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className,
                             const DatabaseNodeRecord& record)
    : TimeStoreNode(registry, className, record, RegisteredLater{})
{
    registerStoredUuid(className);
}

TimeStoreNode::TimeStoreNode(CVUUIDManager& registry, QLatin1StringView className,
                             const DatabaseNodeRecord& record, RegisteredLater)
    : m_name(storedName(record.name)), m_registry(&registry),
      m_activeTime(record.activeTime > 0.0 ? record.activeTime : 0.0)
{
    if (record.uuid) {
        QByteArray bytes = *record.uuid;
        if (bytes.isNull())
            bytes = QByteArray("", 0); // an empty UUID is still a UUID
        m_uuid = NodeUuid(bytes);
    }
    registry.shareFiledName(className, m_name);
    takeRecord(record);
}

void TimeStoreNode::takeRecord(const DatabaseNodeRecord& record)
{
    // A copy of its own, like the name the registry gave: the parsed file is
    // freed after the load, and what stays must not lie scattered over it.
    if (record.renamedName) {
        const QString cleaned = XmlCharacters::cleaned(*record.renamedName);
        setRenamedName(cleaned.isEmpty() ? cleaned : QString(cleaned.constData(), cleaned.size()));
    }
    m_branched = record.branched;
}

void TimeStoreNode::registerStoredUuid(QLatin1StringView className)
{
    // A stored UUID becomes the registered one for the key. It is entered
    // directly: asking the registry first would make (and throw away) a fresh
    // UUID for every node of a large database.
    if (!m_uuid.isNull())
        m_uuid = m_registry->setUUID(m_uuid, className, m_name);
    else
        m_uuid = m_registry->uuidForName(className, m_name);
}

void TimeStoreNode::registerUuid()
{
    registerStoredUuid(className());
}

TimeStoreNode::~TimeStoreNode() = default;

QLatin1StringView TimeStoreNode::className() const
{
    return kNodeClassName;
}

QString TimeStoreNode::registryKey(QLatin1StringView className, const QString& name)
{
    return className + name;
}

void TimeStoreNode::setName(const QString& name)
{
    const QString newName = storedName(name);
    if (newName == m_name)
        return;
    willChangeValueForKey(StoreProperties::name);
    willChangeValueForKey(StoreProperties::renamedNameFormatted);
    willChangeValueForKey(StoreProperties::renamedName);
    // Applications keep their registry entry: a renamed application is a
    // different application, a renamed document the same document.
    if (!isApp() && m_registry)
        m_registry->renameName(className(), m_name, newName);
    PropertyChange change{m_name, newName};
    m_name = newName;
    shownNameChanged();
    didChangeValueForKey(StoreProperties::renamedName);
    didChangeValueForKey(StoreProperties::renamedNameFormatted);
    nameChanged(change.oldValue);
    didChangeValueForKey(StoreProperties::name, change);
    announceChanged();
}

void TimeStoreNode::setRenamedName(std::optional<QString> renamed)
{
    // A display name that changes keeps its place, as a member would.
    if (!renamed)
        m_renamedNameStorage.reset();
    else if (m_renamedNameStorage)
        *m_renamedNameStorage = std::move(renamed);
    else
        m_renamedNameStorage = std::make_unique<std::optional<QString>>(std::move(renamed));
}

const QString& TimeStoreNode::sortName() const
{
    const std::optional<QString>& renamed = ownRenamedName();
    return renamed ? *renamed : m_name;
}

void TimeStoreNode::setRenamedNameFormatted(const PlistDictionary& record)
{
    const PlistValue* entry = record.find(kNameKey);
    willChangeValueForKey(StoreProperties::sortName);
    if (!entry || !entry->isString() || entry->toString() == m_name)
        setRenamedName(std::nullopt);
    else
        setRenamedName(XmlCharacters::cleaned(entry->toString()));
    shownNameChanged();
    didChangeValueForKey(StoreProperties::sortName);
    announceChanged();
}

PlistDictionary TimeStoreNode::renamedNameFormatted() const
{
    PlistDictionary record;
    if (const std::optional<QString>& renamed = ownRenamedName()) {
        record.insert(kNameKey, PlistValue(*renamed));
        record.insert(kOriginalKey, PlistValue(m_name));
    } else {
        record.insert(kNameKey, PlistValue(m_name));
    }
    return record;
}

QString TimeStoreNode::activeTimeString() const
{
    return clockTimeString(activeTime());
}

void TimeStoreNode::addTimeInterval(double seconds)
{
    willChangeValueForKey(StoreProperties::activeTimeString);
    m_activeTime += seconds;
    didChangeValueForKey(StoreProperties::activeTimeString);
}

void TimeStoreNode::nameChanged(const QString&) {}

std::optional<TimeStoreNodeList> TimeStoreNode::children() const
{
    return std::nullopt;
}

PlistDictionary TimeStoreNode::dictionaryRepresentation() const
{
    PlistDictionary dictionary;
    dictionary.insert(kNameKey, PlistValue(m_name));
    dictionary.insert(kActiveTimeKey, PlistValue(m_activeTime));
    if (m_uuid.isNull())
        return dictionary;
    dictionary.insert(kUUIDKey, PlistValue(m_uuid.toByteArray()));
    dictionary.insert(kBranchedKey, PlistValue(m_branched));
    if (const std::optional<QString>& renamed = ownRenamedName())
        dictionary.insert(kRenamedNameKey, PlistValue(*renamed));
    return dictionary;
}

void TimeStoreNode::addChildFromDictionary(const PlistDictionary&) {}

void TimeStoreNode::announceChanged() const
{
    if (TimeStoreChanges* changes = storeChanges())
        changes->nodesChanged({this});
}

QString TimeStoreNode::description() const
{
    return QStringLiteral("%1 (%2)").arg(m_name, QString::number(activeTime(), 'f', 6));
}

} // namespace corvale
