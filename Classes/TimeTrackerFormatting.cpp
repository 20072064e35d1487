// The words form of a time in seconds, for the sum of times (the clock form is
// base/TimeText's).

#include "Classes/TimeTracker.h"
#include "base/TimeText.h"
#include "resources/Localization.h"

#include <cmath>
#include <cstdint>

namespace corvale {
namespace {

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

QString TimeTracker::spokenTimeStringForDouble(double seconds)
{
    const SignedWholeSeconds s = wholeSeconds(seconds);
    const auto total = static_cast<std::int64_t>(s.seconds);
    if (total < 60)
        return localizedString(QStringLiteral("less than a minute"));
    QString text;
    if (const std::int64_t hours = total / 3600; hours != 0)
        appendPart(text, kHourKeys, hours);
    if (const std::int64_t minutes = (total / 60) % 60; minutes != 0)
        appendPart(text, kMinuteKeys, minutes);
    return s.negative ? formatWithString(localizedString(QStringLiteral("minus %@")), text) : text;
}

} // namespace corvale
