#include "platform/x11/X11TextDecoding.h"

#include "platform/x11/CompoundTextDecoder.h"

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
    for (QChar c : text) {
        if (!isControl(c.unicode()))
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
