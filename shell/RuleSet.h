// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The rules kept under "Ruleset": one record per application name ("Block",
// "Rename", "EnableRename", "Categories" and, once switched in the table,
// "Active"). Keys are compared exactly, the empty key included, and listed
// case-insensitively. A value copied out of the settings; every change gives
// the whole set back to be written.

#include "plist/PropertyList.h"

#include <QString>
#include <QStringList>

namespace corvale {

class UserDefaults;

namespace RuleKeys {
inline const QString block = QStringLiteral("Block");
inline const QString rename = QStringLiteral("Rename");
inline const QString enableRename = QStringLiteral("EnableRename");
inline const QString categories = QStringLiteral("Categories");
inline const QString active = QStringLiteral("Active");
} // namespace RuleKeys

// What the rule sheet edits; saving it replaces the whole record.
struct RuleRecord
{
    bool block = false;
    QString rename;
    bool enableRename = false;
    QString categories;

    static RuleRecord fromDictionary(const PlistDictionary& record);
    // Exactly the four entries of the sheet, booleans as booleans.
    PlistDictionary toDictionary() const;
};

class RuleSet
{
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
    // The key, " ⇒ Rename" while the rename is in force, " (Categories)"
    // when the categories text has two characters or more.
    static QString description(const QString& key, const PlistDictionary& record);

    // Stores the record under newKey, replacing any rule of that name; when
    // editing a rule that had another key, that key goes.
    void save(const QString* originalKey, const QString& newKey, const RuleRecord& record);
    // The record keeps its other entries and gets "Active" = active.
    void setActive(const QString& key, bool active);
    bool remove(const QString& key);

private:
    void sortKeys();

    PlistDictionary m_rules;
    QStringList m_sortedKeys;
};

} // namespace corvale
