// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/HistoryRangeOptions.h"

#include "base/Localized.h"

#include <QLocale>

namespace corvale {

std::optional<QDate> HistoryRangeOptions::parseDate(const QString& text)
{
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid() || text.size() != 10)
        return std::nullopt;
    return date;
}

Result<std::optional<HistoryRange>> HistoryRangeOptions::take(QStringList& arguments, QDate today,
                                                              bool allowDay)
{
    std::optional<HistoryRange> range;
    std::optional<QDate> since;
    std::optional<QDate> until;
    int ranges = 0;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--today")) {
            range = HistoryRange{today, today};
            ++ranges;
        } else if (argument == QLatin1String("--yesterday")) {
            range = HistoryRange{today.addDays(-1), today.addDays(-1)};
            ++ranges;
        } else if (argument == QLatin1String("--week")) {
            const int back = (today.dayOfWeek() - int(QLocale().firstDayOfWeek()) + 7) % 7;
            range = HistoryRange{today.addDays(-back), today};
            ++ranges;
        } else if (argument == QLatin1String("--month")) {
            range = HistoryRange{QDate(today.year(), today.month(), 1), today};
            ++ranges;
        } else if (argument == QLatin1String("--since") || argument == QLatin1String("--until") ||
                   (allowDay && argument == QLatin1String("--day"))) {
            if (i + 1 >= arguments.size())
                return Error{QStringLiteral("%1 needs a date (YYYY-MM-DD)").arg(argument)};
            const std::optional<QDate> date = parseDate(arguments[++i]);
            if (!date)
                return Error{
                    QStringLiteral("%1 needs a date (YYYY-MM-DD), not '%2'").arg(argument, arguments[i])};
            if (argument == QLatin1String("--since")) {
                since = date;
                ++ranges;
            } else if (argument == QLatin1String("--until")) {
                until = date;
            } else {
                range = HistoryRange{*date, *date};
                ++ranges;
            }
        } else {
            rest.append(argument);
        }
    }
    if (ranges > 1)
        return Error{localized("give one of --today, --yesterday, --week, --month, --since%1")
                         .arg(allowDay ? QStringLiteral(", --day") : QString())};
    if (until && !since)
        return Error{localized("--until needs --since")};
    if (since) {
        range = HistoryRange{*since, until.value_or(today)};
        if (range->last < range->first)
            return Error{until ? localized("--until is before --since")
                               : localized("--since is after today; give --until too")};
    }
    arguments = rest;
    return range;
}

} // namespace corvale
