#pragma once

// Settings values as the command line shows them and reads them back.

#include "base/Result.h"
#include "files/PropertyList.h"
#include "files/SettingsKeys.h"

#include <QString>

namespace corvale {

class SettingValueText
{
public:
    // true/false, numbers, strings as they are, dates in local time as
    // "yyyy-MM-ddTHH:mm:ss[.zzz]" (which parse() reads back exactly), data as
    // <hex>, arrays as [..] and dictionaries as {"key": value, ...} in order.
    static QString format(const PlistValue& value);

    // A value of the type from its text: booleans true/false/yes/no/1/0;
    // integers in decimal within the type's range; dates in ISO 8601 (local
    // time without an offset) or a time of day "HH:mm[:ss]"; strings as they
    // are. Arrays and dictionaries cannot be typed in.
    static Result<PlistValue> parse(SettingType type, const QString& text);
};

} // namespace corvale
