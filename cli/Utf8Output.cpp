// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/Utf8Output.h"

#include <QChar>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace corvale {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";
// The most bytes one UTF-16 unit becomes: "\u001f" or "\udc00" in a JSON string.
constexpr qsizetype kMostBytesPerUnit = 6;
// Above this a double no longer holds every whole number, and QJsonDocument
// writes it as any other double.
constexpr double kLargestExactWhole = 9007199254740992.0; // 2^53

char* writeEscapedUnit(char* p, char16_t unit)
{
    *p++ = '\\';
    *p++ = 'u';
    for (int shift = 12; shift >= 0; shift -= 4)
        *p++ = kHexDigits[(unit >> shift) & 0xF];
    return p;
}

// UTF-16 to UTF-8 with the caller's choice for the units below 0x80 and for
// lone surrogates; `p` has room for kMostBytesPerUnit bytes a unit. A single
// line has U+0085, U+2028 and U+2029 as spaces (`ascii` sees to the others).
template <bool singleLine, typename Ascii, typename Lone>
char* encode(char* p, QStringView text, Ascii ascii, Lone lone)
{
    const char16_t* s = text.utf16();
    const char16_t* const end = s + text.size();
    while (s < end) {
        const char16_t unit = *s++;
        if (unit < 0x80) {
            p = ascii(p, unit);
        } else if (singleLine && (unit == 0x85 || unit == 0x2028 || unit == 0x2029)) {
            *p++ = ' ';
        } else if (unit < 0x800) {
            *p++ = static_cast<char>(0xC0 | (unit >> 6));
            *p++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (!QChar::isSurrogate(unit)) {
            *p++ = static_cast<char>(0xE0 | (unit >> 12));
            *p++ = static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && s < end && QChar::isLowSurrogate(*s)) {
            const char32_t c = QChar::surrogateToUcs4(unit, *s++);
            *p++ = static_cast<char>(0xF0 | (c >> 18));
            *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *p++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            p = lone(p, unit);
        }
    }
    return p;
}

// The shortest digits that read back as the value, in the form QByteArray::number
// (d, 'g', QLocale::FloatingPointShortest) picks: plain unless the exponent form
// is shorter.
char* writeShortest(char* p, double value)
{
    char scientific[32];
    const char* const end =
        std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const char* s = scientific;
    if (*s == '-')
        *p++ = *s++;
    char digits[24];
    int count = 0;
    for (; *s != 'e'; ++s) {
        if (*s != '.')
            digits[count++] = *s;
    }
    int exponent = 0;
    std::from_chars(s + 1 + (s[1] == '+'), end, exponent);
    const int magnitude = std::abs(exponent);
    const int point = exponent + 1; // digits before the decimal point
    const int exponentLength = count + (count > 1 ? 1 : 0) + 2 + (magnitude >= 100 ? 3 : 2);
    const int plainLength = point <= 0 ? 2 - point + count : point < count ? count + 1 : point;
    if (plainLength <= exponentLength) {
        if (point <= 0) {
            *p++ = '0';
            *p++ = '.';
            for (int i = point; i < 0; ++i)
                *p++ = '0';
            for (int i = 0; i < count; ++i)
                *p++ = digits[i];
        } else {
            for (int i = 0; i < std::max(point, count); ++i) {
                if (i == point)
                    *p++ = '.';
                *p++ = i < count ? digits[i] : '0';
            }
        }
        return p;
    }
    *p++ = digits[0];
    if (count > 1) {
        *p++ = '.';
        for (int i = 1; i < count; ++i)
            *p++ = digits[i];
    }
    *p++ = 'e';
    *p++ = exponent < 0 ? '-' : '+';
    if (magnitude < 10)
        *p++ = '0';
    return std::to_chars(p, p + 4, magnitude).ptr;
}

// The text stream's stand-in for a lone surrogate: U+FFFD.
char* writeReplacement(char* p, char16_t)
{
    *p++ = '\xEF';
    *p++ = '\xBF';
    *p++ = '\xBD';
    return p;
}

char* writeUnit(char* p, char16_t unit)
{
    *p++ = static_cast<char>(unit);
    return p;
}

// \t \n \v \f \r as spaces.
char* writeUnitOfLine(char* p, char16_t unit)
{
    const bool breaks = static_cast<unsigned>(unit) - u'\t' <= unsigned(u'\r' - u'\t');
    *p++ = breaks ? ' ' : static_cast<char>(unit);
    return p;
}

char* writeJsonUnit(char* p, char16_t unit)
{
    if (unit >= 0x20 && unit != u'"' && unit != u'\\')
        return writeUnit(p, unit);
    // JSON's short escapes, else \u00xx.
    constexpr std::string_view escaped("\"\\\b\f\n\r\t");
    constexpr std::string_view letters("\"\\bfnrt");
    const std::size_t found = escaped.find(static_cast<char>(unit));
    if (found == std::string_view::npos)
        return writeEscapedUnit(p, unit);
    *p++ = '\\';
    *p++ = letters[found];
    return p;
}

} // namespace

Utf8Output::Utf8Output(qsizetype expectedSize)
{
    if (expectedSize > 0)
        grow(expectedSize);
}

Utf8Output::Utf8Output(Sink sink, qsizetype bufferSize) : m_sink(std::move(sink))
{
    grow(bufferSize);
}

void Utf8Output::flush()
{
    if (m_sink && m_size > 0)
        m_sink(QByteArrayView(m_data, m_size));
    m_size = 0;
}

void Utf8Output::grow(qsizetype count)
{
    if (m_sink) {
        flush();
        if (m_capacity >= count)
            return;
    }
    m_capacity = std::max(2 * m_capacity, m_size + count);
    m_bytes.resize(m_capacity);
    m_data = m_bytes.data();
}

QByteArray Utf8Output::take()
{
    m_bytes.truncate(m_size);
    m_data = nullptr;
    m_size = m_capacity = 0;
    return std::move(m_bytes);
}

void Utf8Output::appendText(QStringView text)
{
    // At most three bytes a unit: a pair of surrogates makes four.
    char* const p = room(3 * text.size());
    m_size = encode<false>(p, text, writeUnit, writeReplacement) - m_data;
}

void Utf8Output::appendSingleLine(QStringView text)
{
    char* const p = room(3 * text.size());
    m_size = encode<true>(p, text, writeUnitOfLine, writeReplacement) - m_data;
}

void Utf8Output::appendJsonString(QStringView text)
{
    char* p = room(kMostBytesPerUnit * text.size() + 2);
    *p++ = '"';
    p = encode<false>(p, text, writeJsonUnit, writeEscapedUnit);
    *p++ = '"';
    m_size = p - m_data;
}

void Utf8Output::appendJsonNumber(double value)
{
    if (!std::isfinite(value)) {
        append("null");
        return;
    }
    char* const p = room(32);
    if (std::fabs(value) <= kLargestExactWhole && value == std::trunc(value))
        m_size = std::to_chars(p, p + 32, static_cast<std::int64_t>(value)).ptr - m_data;
    else
        m_size = writeShortest(p, value) - m_data;
}

void Utf8Output::appendHex(const QByteArray& bytes)
{
    char* p = room(2 * bytes.size());
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *p++ = kHexDigits[b >> 4];
        *p++ = kHexDigits[b & 0xF];
    }
    m_size = p - m_data;
}

} // namespace corvale
