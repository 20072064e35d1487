// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryReport.h"

#include "base/TimeText.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <map>

namespace corvale {

namespace {

std::int64_t startOfDayMs(QDate date)
{
    return date.startOfDay().toMSecsSinceEpoch();
}

double overlapSeconds(const HistoryInterval& interval, std::int64_t fromMs, std::int64_t toMs)
{
    const std::int64_t start = std::max(interval.startMs, fromMs);
    const std::int64_t end = std::min(interval.endMs, toMs);
    return end > start ? double(end - start) / 1000.0 : 0.0;
}

template <typename Totals> void sortLargestFirst(Totals& totals)
{
    std::sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) {
        return a.seconds != b.seconds ? a.seconds > b.seconds : a.name < b.name;
    });
}

// Visits each local day of first..last that the interval overlaps.
template <typename Visit>
void forEachDay(const HistoryInterval& interval, const std::vector<std::int64_t>& dayStarts, QDate first,
                Visit visit)
{
    // dayStarts holds one more entry than there are days: the end of the last.
    auto it = std::upper_bound(dayStarts.begin(), dayStarts.end(), interval.startMs);
    std::size_t day = it == dayStarts.begin() ? 0 : std::size_t(it - dayStarts.begin() - 1);
    for (; day + 1 < dayStarts.size() && dayStarts[day] < interval.endMs; ++day) {
        const double seconds = overlapSeconds(interval, dayStarts[day], dayStarts[day + 1]);
        if (seconds > 0)
            visit(first.addDays(qint64(day)), day, seconds);
    }
}

// Application name -> (its seconds, window name -> seconds).
using TotalsByName = std::map<QString, std::pair<double, std::map<QString, double>>>;

std::vector<HistoryReport::AppTotal> sortedTotals(const TotalsByName& byApp)
{
    std::vector<HistoryReport::AppTotal> result;
    for (const auto& [name, app] : byApp) {
        HistoryReport::AppTotal total{name, app.first, {}};
        for (const auto& [windowName, seconds] : app.second)
            total.windows.push_back({windowName, seconds});
        sortLargestFirst(total.windows);
        result.push_back(std::move(total));
    }
    sortLargestFirst(result);
    return result;
}

std::vector<std::int64_t> dayStartsOf(QDate first, QDate last)
{
    std::vector<std::int64_t> starts;
    for (QDate date = first; date <= last.addDays(1); date = date.addDays(1))
        starts.push_back(startOfDayMs(date));
    return starts;
}

} // namespace

HistoryReport::Span HistoryReport::daysSpan(QDate first, QDate last)
{
    return {startOfDayMs(first), startOfDayMs(last.addDays(1))};
}

std::vector<HistoryReport::AppTotal> HistoryReport::totals(const std::vector<HistoryInterval>& intervals)
{
    TotalsByName byApp;
    for (const HistoryInterval& interval : intervals) {
        const double seconds = double(interval.durationMs()) / 1000.0;
        auto& app = byApp[interval.app.shownName];
        app.first += seconds;
        if (!interval.window.isNone())
            app.second[interval.window.shownName] += seconds;
    }
    return sortedTotals(byApp);
}

std::vector<HistoryReport::AppTotal>
HistoryReport::mergedTotals(const std::vector<std::vector<AppTotal>>& sources)
{
    TotalsByName byApp;
    for (const std::vector<AppTotal>& source : sources) {
        for (const AppTotal& app : source) {
            auto& merged = byApp[app.name];
            merged.first += app.seconds;
            for (const WindowTotal& window : app.windows)
                merged.second[window.name] += window.seconds;
        }
    }
    return sortedTotals(byApp);
}

std::vector<HistoryReport::DayRow> HistoryReport::dayRows(const std::vector<HistoryInterval>& intervals,
                                                          QDate first, QDate last)
{
    const std::vector<std::int64_t> starts = dayStartsOf(first, last);
    std::vector<std::map<std::pair<QString, QString>, double>> perDay(starts.size() - 1);
    for (const HistoryInterval& interval : intervals) {
        const QString window = interval.window.isNone() ? kNoWindow : interval.window.shownName;
        forEachDay(interval, starts, first, [&](QDate, std::size_t day, double seconds) {
            perDay[day][{interval.app.shownName, window}] += seconds;
        });
    }
    std::vector<DayRow> rows;
    for (std::size_t day = 0; day < perDay.size(); ++day) {
        std::vector<DayRow> ofDay;
        for (const auto& [names, seconds] : perDay[day])
            ofDay.push_back({first.addDays(qint64(day)), names.first, names.second, seconds});
        std::stable_sort(ofDay.begin(), ofDay.end(),
                         [](const DayRow& a, const DayRow& b) { return a.seconds > b.seconds; });
        rows.insert(rows.end(), ofDay.begin(), ofDay.end());
    }
    return rows;
}

std::vector<std::pair<QDate, double>> HistoryReport::dayTotals(const std::vector<HistoryInterval>& intervals,
                                                               QDate first, QDate last)
{
    const std::vector<std::int64_t> starts = dayStartsOf(first, last);
    std::vector<std::pair<QDate, double>> totals;
    for (std::size_t day = 0; day + 1 < starts.size(); ++day)
        totals.emplace_back(first.addDays(qint64(day)), 0.0);
    for (const HistoryInterval& interval : intervals)
        forEachDay(interval, starts, first,
                   [&](QDate, std::size_t day, double seconds) { totals[day].second += seconds; });
    return totals;
}

std::vector<HistoryInterval> HistoryReport::timeline(const std::vector<HistoryInterval>& intervals,
                                                     std::int64_t gapMs)
{
    std::vector<HistoryInterval> merged;
    for (const HistoryInterval& interval : intervals) {
        if (interval.durationMs() <= 0)
            continue;
        if (!merged.empty() && merged.back().sameStretchAs(interval) &&
            interval.startMs - merged.back().endMs <= gapMs) {
            merged.back().endMs = std::max(merged.back().endMs, interval.endMs);
            continue;
        }
        merged.push_back(interval);
    }
    return merged;
}

QString HistoryReport::duration(double seconds)
{
    // The timers' clock form, as the window and every other command write a
    // time; a sum of intervals is rounded to the nearest second first.
    return clockTimeString(double(std::llround(std::max(0.0, seconds))));
}

QString HistoryReport::csvField(const QString& text)
{
    if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) &&
        !text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r')))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QByteArray HistoryReport::csvHeader()
{
    return QByteArrayLiteral("Date,Application,Window,Seconds,Duration\r\n");
}

QByteArray HistoryReport::csvLines(const std::vector<DayRow>& rows)
{
    QString text;
    for (const DayRow& row : rows) {
        text += row.date.toString(Qt::ISODate) + QLatin1Char(',') + csvField(row.app) + QLatin1Char(',') +
                csvField(row.window) + QLatin1Char(',') + QString::number(std::llround(row.seconds)) +
                QLatin1Char(',') + duration(row.seconds) + QStringLiteral("\r\n");
    }
    return text.toUtf8();
}

QByteArray HistoryReport::csv(const std::vector<DayRow>& rows)
{
    return csvHeader() + csvLines(rows);
}

} // namespace corvale
