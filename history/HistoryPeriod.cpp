// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryPeriod.h"

#include "base/Localized.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace corvale {

HistoryPeriod HistoryPeriod::day(QDate date)
{
    return {Kind::Day, date, date};
}

HistoryPeriod HistoryPeriod::week(QDate date, Qt::DayOfWeek firstDayOfWeek)
{
    const int back = (date.dayOfWeek() - int(firstDayOfWeek) + 7) % 7;
    const QDate first = date.addDays(-back);
    return {Kind::Week, first, first.addDays(6)};
}

HistoryPeriod HistoryPeriod::month(QDate date)
{
    const QDate first(date.year(), date.month(), 1);
    return {Kind::Month, first, first.addMonths(1).addDays(-1)};
}

HistoryPeriod HistoryPeriod::range(QDate from, QDate to)
{
    return from <= to ? HistoryPeriod{Kind::Range, from, to} : HistoryPeriod{Kind::Range, to, from};
}

HistoryPeriod HistoryPeriod::of(Kind kind, QDate date, Qt::DayOfWeek firstDayOfWeek)
{
    switch (kind) {
    case Kind::Day:
        return day(date);
    case Kind::Week:
        return week(date, firstDayOfWeek);
    case Kind::Month:
        return month(date);
    case Kind::Range:
        break;
    }
    return range(date, date);
}

HistoryPeriod HistoryPeriod::moved(int steps, Qt::DayOfWeek firstDayOfWeek) const
{
    switch (kind) {
    case Kind::Day:
        return day(first.addDays(steps));
    case Kind::Week:
        return week(first.addDays(7 * qint64(steps)), firstDayOfWeek);
    case Kind::Month:
        return month(first.addMonths(steps));
    case Kind::Range:
        break;
    }
    const qint64 length = dayCount();
    return range(first.addDays(length * steps), last.addDays(length * steps));
}

std::int64_t HistoryPeriod::startMs() const
{
    return first.startOfDay().toMSecsSinceEpoch();
}

std::int64_t HistoryPeriod::endMs() const
{
    return last.addDays(1).startOfDay().toMSecsSinceEpoch();
}

QString HistoryPeriod::dayTitle(QDate date, QDate today)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    if (date.year() == today.year()) {
        // The year and what joins it to the rest ("d MMMM yyyy", "MMMM d, yyyy", "d. MMMM yyyy").
        format.remove(QRegularExpression(QStringLiteral("[\\s,]*y+[^dMy\\s]*")));
        format = format.trimmed();
    }
    return locale.toString(date, format);
}

QString HistoryPeriod::title() const
{
    const QLocale locale;
    const QDate today = QDate::currentDate();
    switch (kind) {
    case Kind::Day:
        return dayTitle(first, today.addYears(1)); // with the year
    case Kind::Month:
        return locale.toString(first, QStringLiteral("MMMM yyyy"));
    case Kind::Week:
    case Kind::Range:
        break;
    }
    if (first == last)
        return dayTitle(first, today.addYears(1));
    // The long form without the weekday, the first day's year left out when both share it.
    QString withYear = locale.dateFormat(QLocale::LongFormat);
    withYear.remove(QRegularExpression(QStringLiteral("d{4}[^dMy]*")));
    QString withoutYear = withYear;
    withoutYear.remove(QRegularExpression(QStringLiteral("[\\s,]*y+[^dMy\\s]*")));
    return corvale::localized("%1 – %2").arg(
        locale.toString(first, first.year() == last.year() ? withoutYear.trimmed() : withYear.trimmed()),
        locale.toString(last, withYear.trimmed()));
}

} // namespace corvale
