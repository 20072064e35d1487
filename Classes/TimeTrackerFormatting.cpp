// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The words form of a time in seconds, for the sum of times (the clock form is
// base/TimeText's).

#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "base/TimeText.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace corvale {
namespace {

enum class Unit
{
    Hours,
    Minutes,
    Seconds
};

// "%n hour(s)" and its kin: the catalogue gives each language its plural
// forms, the dual and the zero among them.
void appendPart(QString& text, Unit unit, std::int64_t n)
{
    if (!text.isEmpty())
        text += localized(", ", "between the hours, minutes and seconds of a time in words");
    // A count beyond int chooses its plural by its last digits, as every
    // language's rules do, and is written out in full.
    const int count = n <= std::numeric_limits<int>::max() ? int(n) : int(n % 1000000 + 1000000);
    QString part;
    switch (unit) {
    case Unit::Hours:
        part = localized("%n hour(s)", nullptr, count);
        break;
    case Unit::Minutes:
        part = localized("%n minute(s)", nullptr, count);
        break;
    case Unit::Seconds:
        part = localized("%n second(s)", nullptr, count);
        break;
    }
    if (count != n)
        part.replace(QString::number(count), QString::number(n));
    text += part;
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
        appendPart(text, Unit::Hours, hours);
    if (minutes != 0)
        appendPart(text, Unit::Minutes, minutes);
    if (includeSeconds || (hours == 0 && minutes == 0))
        appendPart(text, Unit::Seconds, secs);
    return s.negative ? u'-' + text : text;
}

QString TimeTracker::spokenTimeStringForDouble(double seconds)
{
    const SignedWholeSeconds s = wholeSeconds(seconds);
    const auto total = static_cast<std::int64_t>(s.seconds);
    if (total < 60)
        return localized("less than a minute");
    QString text;
    if (const std::int64_t hours = total / 3600; hours != 0)
        appendPart(text, Unit::Hours, hours);
    if (const std::int64_t minutes = (total / 60) % 60; minutes != 0)
        appendPart(text, Unit::Minutes, minutes);
    return s.negative ? localized("minus %1").arg(text) : text;
}

} // namespace corvale
