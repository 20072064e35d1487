// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The characters an XML 1.0 document may hold: tab, line feed, carriage
// return, U+0020 to U+D7FF, U+E000 to U+FFFD and U+10000 up. Strict readers
// (expat, libxml2, Python's plistlib) refuse a whole file over one other
// character, even as a character reference, so every name we store is
// cleaned when it enters, and the writers clean again.

#include <QString>

namespace corvale::XmlCharacters {

constexpr char32_t kReplacement = 0xFFFD;

constexpr bool isAllowed(char32_t c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    return (c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The text with every character XML cannot hold (and every unpaired
// surrogate) replaced by U+FFFD; shares the text when there is none.
QString cleaned(const QString& text);
// The index of the first UTF-16 unit XML cannot hold (an unpaired surrogate
// among them), or -1.
qsizetype firstDisallowed(QStringView text);

} // namespace corvale::XmlCharacters
