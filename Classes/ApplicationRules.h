// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one answer to "what do the rules say about this application?", for the
// tracker at the moment it books: the rules stored under "Ruleset" that are
// switched on, by application name exactly as the desktop reports it, and the
// "privateTitlePatterns" that mark a window as private. A value read from the
// settings whenever they change; the tracker asks it when the front
// application or a window title changes, never on a tick.

#include "Classes/RuleRecord.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvale {

class UserDefaults;

class ApplicationRules
{
public:
    // What a rule in force does to its application's time.
    struct Rule
    {
        bool block = false;
        // The name booked instead of the application's; empty for its own.
        QString renamedTo;
        bool keepsTitles = true;
        QStringList categories;

        // The name the time goes under: "Private" for a blocked application.
        QString bookedName(const QString& appName, const QString& privateName) const
        {
            if (block)
                return privateName;
            return renamedTo.isEmpty() ? appName : renamedTo;
        }
        friend bool operator==(const Rule&, const Rule&) = default;
    };

    // No rules and no private titles.
    ApplicationRules() = default;
    // From the stored values: a "Ruleset" that is not a dictionary, records
    // that are not dictionaries and patterns that are not strings count as none.
    ApplicationRules(const PlistValue& ruleset, const PlistValue& privateTitlePatterns);
    static ApplicationRules fromSettings(const UserDefaults& defaults);

    // The rule in force for the application, or nullptr.
    const Rule* ruleFor(const QString& appName) const
    {
        const auto it = m_rules.constFind(appName);
        return it == m_rules.constEnd() ? nullptr : &*it;
    }
    const QHash<QString, Rule>& rules() const { return m_rules; }
    // Whether the title holds one of the patterns, in any case.
    bool isPrivateTitle(const QString& title) const;
    const QStringList& privateTitlePatterns() const { return m_privateTitlePatterns; }

private:
    QHash<QString, Rule> m_rules;
    QStringList m_privateTitlePatterns;
};

} // namespace corvale
