// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/XmlCharacters.h"

namespace corvale::XmlCharacters {

qsizetype firstDisallowed(QStringView text)
{
    const char16_t* begin = text.utf16();
    const char16_t* end = begin + text.size();
    for (const char16_t* p = begin; p < end; ++p) {
        const char16_t c = *p;
        if (c >= 0x20 && c < 0xD800)
            continue;
        if (c >= 0xD800 && c <= 0xDBFF && p + 1 < end && p[1] >= 0xDC00 && p[1] <= 0xDFFF) {
            ++p; // a pair: every supplementary character is allowed
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF)
            return p - begin;
        if (!isAllowed(c))
            return p - begin;
    }
    return -1;
}

QString cleaned(const QString& text)
{
    qsizetype at = firstDisallowed(text);
    if (at < 0)
        return text;
    QString result = text;
    char16_t* p = reinterpret_cast<char16_t*>(result.data());
    const qsizetype size = result.size();
    for (qsizetype i = at; i < size; ++i) {
        const char16_t c = p[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < size && p[i + 1] >= 0xDC00 && p[i + 1] <= 0xDFFF) {
            ++i;
            continue;
        }
        if ((c >= 0xD800 && c <= 0xDFFF) || !isAllowed(c))
            p[i] = static_cast<char16_t>(kReplacement);
    }
    return result;
}

} // namespace corvale::XmlCharacters
