// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The text form in which a settings value is kept in the settings file.
//
// Every value is written as "<type>:<payload>" (for example "integer:15",
// "bool:true", "date:2026-03-27T18:00:00.000Z"), and arrays and dictionaries
// as "plist:" followed by their XML property list. An INI file gives back
// every plain scalar as a string, so without the tag 15, "15" and true could
// not be told apart; QSettings' own @Variant form would be tied to QDataStream
// versions and unreadable by hand. The XML property list keeps the dictionary
// key order, the data entries and the dates of arrays and dictionaries. An
// array or dictionary with a key or text that XML cannot hold (a control
// character, an unpaired surrogate) is "escaped-plist:" instead, its texts
// with those written "\uXXXX" and backslashes doubled, so that nothing is
// lost and two keys never become one.

#include "plist/PropertyList.h"

#include <QString>
#include <optional>

namespace corvale {

class SettingsValueCodec
{
public:
    // None has no text form: an absent value is a missing key.
    static QString encode(const PlistValue& value);
    // Text without a known tag (a hand-edited file) reads as a string. Nothing
    // when a tagged payload is malformed.
    static std::optional<PlistValue> decode(const QString& text);
};

} // namespace corvale
