// The text forms of a time in seconds: the clock form of the outline, the menu
// and the export, and the words form of the sum of times.

#include "Classes/TimeTracker.h"
#include "resources/Localization.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace corvale {
namespace {

// Beyond 2^53 seconds doubles no longer count whole seconds, and the words
// form must fit its parts into 64-bit integers.
constexpr double kLargestCountableSeconds = 9007199254740992.0;

// Negative times (a correction that overshot) print as the magnitude with a
// minus sign, and a magnitude below one second prints unsigned, so that no
// "-0" or negative parts ever show. Not-a-number counts as 0.
struct SignedWholeSeconds
{
    bool negative = false;
    double seconds = 0.0; // whole, >= 0
};

SignedWholeSeconds wholeSeconds(double seconds)
{
    if (std::isnan(seconds))
        return {};
    const double magnitude = std::floor(std::min(std::fabs(seconds), kLargestCountableSeconds));
    return {seconds < 0.0 && magnitude > 0.0, magnitude};
}

// A whole, non-negative part (below 2^53) as its digits, at least two. Written
// into a buffer: the clock form is made for every shown node on every tick.
char* writeTwoDigits(char* p, double part)
{
    const auto n = static_cast<std::uint64_t>(part);
    if (n < 10)
        *p++ = '0';
    return std::to_chars(p, p + 20, n).ptr;
}

// The format keys of one unit. Only seconds print a zero, with a key of its own.
struct UnitKeys
{
    const char* one;
    const char* two;
    const char* other;
    const char* zero;
};

constexpr UnitKeys kHourKeys{"%ld hour", "%ld hour-2", "%ld hours", "%ld hours"};
constexpr UnitKeys kMinuteKeys{"%ld minute", "%ld minute-2", "%ld minutes", "%ld minutes"};
constexpr UnitKeys kSecondKeys{"%ld second", "%ld second-2", "%ld seconds", "%ld second-0"};

void appendPart(QString& text, const UnitKeys& keys, std::int64_t n)
{
    const char* key = n == 0 ? keys.zero : n == 1 ? keys.one : n == 2 ? keys.two : keys.other;
    if (!text.isEmpty())
        text += QStringLiteral(", ");
    text += formatWithNumber(localizedString(QString::fromLatin1(key)), n);
}

} // namespace

QString TimeTracker::timeStringForDouble(double seconds)
{
    const SignedWholeSeconds s = wholeSeconds(seconds);
    const double hours = std::floor(s.seconds / 3600.0);
    const double minutes = std::fmod(std::floor(s.seconds / 60.0), 60.0);
    const double secs = std::fmod(s.seconds, 60.0);
    char clock[48];
    char* p = clock;
    if (s.negative)
        *p++ = '-';
    p = writeTwoDigits(p, hours);
    *p++ = ':';
    p = writeTwoDigits(p, minutes);
    *p++ = ':';
    p = writeTwoDigits(p, secs);
    return QString::fromLatin1(clock, p - clock);
}

QString TimeTracker::humanTimeStringForDouble(double seconds, bool includeSeconds)
{
    const SignedWholeSeconds s = wholeSeconds(seconds);
    const auto total = static_cast<std::int64_t>(s.seconds);
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    if (includeSeconds) {
        hours = total / 3600;
        minutes = (total / 60) % 60;
    } else {
        // Whole minutes, halves rounded up (the total is never negative here).
        const std::int64_t roundedMinutes = (total + 30) / 60;
        hours = roundedMinutes / 60;
        minutes = roundedMinutes % 60;
    }
    const std::int64_t secs = total % 60;

    QString text;
    if (hours != 0)
        appendPart(text, kHourKeys, hours);
    if (minutes != 0)
        appendPart(text, kMinuteKeys, minutes);
    if (includeSeconds || (hours == 0 && minutes == 0))
        appendPart(text, kSecondKeys, secs);
    return s.negative ? u'-' + text : text;
}

} // namespace corvale
