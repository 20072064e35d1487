// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The text forms of the scalar elements of an XML property list: <integer>,
// <real>, <date> and <data>. Each parser takes the element's text and says
// whether it was well formed.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <string_view>

namespace corvale {

class PropertyListXmlScalars
{
public:
    // Decimal or 0x-hexadecimal, optionally signed. Values that fit 64 signed
    // bits are integers; unsigned values above INT64_MAX, which the format
    // allows, become the nearest real; anything larger is an error.
    static bool parseInteger(std::string_view text, PlistValue& out);
    // Decimal reals and "nan", "inf", "infinity" in any case, optionally signed.
    static bool parseReal(std::string_view text, double& out);
    // "YYYY-MM-DDTHH:MM:SSZ" in UTC; trailing parts may be left out
    // ("2026-12-18Z"), as Apple's and Python's readers allow.
    static bool parseDate(std::string_view text, QDateTime& out);
    // Base64 with any white space; padding may be left out, but characters
    // outside the alphabet are errors.
    static bool parseBase64(std::string_view text, QByteArray& out);

    static std::string_view trimmed(std::string_view text);
};

} // namespace corvale
