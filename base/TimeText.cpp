// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "base/TimeText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace corvale {
namespace {

// Beyond 2^53 seconds doubles no longer count whole seconds, and the words
// form must fit its parts into 64-bit integers.
constexpr double kLargestCountableSeconds = 9007199254740992.0;

// A whole, non-negative part (below 2^53) as its digits, at least two. Written
// into a buffer: the clock form is made for every shown node on every tick.
char* writeTwoDigits(char* p, double part)
{
    const auto n = static_cast<std::uint64_t>(part);
    if (n < 10)
        *p++ = '0';
    return std::to_chars(p, p + 20, n).ptr;
}

} // namespace

SignedWholeSeconds wholeSeconds(double seconds)
{
    if (std::isnan(seconds))
        return {};
    const double magnitude = std::floor(std::min(std::fabs(seconds), kLargestCountableSeconds));
    return {seconds < 0.0 && magnitude > 0.0, magnitude};
}

char* writeClockTime(char* out, double seconds)
{
    const SignedWholeSeconds s = wholeSeconds(seconds);
    const double hours = std::floor(s.seconds / 3600.0);
    const double minutes = std::fmod(std::floor(s.seconds / 60.0), 60.0);
    const double secs = std::fmod(s.seconds, 60.0);
    char* p = out;
    if (s.negative)
        *p++ = '-';
    p = writeTwoDigits(p, hours);
    *p++ = ':';
    p = writeTwoDigits(p, minutes);
    *p++ = ':';
    return writeTwoDigits(p, secs);
}

QString clockTimeString(double seconds)
{
    char clock[kClockTimeCapacity];
    return QString::fromLatin1(clock, writeClockTime(clock, seconds) - clock);
}

} // namespace corvale
