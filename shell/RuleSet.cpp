// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/RuleSet.h"

#include "base/Localized.h"
#include "base/NameList.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <algorithm>

namespace corvale {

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
    return RuleRecord::fromDictionary(record).isActive();
}

QString RuleSet::description(const QString& key, const PlistDictionary& record)
{
    const RuleRecord rule = RuleRecord::fromDictionary(record);
    QString text = key;
    if (rule.block)
        return text + localized(" ⇒ blocked", "after a rule's application name: its time is not booked");
    if (const QString renamed = rule.renamedTo(); !renamed.isEmpty())
        text += localized(" ⇒ %1", "a rule's new name after its application's").arg(renamed);
    if (const QStringList sets = rule.categoryNames(); !sets.isEmpty())
        text += localized(" (%1)", "a rule's timer sets after its names").arg(listOfNames(sets));
    if (!rule.recordTitles)
        text += localized(" · no titles", "after a rule's names: its windows' titles are not kept");
    return text;
}

QString RuleSet::nameProblem(const QString& key)
{
    if (key.trimmed().isEmpty())
        return tr("A rule needs the name of an application.");
    return {};
}

void RuleSet::save(const QString* originalKey, const QString& newKey, RuleRecord record)
{
    record.active =
        originalKey ? RuleRecord::fromDictionary(this->record(*originalKey)).active : std::nullopt;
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
