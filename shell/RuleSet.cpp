#include "shell/RuleSet.h"

#include "base/Localized.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <algorithm>

namespace corvale {

namespace {

// Stored by this program as booleans; numbers are read too, as the
// settings store reads them.
bool boolEntry(const PlistDictionary& record, const QString& key, bool absent)
{
    const PlistValue* value = record.find(key);
    if (!value)
        return absent;
    if (value->isBoolean())
        return value->toBool();
    if (value->isNumber())
        return value->toReal() != 0;
    return absent;
}

QString stringEntry(const PlistDictionary& record, const QString& key)
{
    const PlistValue* value = record.find(key);
    return value ? value->toString() : QString();
}

} // namespace

RuleRecord RuleRecord::fromDictionary(const PlistDictionary& record)
{
    return {boolEntry(record, RuleKeys::block, false), stringEntry(record, RuleKeys::rename),
            boolEntry(record, RuleKeys::enableRename, false), stringEntry(record, RuleKeys::categories)};
}

PlistDictionary RuleRecord::toDictionary() const
{
    PlistDictionary record;
    record.insert(RuleKeys::block, PlistValue(block));
    record.insert(RuleKeys::rename, PlistValue(rename));
    record.insert(RuleKeys::enableRename, PlistValue(enableRename));
    record.insert(RuleKeys::categories, PlistValue(categories));
    return record;
}

RuleSet::RuleSet(const PlistValue& stored)
{
    if (stored.isDictionary())
        m_rules = stored.toDictionary();
    sortKeys();
}

RuleSet RuleSet::fromSettings(const UserDefaults& defaults)
{
    return RuleSet(defaults.objectForKey(SettingsKeys::ruleset));
}

void RuleSet::writeTo(UserDefaults& defaults) const
{
    defaults.setObject(SettingsKeys::ruleset, PlistValue(m_rules));
}

void RuleSet::sortKeys()
{
    m_sortedKeys.clear();
    for (const auto& [key, value] : m_rules)
        m_sortedKeys.append(key);
    std::sort(m_sortedKeys.begin(), m_sortedKeys.end(), [](const QString& a, const QString& b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
}

PlistDictionary RuleSet::record(const QString& key) const
{
    const PlistValue* value = m_rules.find(key);
    return value && value->isDictionary() ? value->toDictionary() : PlistDictionary();
}

bool RuleSet::isActive(const PlistDictionary& record)
{
    return boolEntry(record, RuleKeys::active, true);
}

QString RuleSet::description(const QString& key, const PlistDictionary& record)
{
    QString text = key;
    if (boolEntry(record, RuleKeys::enableRename, false))
        text += localized(" ⇒ %1", "a rule's new name after its application's")
                    .arg(stringEntry(record, RuleKeys::rename));
    const QString categories = stringEntry(record, RuleKeys::categories);
    if (categories.size() >= 2)
        text += localized(" (%1)", "a rule's timer sets after its names").arg(categories);
    return text;
}

void RuleSet::save(const QString* originalKey, const QString& newKey, const RuleRecord& record)
{
    if (originalKey && *originalKey != newKey)
        m_rules.remove(*originalKey);
    m_rules.insert(newKey, PlistValue(record.toDictionary()));
    sortKeys();
}

void RuleSet::setActive(const QString& key, bool active)
{
    if (!m_rules.contains(key))
        return;
    PlistDictionary updated = record(key);
    updated.insert(RuleKeys::active, PlistValue(active));
    m_rules.insert(key, PlistValue(std::move(updated)));
}

bool RuleSet::remove(const QString& key)
{
    const bool removed = m_rules.remove(key);
    if (removed)
        sortKeys();
    return removed;
}

} // namespace corvale
