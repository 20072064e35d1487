// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The HTML page of a period: every name escaped, nothing that runs or is
// fetched, the totals with their seconds for readers of the page, the day's
// timeline or the days' bars, and the text of a period without history.

#include "history/HistoryAggregator.h"
#include "history/HistoryHtmlReport.h"
#include "resources/Translations.h"
#include "tests/support/EventLoop.h"

#include <QRegularExpression>
#include <gtest/gtest.h>
#include <time.h>

using namespace corvale;

namespace {

const QDate kDay(2026, 5, 4);

std::int64_t local(int hour, int minute = 0)
{
    return QDateTime(kDay, QTime(hour, minute)).toMSecsSinceEpoch();
}

HistoryInterval interval(std::int64_t start, std::int64_t end, const QString& app, const QString& window,
                         bool idle = false)
{
    HistoryInterval made;
    made.startMs = start;
    made.endMs = end;
    made.app = {app.toUtf8(), app, app};
    if (!window.isEmpty())
        made.window = {window.toUtf8(), window, window};
    made.idle = idle;
    return made;
}

class HtmlPage : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    QString page(HistoryPeriod period, const std::vector<HistoryInterval>& intervals)
    {
        HistoryAggregator::Options options = HistoryAggregator::days(period.first, period.last);
        options.sets = {{QByteArray("Writer")}};
        options.timeline = period.dayCount() == 1;
        options.dayParts = !options.timeline;
        HistoryAggregator sums(options);
        for (const HistoryInterval& made : intervals)
            sums.add(made);
        summary = sums.summary();
        HistoryHtmlReport::Options shown;
        shown.period = period;
        shown.sets = {{QStringLiteral("Client <b>A</b>"), 0x5959ff}};
        shown.made = QDateTime(kDay, QTime(18, 0));
        return QString::fromUtf8(HistoryHtmlReport::page(summary, shown));
    }

    HistorySummary summary;
};

TEST_F(HtmlPage, NamesAreEscapedAndNothingRunsOrIsFetched)
{
    const QString html = page(
        HistoryPeriod::day(kDay),
        {interval(local(9), local(10), QStringLiteral("Writer"), QStringLiteral("<script>alert(1)</script>")),
         interval(local(10), local(10, 30), QStringLiteral("Tom & \"Jerry\""), QStringLiteral("a<b")),
         interval(local(10, 30), local(10, 45), QStringLiteral("Idle"), QString(), true)});
    EXPECT_FALSE(html.contains(QStringLiteral("<script"), Qt::CaseInsensitive));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Tom &amp; &quot;Jerry&quot;")));
    EXPECT_TRUE(html.contains(QStringLiteral("Client &lt;b&gt;A&lt;/b&gt;")));
    EXPECT_FALSE(html.contains(QStringLiteral("<b>A")));
    // Nothing is loaded: no source, link or import; the SVG namespace is a name only.
    EXPECT_FALSE(html.contains(QRegularExpression(QStringLiteral("\\b(src|href)\\s*="))));
    EXPECT_FALSE(html.contains(QStringLiteral("@import")));
    EXPECT_FALSE(html.contains(QStringLiteral("url(http")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<!DOCTYPE html>")));
    EXPECT_TRUE(html.contains(QStringLiteral("@media print")));
    EXPECT_TRUE(html.contains(QStringLiteral("prefers-color-scheme: dark")));
}

TEST_F(HtmlPage, TheTotalsCarryTheirSecondsAndTheDayItsTimeline)
{
    const QString html =
        page(HistoryPeriod::day(kDay),
             {interval(local(9), local(10), QStringLiteral("Writer"), QStringLiteral("Report")),
              interval(local(10), local(10, 30), QStringLiteral("Browser"), QStringLiteral("News")),
              interval(local(10, 30), local(10, 45), QStringLiteral("Idle"), QString(), true)});
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"active\" data-seconds=\"5400.000\">01:30:00")));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"idle\" data-seconds=\"900.000\">00:15:00")));
    EXPECT_TRUE(html.contains(QStringLiteral("id=\"total\" data-seconds=\"6300.000\"")));
    EXPECT_TRUE(html.contains(QStringLiteral("<tr class=\"set\" data-seconds=\"3600.000\">")));
    // Three stretches on the band, idle hatched, each telling its times.
    EXPECT_EQ(html.count(QStringLiteral("<rect class=\"part ")), 2);
    EXPECT_EQ(html.count(QStringLiteral("<rect class=\"idle\"")), 1);
    EXPECT_TRUE(html.contains(QStringLiteral("09:00–10:00 · Writer — Report · 1 h 00 min")));
    EXPECT_FALSE(html.contains(QStringLiteral("days-desc"))) << "a day has no day bars";
}

TEST_F(HtmlPage, AWeekHasABarADayAndAPeriodWithoutHistorySaysSo)
{
    const QString week =
        page(HistoryPeriod::week(kDay, Qt::Monday),
             {interval(local(9), local(10), QStringLiteral("Writer"), QStringLiteral("Report"))});
    EXPECT_TRUE(week.contains(QStringLiteral("days-desc")));
    EXPECT_EQ(week.count(QStringLiteral("<tr class=\"day\"")), 7);
    EXPECT_TRUE(week.contains(QStringLiteral("data-date=\"2026-05-04\" data-seconds=\"3600.000\"")));

    const QString empty = page(HistoryPeriod::day(kDay.addDays(1)), {});
    EXPECT_TRUE(empty.contains(QStringLiteral("Nothing was recorded on")));
    EXPECT_FALSE(empty.contains(QStringLiteral("<svg")));
}

// The page speaks the language of the catalogue, and says which: English
// without one, whatever the locale.
TEST_F(HtmlPage, ThePageSaysTheLanguageOfItsTexts)
{
    corvale::test::application();
    const std::vector<HistoryInterval> day{
        interval(local(9), local(10), QStringLiteral("Writer"), QString())};
    EXPECT_TRUE(page(HistoryPeriod::day(kDay), day).contains(QStringLiteral("<html lang=\"en\">")));
    const Translations german(QLocale(QLocale::German, QLocale::Germany));
    const QString html = page(HistoryPeriod::day(kDay), day);
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">")));
    EXPECT_TRUE(html.contains(QStringLiteral("Wohin die Zeit ging")));
}

} // namespace
