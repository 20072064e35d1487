// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reports over the history: totals per application and window, totals and
// rows per day in the user's time zone (a day runs from one local midnight to
// the next, so it lasts 23 or 25 hours across a change of daylight-saving
// time), and the timeline of a day. Names are those the nodes had when the
// time was booked.

#include "history/HistoryInterval.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

namespace corvale {

class HistoryReport
{
public:
    // [startMs, endMs) of the local days first..last.
    struct Span
    {
        std::int64_t startMs;
        std::int64_t endMs;
    };
    static Span daysSpan(QDate first, QDate last);

    struct WindowTotal
    {
        QString name;
        double seconds = 0;
    };
    struct AppTotal
    {
        QString name;
        double seconds = 0;
        std::vector<WindowTotal> windows; // largest first
    };
    // Largest first, equal times by name.
    static std::vector<AppTotal> totals(const std::vector<HistoryInterval>& intervals);
    // The totals of several sources (machines) together, by name, in the same order.
    static std::vector<AppTotal> mergedTotals(const std::vector<std::vector<AppTotal>>& sources);

    struct DayRow
    {
        QDate date;
        QString app;
        QString window; // kNoWindow for time without a window
        double seconds = 0;
    };
    static inline const QString kNoWindow = QStringLiteral("(no window)");
    // One row per day, application and window, days in order, then largest first.
    static std::vector<DayRow> dayRows(const std::vector<HistoryInterval>& intervals, QDate first,
                                       QDate last);
    // The total of every day first..last, days without time included.
    static std::vector<std::pair<QDate, double>> dayTotals(const std::vector<HistoryInterval>& intervals,
                                                           QDate first, QDate last);

    // The intervals in order, joined where the same window continues (a gap
    // of at most gapMs between them).
    static std::vector<HistoryInterval> timeline(const std::vector<HistoryInterval>& intervals,
                                                 std::int64_t gapMs = 2000);

    // "Date,Application,Window,Seconds,Duration" and one line per row, UTF-8.
    static QByteArray csv(const std::vector<DayRow>& rows);
    // The header line, and the lines of rows, for a CSV written in pieces.
    static QByteArray csvHeader();
    static QByteArray csvLines(const std::vector<DayRow>& rows);
    // The text as one field of a CSV line, quoted where it must be.
    static QString csvField(const QString& text);
    // The clock form of the timers (hh:mm:ss, hours not limited to a day), of
    // the seconds rounded to the nearest.
    static QString duration(double seconds);
};

} // namespace corvale
