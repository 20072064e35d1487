// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/ApplicationRules.h"

#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

ApplicationRules::ApplicationRules(const PlistValue& ruleset, const PlistValue& privateTitlePatterns)
{
    if (ruleset.isDictionary()) {
        for (const auto& [key, value] : ruleset.toDictionary()) {
            if (!value.isDictionary())
                continue;
            const RuleRecord record = RuleRecord::fromDictionary(value.toDictionary());
            if (!record.isActive())
                continue;
            m_rules.insert(
                key, Rule{record.block, record.renamedTo(), record.keepsTitles(), record.categoryNames()});
        }
    }
    if (privateTitlePatterns.isArray()) {
        for (const PlistValue& pattern : privateTitlePatterns.toArray()) {
            // An empty pattern would be in every title.
            if (pattern.isString() && !pattern.toString().isEmpty())
                m_privateTitlePatterns << pattern.toString();
        }
    }
}

ApplicationRules ApplicationRules::fromSettings(const UserDefaults& defaults)
{
    return ApplicationRules(defaults.objectForKey(SettingsKeys::ruleset),
                            defaults.objectForKey(SettingsKeys::privateTitlePatterns));
}

bool ApplicationRules::isPrivateTitle(const QString& title) const
{
    for (const QString& pattern : m_privateTitlePatterns) {
        if (title.contains(pattern, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace corvale
