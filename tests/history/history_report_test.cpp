// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Reports over hand-made intervals in the user's time zone: days of 23 and
// 25 hours, a stretch across midnight split between its days, the timeline's
// joins, and the spreadsheet CSV.

#include "history/HistoryReport.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <time.h>

using namespace corvale;

namespace {

class BerlinTime : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    static std::int64_t utc(const char* iso)
    {
        return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch();
    }
    static HistoryInterval interval(std::int64_t start, std::int64_t end, const QString& app,
                                    const QString& window = QString(), bool idle = false)
    {
        HistoryInterval made;
        made.startMs = start;
        made.endMs = end;
        made.app = {QByteArray(app.toUtf8()), app, app};
        if (!window.isEmpty())
            made.window = {QByteArray(window.toUtf8()), window, window};
        made.idle = idle;
        return made;
    }
};

TEST_F(BerlinTime, DaysOfTwentyThreeAndTwentyFiveHours)
{
    struct Case
    {
        QDate day;
        double hours;
    };
    for (const Case& c :
         {Case{QDate(2026, 3, 29), 23.0}, Case{QDate(2026, 10, 25), 25.0}, Case{QDate(2026, 6, 1), 24.0}}) {
        const HistoryReport::Span span = HistoryReport::daysSpan(c.day, c.day);
        EXPECT_DOUBLE_EQ(double(span.endMs - span.startMs) / 3.6e6, c.hours) << qPrintable(c.day.toString());
        // A stretch over the whole day and beyond counts the day's own length.
        const auto whole = interval(span.startMs - 3600000, span.endMs + 3600000, QStringLiteral("Editor"));
        const auto days = HistoryReport::dayTotals({whole}, c.day, c.day);
        ASSERT_EQ(days.size(), 1u);
        EXPECT_DOUBLE_EQ(days[0].second, c.hours * 3600.0);
    }
}

TEST_F(BerlinTime, AStretchAcrossMidnightIsSplitAtTheLocalMidnight)
{
    // 22:00 CET on the 28th to 04:00 CEST on the 29th (the clocks jump at 02:00).
    const auto late = interval(utc("2026-03-28T21:00:00Z"), utc("2026-03-29T02:00:00Z"),
                               QStringLiteral("Editor"), QStringLiteral("Draft"));
    const auto days = HistoryReport::dayTotals({late}, QDate(2026, 3, 27), QDate(2026, 3, 29));
    ASSERT_EQ(days.size(), 3u);
    EXPECT_DOUBLE_EQ(days[0].second, 0.0) << "a day without time is listed";
    EXPECT_DOUBLE_EQ(days[1].second, 2 * 3600.0);
    EXPECT_DOUBLE_EQ(days[2].second, 3 * 3600.0);

    const auto rows = HistoryReport::dayRows({late}, QDate(2026, 3, 28), QDate(2026, 3, 29));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].date, QDate(2026, 3, 28));
    EXPECT_EQ(rows[1].date, QDate(2026, 3, 29));
    EXPECT_EQ(rows[1].window, QStringLiteral("Draft"));
}

TEST_F(BerlinTime, TotalsPerApplicationAndWindowLargestFirst)
{
    const std::int64_t t = utc("2026-05-04T08:00:00Z");
    const auto totals = HistoryReport::totals({
        interval(t, t + 60000, QStringLiteral("Editor"), QStringLiteral("Draft")),
        interval(t + 60000, t + 90000, QStringLiteral("Browser"), QStringLiteral("News")),
        interval(t + 90000, t + 210000, QStringLiteral("Editor"), QStringLiteral("Final")),
        interval(t + 210000, t + 220000, QStringLiteral("Editor")),
    });
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].name, QStringLiteral("Editor"));
    EXPECT_DOUBLE_EQ(totals[0].seconds, 190.0) << "time without a window counts for the application";
    ASSERT_EQ(totals[0].windows.size(), 2u);
    EXPECT_EQ(totals[0].windows[0].name, QStringLiteral("Final"));
    EXPECT_DOUBLE_EQ(totals[1].seconds, 30.0);
}

TEST_F(BerlinTime, TheTimelineJoinsOnlyWhereTheSameWindowGoesOn)
{
    const std::int64_t t = utc("2026-05-04T08:00:00Z");
    const auto merged = HistoryReport::timeline({
        interval(t, t + 10000, QStringLiteral("Editor"), QStringLiteral("Draft")),
        interval(t + 11000, t + 20000, QStringLiteral("Editor"), QStringLiteral("Draft")), // a short gap
        interval(t + 20000, t + 30000, QStringLiteral("Editor"), QStringLiteral("Final")),
        interval(t + 30000, t + 40000, QStringLiteral("Idle"), QString(), true),
        interval(t + 600000, t + 610000, QStringLiteral("Idle"), QString(), true), // long after
    });
    ASSERT_EQ(merged.size(), 4u);
    EXPECT_EQ(merged[0].endMs, t + 20000);
    EXPECT_EQ(merged[1].window.name, QStringLiteral("Final"));
    EXPECT_TRUE(merged[2].idle);
    EXPECT_EQ(merged[3].startMs, t + 600000);
}

TEST_F(BerlinTime, TheCsvIsUtf8WithEveryColumnFilledAndFieldsQuoted)
{
    const std::vector<HistoryReport::DayRow> rows = {
        {QDate(2026, 5, 4), QStringLiteral("Café"), QStringLiteral("Plan, \"v2\""), 3725.4},
        {QDate(2026, 5, 4), QStringLiteral("Editor"), HistoryReport::kNoWindow, 59.6},
    };
    EXPECT_EQ(HistoryReport::csv(rows).toStdString(), "Date,Application,Window,Seconds,Duration\r\n"
                                                      "2026-05-04,Café,\"Plan, \"\"v2\"\"\",3725,01:02:05\r\n"
                                                      "2026-05-04,Editor,(no window),60,00:01:00\r\n");
    EXPECT_EQ(HistoryReport::duration(90000).toStdString(), "25:00:00") << "hours beyond a day";
}

} // namespace
