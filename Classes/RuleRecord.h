// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One rule as it is stored under "Ruleset": the record attached to an
// application name. The rule sheet writes "Block", "Rename", "EnableRename"
// and "Categories" every time; "RecordTitles" only while it is off (absent is
// on) and "Active" only once the rule was switched in the table (absent is
// on). Stored booleans are read as booleans or numbers, as the settings store
// reads them.

#include "plist/PropertyList.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

namespace RuleKeys {
inline const QString block = QStringLiteral("Block");
inline const QString rename = QStringLiteral("Rename");
inline const QString enableRename = QStringLiteral("EnableRename");
inline const QString categories = QStringLiteral("Categories");
inline const QString active = QStringLiteral("Active");
inline const QString recordTitles = QStringLiteral("RecordTitles");
} // namespace RuleKeys

struct RuleRecord
{
    bool block = false;
    QString rename;
    bool enableRename = false;
    // Timer set names separated by commas, as typed.
    QString categories;
    bool recordTitles = true;
    // As stored: absent until the rule is switched off or on in the table.
    std::optional<bool> active = std::nullopt;

    static RuleRecord fromDictionary(const PlistDictionary& record);
    // The four entries of the sheet, then "RecordTitles" when off and
    // "Active" when set; booleans as booleans.
    PlistDictionary toDictionary() const;

    bool isActive() const { return active.value_or(true); }
    // The name the application's time is booked under instead of its own:
    // empty unless the rename is in force and names something. Nothing for a
    // blocked application, whose time is never its own.
    QString renamedTo() const { return !block && enableRename ? rename : QString(); }
    // The timer sets of the categories text: names trimmed, empty ones and
    // repeats left out, in the order typed. None for a blocked application.
    QStringList categoryNames() const;
    // Window titles are kept: neither blocked nor told not to.
    bool keepsTitles() const { return !block && recordTitles; }
};

} // namespace corvale
