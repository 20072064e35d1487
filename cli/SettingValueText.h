// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Settings values as the command line shows them and reads them back.

#include "base/Result.h"
#include "plist/PropertyList.h"
#include "plist/SettingsKeys.h"

#include <QCoreApplication>
#include <QString>

namespace corvale {

class SettingValueText
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // true/false, numbers, strings as they are, dates in local time as
    // "yyyy-MM-ddTHH:mm:ss[.zzz]" (which parse() reads back exactly), data as
    // <hex>, arrays as [..] and dictionaries as {"key": value, ...} in order.
    static QString format(const PlistValue& value);

    // A value of the type from its text: booleans true/false/yes/no/1/0;
    // integers in decimal within the type's range; dates in ISO 8601 (local
    // time without an offset) or a time of day "HH:mm[:ss]"; strings as they
    // are; lists of strings as texts separated by commas. Other arrays and
    // dictionaries cannot be typed in.
    static Result<PlistValue> parse(SettingType type, const QString& text);
    // The same for a known setting, within its range, and also in the words
    // formatInWords() uses: day names for the export's days, csv, database or
    // both for what it writes.
    static Result<PlistValue> parse(const SettingDescription& setting, const QString& text);

    // The value as a person reads it: day names, the time of day in local
    // time, what the export writes, the private titles as one line, the rules
    // one a line as the rule table describes them (each with its stored
    // record below); format() for everything else.
    static QString formatInWords(const QString& key, const PlistValue& value);
};

} // namespace corvale
