// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The stretch of days a history view or report shows: one day, the week
// that holds a day (from the locale's first day of the week), the month, or
// any range of whole days. Days are local days, from one local midnight to
// the next (23 or 25 hours across a change of daylight-saving time).

#include <QDate>
#include <QString>
#include <cstdint>

namespace corvale {

struct HistoryPeriod
{
    enum class Kind
    {
        Day,
        Week,
        Month,
        Range,
    };
    Kind kind = Kind::Day;
    QDate first;
    QDate last;

    static HistoryPeriod day(QDate date);
    static HistoryPeriod week(QDate date, Qt::DayOfWeek firstDayOfWeek);
    static HistoryPeriod month(QDate date);
    // The days from one date to the other, in whichever order they come.
    static HistoryPeriod range(QDate from, QDate to);
    // The period of the kind that holds the date (a range: the one day).
    static HistoryPeriod of(Kind kind, QDate date, Qt::DayOfWeek firstDayOfWeek);

    // One period on or back (steps < 0): the next day, week or month; a
    // range moves by its own length.
    HistoryPeriod moved(int steps, Qt::DayOfWeek firstDayOfWeek) const;
    bool contains(QDate date) const { return first <= date && date <= last; }
    int dayCount() const { return int(first.daysTo(last)) + 1; }
    // [start, end) in milliseconds since the epoch.
    std::int64_t startMs() const;
    std::int64_t endMs() const;

    // "Tuesday, 3 March 2026", "2 March – 8 March 2026", "March 2026", in the
    // user's language.
    QString title() const;
    // A day in the locale's long form, without the year when it is the
    // year of `today`: "Tuesday, 3 March".
    static QString dayTitle(QDate date, QDate today);

    bool operator==(const HistoryPeriod&) const = default;
};

} // namespace corvale
