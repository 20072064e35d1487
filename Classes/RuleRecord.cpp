// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/RuleRecord.h"

#include "base/NameList.h"

namespace corvale {

namespace {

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
    RuleRecord rule;
    rule.block = boolEntry(record, RuleKeys::block, false);
    rule.rename = stringEntry(record, RuleKeys::rename);
    rule.enableRename = boolEntry(record, RuleKeys::enableRename, false);
    rule.categories = stringEntry(record, RuleKeys::categories);
    rule.recordTitles = boolEntry(record, RuleKeys::recordTitles, true);
    if (const PlistValue* active = record.find(RuleKeys::active);
        active && (active->isBoolean() || active->isNumber()))
        rule.active = boolEntry(record, RuleKeys::active, true);
    return rule;
}

PlistDictionary RuleRecord::toDictionary() const
{
    PlistDictionary record;
    record.insert(RuleKeys::block, PlistValue(block));
    record.insert(RuleKeys::rename, PlistValue(rename));
    record.insert(RuleKeys::enableRename, PlistValue(enableRename));
    record.insert(RuleKeys::categories, PlistValue(categories));
    if (!recordTitles)
        record.insert(RuleKeys::recordTitles, PlistValue(false));
    if (active)
        record.insert(RuleKeys::active, PlistValue(*active));
    return record;
}

QStringList RuleRecord::categoryNames() const
{
    return block ? QStringList() : namesOfList(categories);
}

} // namespace corvale
