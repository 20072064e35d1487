// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11TextDecoding.h"

#include "platform/x11/CompoundTextDecoder.h"
#include "plist/XmlCharacters.h"

namespace corvale::x11text {

namespace {

bool isControl(char16_t c)
{
    return (c < 0x20 && c != u'\t') || (c >= 0x7f && c <= 0x9f);
}

} // namespace

QString sanitized(const QString& text)
{
    QString result;
    result.reserve(text.size());
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < size && text[i + 1].isLowSurrogate()) {
            result.append(c);
            result.append(text[++i]);
            continue;
        }
        // U+FFFE, U+FFFF and unpaired surrogates are no characters of XML:
        // dropped like the controls, or they would reach the database.
        if (!isControl(c.unicode()) && !c.isSurrogate() && XmlCharacters::isAllowed(c.unicode()))
            result.append(c);
    }
    return result;
}

QString fromUtf8(const QByteArray& bytes)
{
    // QString::fromUtf8 replaces every invalid or truncated sequence with U+FFFD.
    return sanitized(QString::fromUtf8(bytes));
}

QString fromLatin1(const QByteArray& bytes)
{
    return sanitized(QString::fromLatin1(bytes));
}

QString fromCompoundText(const QByteArray& bytes)
{
    return sanitized(CompoundTextDecoder::decode(bytes));
}

} // namespace corvale::x11text
