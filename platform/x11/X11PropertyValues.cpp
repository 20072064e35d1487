// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11PropertyValues.h"

#include "platform/x11/X11TextDecoding.h"

#include <QByteArray>

namespace corvale::x11property {

namespace {

QByteArray bytes8(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 8 || reply->type == XCB_ATOM_NONE)
        return {};
    const int length = xcb_get_property_value_length(reply);
    return QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
}

// A cut UTF-8 title should not end in a replacement character for a half sequence.
void dropPartialUtf8Tail(QByteArray& bytes)
{
    int continuation = 0;
    for (qsizetype i = bytes.size() - 1; i >= 0 && continuation < 4; --i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if ((c & 0xc0) == 0x80) {
            ++continuation;
            continue;
        }
        const int expected = c >= 0xf0 ? 3 : c >= 0xe0 ? 2 : c >= 0xc0 ? 1 : 0;
        if (expected > continuation)
            bytes.truncate(i);
        return;
    }
}

} // namespace

std::optional<QString> text(const xcb_get_property_reply_t* reply, const X11Atoms& atoms, bool alwaysUtf8)
{
    if (!reply || reply->format != 8 || reply->type == XCB_ATOM_NONE)
        return std::nullopt;
    QByteArray value = bytes8(reply);
    if (reply->type == atoms.compoundText)
        return x11text::fromCompoundText(value);
    if (reply->type == XCB_ATOM_STRING && !alwaysUtf8)
        return x11text::fromLatin1(value);
    if (reply->bytes_after > 0)
        dropPartialUtf8Tail(value);
    return x11text::fromUtf8(value);
}

WindowClass wmClass(const xcb_get_property_reply_t* reply)
{
    const QByteArray value = bytes8(reply);
    const qsizetype firstNul = value.indexOf('\0');
    if (firstNul < 0)
        return {};
    QByteArray className = value.mid(firstNul + 1);
    const qsizetype secondNul = className.indexOf('\0');
    if (secondNul >= 0)
        className.truncate(secondNul);
    return {x11text::fromLatin1(value.left(firstNul)), x11text::fromLatin1(className)};
}

std::optional<std::uint32_t> cardinal(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply) < 4)
        return std::nullopt;
    return *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
}

std::vector<std::uint32_t> list32(const xcb_get_property_reply_t* reply)
{
    if (!reply || reply->format != 32)
        return {};
    const auto* values = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    return std::vector<std::uint32_t>(values, values + xcb_get_property_value_length(reply) / 4);
}

} // namespace corvale::x11property
