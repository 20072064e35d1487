// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyListXmlScalars.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace corvale {

namespace {

bool isXmlSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool equalsIgnoringCase(std::string_view text, std::string_view lower)
{
    if (text.size() != lower.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lower[i])
            return false;
    }
    return true;
}

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

unsigned daysInMonth(std::int64_t year, unsigned month)
{
    static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

constexpr std::uint8_t kSpace = 64;
constexpr std::uint8_t kPad = 65;
constexpr std::uint8_t kInvalid = 255;

constexpr std::array<std::uint8_t, 256> makeBase64Table()
{
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table)
        entry = kInvalid;
    constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::uint8_t i = 0; i < 64; ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = i;
    table[' '] = table['\t'] = table['\n'] = table['\r'] = kSpace;
    table['='] = kPad;
    return table;
}
constexpr std::array<std::uint8_t, 256> kBase64 = makeBase64Table();

} // namespace

std::string_view PropertyListXmlScalars::trimmed(std::string_view text)
{
    while (!text.empty() && isXmlSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

bool PropertyListXmlScalars::parseInteger(std::string_view text, PlistValue& out)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return false; // also beyond 64 bits: from_chars reports out of range
    constexpr std::uint64_t kInt64Max = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    if (negative) {
        if (magnitude > kInt64Max + 1)
            return false;
        out = PlistValue(static_cast<std::int64_t>(0 - magnitude));
    } else if (magnitude <= kInt64Max) {
        out = PlistValue(static_cast<std::int64_t>(magnitude));
    } else {
        out = PlistValue(static_cast<double>(magnitude));
    }
    return true;
}

bool PropertyListXmlScalars::parseReal(std::string_view text, double& out)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty() || text.front() == '-' || text.front() == '+')
        return false;
    if (equalsIgnoringCase(text, "nan")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (equalsIgnoringCase(text, "inf") || equalsIgnoringCase(text, "infinity")) {
        out = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return false;
    out = negative ? -value : value;
    return true;
}

bool PropertyListXmlScalars::parseDate(std::string_view text, QDateTime& out)
{
    text = trimmed(text);
    std::size_t at = 0;
    auto number = [&](std::size_t digits, unsigned& value) {
        if (text.size() - at < digits)
            return false;
        value = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            const char c = text[at + i];
            if (c < '0' || c > '9')
                return false;
            value = value * 10 + static_cast<unsigned>(c - '0');
        }
        at += digits;
        return true;
    };
    auto separator = [&](char c) {
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    };
    unsigned year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    if (!number(4, year))
        return false;
    if (separator('-')) {
        if (!number(2, month))
            return false;
        if (separator('-')) {
            if (!number(2, day))
                return false;
            if (separator('T')) {
                if (!number(2, hour))
                    return false;
                if (separator(':')) {
                    if (!number(2, minute))
                        return false;
                    if (separator(':') && !number(2, second))
                        return false;
                }
            }
        }
    }
    if (!separator('Z') || at != text.size())
        return false;
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59)
        return false;
    const std::int64_t seconds = daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
    out = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    return true;
}

bool PropertyListXmlScalars::parseBase64(std::string_view text, QByteArray& out)
{
    out.resize(static_cast<qsizetype>(text.size() / 4 * 3 + 3));
    char* write = out.data();
    std::uint32_t group = 0;
    int inGroup = 0;
    int padding = 0;
    for (const char c : text) {
        const std::uint8_t code = kBase64[static_cast<unsigned char>(c)];
        if (code < 64) {
            if (padding)
                return false; // data after the padding
            group = group << 6 | code;
            if (++inGroup == 4) {
                *write++ = static_cast<char>(group >> 16);
                *write++ = static_cast<char>(group >> 8);
                *write++ = static_cast<char>(group);
                group = 0;
                inGroup = 0;
            }
        } else if (code == kPad) {
            // "xx==" or "xxx=": padding only completes a started group.
            if (inGroup + padding < 2 || inGroup + padding >= 4)
                return false;
            ++padding;
        } else if (code != kSpace) {
            return false;
        }
    }
    if (padding && inGroup + padding != 4)
        return false;
    switch (inGroup) {
    case 0:
        break;
    case 2:
        *write++ = static_cast<char>(group >> 4);
        break;
    case 3:
        *write++ = static_cast<char>(group >> 10);
        *write++ = static_cast<char>(group >> 2);
        break;
    default:
        return false; // a single trailing character holds no whole byte
    }
    out.resize(write - out.data());
    return true;
}

} // namespace corvale
