// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The rules kept under "Ruleset", as the rule editor and `corvale rules` edit
// them: one record (RuleRecord) per application name. Keys are compared
// exactly, the empty key included (found in a file, it stays readable), and
// listed case-insensitively. A value copied out of the settings; every change
// gives the whole set back to be written.

#include "Classes/RuleRecord.h"
#include "plist/PropertyList.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class UserDefaults;

class RuleSet
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    RuleSet() = default;
    // A value that is not a dictionary (a hand-edited file) reads as no rules.
    explicit RuleSet(const PlistValue& stored);
    static RuleSet fromSettings(const UserDefaults& defaults);
    void writeTo(UserDefaults& defaults) const;

    // The keys in the order of the table: case-insensitive, ties exact.
    const QStringList& sortedKeys() const { return m_sortedKeys; }
    int count() const { return int(m_sortedKeys.size()); }
    bool contains(const QString& key) const { return m_rules.contains(key); }
    // The record under the key; empty when absent or not a dictionary.
    PlistDictionary record(const QString& key) const;

    // "Active", true when absent.
    static bool isActive(const PlistDictionary& record);
    // What the rule does, after its key: " ⇒ blocked"; else " ⇒ Rename" while
    // a rename is in force, " (Work, Admin)" for its timer sets and " · no
    // titles" while window titles are left out.
    static QString description(const QString& key, const PlistDictionary& record);
    // Why a rule cannot be saved under the name, or empty when it can: an
    // application has a name.
    static QString nameProblem(const QString& key);

    // Stores the record under newKey, replacing any rule of that name. When
    // editing a rule (originalKey given) the record keeps that rule's
    // "Active" state, and when the rule had another key, that key goes; a new
    // rule is switched on.
    void save(const QString* originalKey, const QString& newKey, RuleRecord record);
    // The record keeps its other entries and gets "Active" = active.
    void setActive(const QString& key, bool active);
    bool remove(const QString& key);

private:
    void sortKeys();

    PlistDictionary m_rules;
    QStringList m_sortedKeys;
};

} // namespace corvale
