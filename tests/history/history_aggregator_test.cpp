// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The sums of a period against hand-made intervals in Berlin: days of 23 and
// 25 hours, a stretch across midnight split at the local midnight, time by
// application, window and timer set, a period limited to one set, names as
// they were, intervals of two sources out of order, the CSV's rows handed on
// day by day equal to those gathered at once; the periods themselves; a view
// over another machine's history beside its own; and a view that follows a
// tracker counting its open interval once.

#include "engine_test_support.h"
#include "history/HistoryAggregator.h"
#include "history/HistoryFeed.h"
#include "history/HistoryPeriod.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"
#include "history/HistoryText.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <time.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

std::int64_t local(QDate date, int hour, int minute = 0)
{
    return QDateTime(date, QTime(hour, minute)).toMSecsSinceEpoch();
}

HistoryInterval interval(std::int64_t start, std::int64_t end, const QString& app,
                         const QString& window = QString(), bool idle = false,
                         const QByteArray& uuid = QByteArray())
{
    HistoryInterval made;
    made.startMs = start;
    made.endMs = end;
    made.app = {uuid.isEmpty() ? app.toUtf8() : uuid, app, app};
    if (!window.isEmpty())
        made.window = {(app + QLatin1Char('/') + window).toUtf8(), window, window};
    made.idle = idle;
    return made;
}

class BerlinHistory : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
};

const QDate kMay4(2026, 5, 4);
const QDate kSpring(2026, 3, 29);  // 23 hours
const QDate kAutumn(2026, 10, 25); // 25 hours

struct Case
{
    const char* name;
    QDate first;
    QDate last;
    std::vector<HistoryInterval> intervals;
    std::vector<QSet<QByteArray>> sets;
    std::optional<std::size_t> onlySet;
    double active;
    double idle;
    std::map<QString, double> apps; // active ones
    std::vector<double> days;       // active seconds per day
    std::vector<double> setSeconds;
};

TEST_F(BerlinHistory, PeriodsSumByApplicationDayAndSet)
{
    const QByteArray writerUuid = "Writer";
    const QByteArray newsUuid = "Browser/News";
    // Writer is listed as an application, Browser's News as a window.
    const std::vector<HistoryInterval> inSets = {
        interval(local(kMay4, 9), local(kMay4, 10), "Writer", "Report", false, writerUuid),
        interval(local(kMay4, 10), local(kMay4, 10, 30), "Browser", "News"),
        interval(local(kMay4, 10, 30), local(kMay4, 11), "Browser", "Mail")};
    const std::vector<Case> cases = {
        {"one day: applications, their windows, idle apart",
         kMay4,
         kMay4,
         {interval(local(kMay4, 9), local(kMay4, 10), "Writer", "Report"),
          interval(local(kMay4, 10), local(kMay4, 10, 15), "Idle", {}, true),
          interval(local(kMay4, 10, 15), local(kMay4, 10, 45), "Browser", "News"),
          interval(local(kMay4, 10, 45), local(kMay4, 11), "Writer")},
         {},
         std::nullopt,
         6300,
         900,
         {{"Writer", 4500}, {"Browser", 1800}},
         {6300},
         {}},
        {"across midnight into a 23-hour day: split at the local midnight",
         kSpring.addDays(-1),
         kSpring,
         {interval(local(kSpring.addDays(-1), 22), local(kSpring, 4), "Writer")},
         {},
         std::nullopt,
         5 * 3600,
         0,
         {{"Writer", 5 * 3600}},
         {2 * 3600, 3 * 3600},
         {}},
        {"a 25-hour day holds 25 hours",
         kAutumn,
         kAutumn,
         {interval(local(kAutumn.addDays(-1), 20), local(kAutumn.addDays(1), 1), "Writer")},
         {},
         std::nullopt,
         25 * 3600,
         0,
         {{"Writer", 25 * 3600}},
         {25 * 3600},
         {}},
        {"what lies outside the period is cut off",
         kMay4,
         kMay4.addDays(1),
         {interval(local(kMay4, 0) - 3600000, local(kMay4, 1), "Writer"),
          interval(local(kMay4.addDays(1), 23), local(kMay4.addDays(2), 2), "Mail")},
         {},
         std::nullopt,
         7200,
         0,
         {{"Writer", 3600}, {"Mail", 3600}},
         {3600, 3600},
         {}},
        {"timer sets: an application in one, a window in the other, time in none",
         kMay4,
         kMay4,
         inSets,
         {{writerUuid}, {newsUuid}},
         std::nullopt,
         7200,
         0,
         {{"Writer", 3600}, {"Browser", 3600}},
         {7200},
         {3600, 1800}},
        {"limited to one set: only its time counts",
         kMay4,
         kMay4,
         inSets,
         {{writerUuid}, {newsUuid}},
         1,
         1800,
         0,
         {{"Browser", 1800}},
         {1800},
         {0, 1800}},
        {"a rename since: the time stays under the name it had then",
         kMay4,
         kMay4,
         {interval(local(kMay4, 9), local(kMay4, 10), "Writer", {}, false, writerUuid),
          interval(local(kMay4, 10), local(kMay4, 11), "Author", {}, false, writerUuid)},
         {{writerUuid}},
         std::nullopt,
         7200,
         0,
         {{"Writer", 3600}, {"Author", 3600}},
         {7200},
         {7200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HistoryAggregator::Options options;
        options.first = c.first;
        options.last = c.last;
        options.sets = c.sets;
        options.dayParts = true;
        options.onlySet = c.onlySet;
        HistoryAggregator sums(options);
        for (const HistoryInterval& made : c.intervals)
            sums.add(made);
        const HistorySummary summary = sums.summary();
        EXPECT_DOUBLE_EQ(summary.activeSeconds, c.active);
        EXPECT_DOUBLE_EQ(summary.idleSeconds, c.idle);
        std::map<QString, double> apps;
        for (const HistorySummary::App& app : summary.apps) {
            if (!app.idle)
                apps[app.name] = app.seconds;
        }
        EXPECT_EQ(apps, c.apps);
        ASSERT_EQ(summary.days.size(), c.days.size());
        for (std::size_t day = 0; day < c.days.size(); ++day) {
            EXPECT_DOUBLE_EQ(summary.days[day].activeSeconds, c.days[day]) << "day " << day;
            double parts = 0;
            for (const HistorySummary::Part& part : summary.days[day].byApp)
                parts += part.seconds;
            EXPECT_DOUBLE_EQ(parts, c.days[day]) << "the bar of day " << day << " adds up";
        }
        EXPECT_EQ(summary.setSeconds, c.setSeconds);
    }
}

TEST_F(BerlinHistory, TheBarsShowTheFirstEightApplicationsAndTheRestAsOther)
{
    HistoryAggregator::Options options = HistoryAggregator::days(kMay4, kMay4);
    options.dayParts = true;
    HistoryAggregator sums(options);
    std::int64_t at = local(kMay4, 8);
    for (int app = 0; app < 10; ++app) {
        const std::int64_t length = (20 - app) * 60000;
        sums.add(interval(at, at + length, QStringLiteral("App %1").arg(app)));
        at += length;
    }
    const HistorySummary summary = sums.summary();
    const std::vector<HistorySummary::Part> parts = HistorySummary::topParts(summary.days[0].byApp, 8);
    ASSERT_EQ(parts.size(), 9u);
    EXPECT_EQ(summary.apps[std::size_t(parts[0].key)].name, QStringLiteral("App 0"))
        << "the largest at the bottom";
    EXPECT_EQ(parts[8].key, HistorySummary::kOther);
    EXPECT_DOUBLE_EQ(parts[8].seconds, (12 + 11) * 60.0);
}

TEST_F(BerlinHistory, TwoSourcesOutOfOrderMakeOneTimelineInOrder)
{
    HistoryAggregator::Options options = HistoryAggregator::days(kMay4, kMay4);
    options.timeline = true;
    HistoryAggregator sums(options);
    // The second machine's morning comes after the first machine's afternoon.
    sums.add(interval(local(kMay4, 14), local(kMay4, 15), "Writer", "Report"));
    sums.add(interval(local(kMay4, 9), local(kMay4, 10), "Browser", "News"));
    sums.add(interval(local(kMay4, 10), local(kMay4, 10) + 1000, "Browser", "News")); // joins
    const HistorySummary summary = sums.summary();
    ASSERT_EQ(summary.timeline.size(), 2u);
    EXPECT_EQ(summary.timeline[0].app, QStringLiteral("Browser"));
    EXPECT_EQ(summary.timeline[0].endMs, local(kMay4, 10) + 1000);
    EXPECT_EQ(summary.timeline[1].app, QStringLiteral("Writer"));
    EXPECT_EQ(*summary.firstActivityMs, local(kMay4, 9));
    EXPECT_EQ(*summary.lastActivityMs, local(kMay4, 15));
}

TEST_F(BerlinHistory, RowsHandedOnDayByDayAreThoseGatheredAtOnce)
{
    QTemporaryDir dir;
    auto store = HistoryStore::open(dir.filePath(HistoryStore::kFileName));
    ASSERT_TRUE(store.ok());
    ASSERT_TRUE((*store)->begin().ok());
    std::int64_t id = 0;
    for (QDate date = kSpring.addDays(-2); date <= kSpring.addDays(1); date = date.addDays(1)) {
        for (int hour = 9; hour < 23; hour += 2) {
            HistoryInterval made =
                interval(local(date, hour), local(date, hour + 2), QStringLiteral("App %1").arg(hour % 3),
                         QStringLiteral("Doc %1").arg(hour));
            made.id = ++id;
            ASSERT_TRUE((*store)->put(made).ok());
        }
        // A stretch over midnight.
        HistoryInterval late =
            interval(local(date, 23, 30), local(date.addDays(1), 0, 30), QStringLiteral("Late"));
        late.id = ++id;
        ASSERT_TRUE((*store)->put(late).ok());
    }
    ASSERT_TRUE((*store)->commit().ok());

    HistoryAggregator::Options options = HistoryAggregator::days(kSpring.addDays(-2), kSpring.addDays(1));
    options.dayRows = true;
    HistoryAggregator whole(options);
    ASSERT_TRUE(whole.addStore(**store).ok());
    std::vector<HistoryReport::DayRow> handedOn;
    std::vector<QDate> days;
    options.dayRowSink = [&](std::vector<HistoryReport::DayRow>&& rows) {
        days.push_back(rows.front().date);
        handedOn.insert(handedOn.end(), rows.begin(), rows.end());
    };
    HistoryAggregator streamed(options);
    ASSERT_TRUE(streamed.addStore(**store).ok());
    EXPECT_LT(days.size(), 4u) << "days go out while the file is read";
    streamed.finishDayRows();
    EXPECT_EQ(HistoryReport::csv(handedOn), HistoryReport::csv(whole.dayRows()));
    EXPECT_EQ(days.size(), 4u);
    EXPECT_TRUE(streamed.dayRows().empty()) << "nothing is handed on twice";
}

TEST_F(BerlinHistory, PeriodsFromTheFirstDayOfTheWeekAndMovedByTheirLength)
{
    const QDate wednesday(2026, 3, 4);
    struct PeriodCase
    {
        HistoryPeriod period;
        QDate first;
        QDate last;
    };
    for (const PeriodCase& c : {
             PeriodCase{HistoryPeriod::week(wednesday, Qt::Monday), QDate(2026, 3, 2), QDate(2026, 3, 8)},
             PeriodCase{HistoryPeriod::week(wednesday, Qt::Sunday), QDate(2026, 3, 1), QDate(2026, 3, 7)},
             PeriodCase{HistoryPeriod::month(QDate(2028, 2, 10)), QDate(2028, 2, 1), QDate(2028, 2, 29)},
             PeriodCase{HistoryPeriod::month(wednesday).moved(-1, Qt::Monday), QDate(2026, 2, 1),
                        QDate(2026, 2, 28)},
             PeriodCase{HistoryPeriod::week(wednesday, Qt::Monday).moved(1, Qt::Monday), QDate(2026, 3, 9),
                        QDate(2026, 3, 15)},
             PeriodCase{HistoryPeriod::range(QDate(2026, 3, 10), QDate(2026, 3, 6)).moved(1, Qt::Monday),
                        QDate(2026, 3, 11), QDate(2026, 3, 15)},
         }) {
        EXPECT_EQ(c.period.first, c.first) << qPrintable(c.period.title());
        EXPECT_EQ(c.period.last, c.last) << qPrintable(c.period.title());
    }
    EXPECT_EQ(HistoryPeriod::day(kSpring).endMs() - HistoryPeriod::day(kSpring).startMs(), 23 * 3600000);
}

TEST_F(BerlinHistory, TheTraysLineTellsTodayAndTheApplicationInFront)
{
    HistoryAggregator sums(HistoryAggregator::days(kMay4, kMay4));
    sums.add(interval(local(kMay4, 8), local(kMay4, 12, 2), "Writer"));
    sums.add(interval(local(kMay4, 12, 2), local(kMay4, 13, 12), "Browser"));
    sums.add(interval(local(kMay4, 13, 12), local(kMay4, 14), "Idle", {}, true));
    const HistorySummary today = sums.summary();
    EXPECT_EQ(HistoryText::today(today, QStringLiteral("Browser")),
              QStringLiteral("Today 5:12 · Browser 1:10"));
    EXPECT_EQ(HistoryText::today(today, QString()), QStringLiteral("Today 5:12 · Writer 4:02"))
        << "idle or nothing in front: the day's largest";
    EXPECT_EQ(
        HistoryText::today(HistoryAggregator(HistoryAggregator::days(kMay4, kMay4)).summary(), QString()),
        QStringLiteral("Today 0:00"));
}

// Another machine's history beside this one's: the view sums both, its
// timeline in order across them, and shows this machine alone again when
// the other is taken away.
TEST_F(BerlinHistory, AViewSumsAnotherMachinesHistoryWithItsOwn)
{
    QTemporaryDir dir;
    const auto write = [](const QString& path, const std::vector<HistoryInterval>& intervals) {
        auto store = HistoryStore::open(path);
        EXPECT_TRUE(store.ok());
        EXPECT_TRUE((*store)->begin().ok());
        std::int64_t id = 0;
        for (HistoryInterval made : intervals) {
            made.id = ++id;
            EXPECT_TRUE((*store)->put(made).ok());
        }
        EXPECT_TRUE((*store)->commit().ok());
    };
    const QString own = dir.filePath(QStringLiteral("own.sqlite"));
    const QString other = dir.filePath(QStringLiteral("other.sqlite"));
    write(own, {interval(local(kMay4, 14), local(kMay4, 15), "Writer", "Report")});
    write(other, {interval(local(kMay4, 9), local(kMay4, 10), "Browser", "News"),
                  interval(local(kMay4, 14, 30), local(kMay4, 16), "Writer", "Slides")});
    auto otherStore = HistoryStore::open(other, HistoryStore::Mode::ReadOnly);
    ASSERT_TRUE(otherStore.ok());

    HistoryFeed feed(own, nullptr);
    feed.setOtherStores({std::shared_ptr<HistoryStore>(std::move(*otherStore))});
    HistoryAggregator::Options options = HistoryAggregator::days(kMay4, kMay4);
    options.timeline = true;
    feed.setQuery(options);
    HistorySummary summary = feed.summary();
    ASSERT_TRUE(feed.error().isEmpty()) << qPrintable(feed.error());
    EXPECT_DOUBLE_EQ(summary.activeSeconds, (60 + 60 + 90) * 60.0);
    ASSERT_EQ(summary.apps.size(), 2u);
    EXPECT_EQ(summary.apps[0].name, QStringLiteral("Writer"));
    EXPECT_DOUBLE_EQ(summary.apps[0].seconds, 150 * 60.0);
    ASSERT_EQ(summary.timeline.size(), 3u);
    EXPECT_EQ(summary.timeline[0].app, QStringLiteral("Browser"));
    EXPECT_EQ(summary.timeline[1].window, QStringLiteral("Report"));
    EXPECT_EQ(summary.timeline[2].window, QStringLiteral("Slides"));
    // Each stretch of the machine it was read from, and the half hour both were in use.
    EXPECT_EQ(summary.timeline[0].machine, 1);
    EXPECT_EQ(summary.timeline[1].machine, 0);
    EXPECT_EQ(summary.timeline[2].machine, 1);
    ASSERT_EQ(summary.overlaps.size(), 1u);
    EXPECT_EQ(summary.overlaps[0], std::make_pair(local(kMay4, 14, 30), local(kMay4, 15)));

    feed.setOtherStores({});
    feed.reload();
    summary = feed.summary();
    EXPECT_DOUBLE_EQ(summary.activeSeconds, 60 * 60.0);
    EXPECT_EQ(summary.timeline.size(), 1u);
    EXPECT_TRUE(summary.overlaps.empty());
}

// A tracker commits its open interval and goes on booking to it: the view
// adds what the tracker has not written and counts the file's earlier end of
// the same interval no more.
TEST_F(BerlinHistory, AViewOfATrackerCountsItsOpenIntervalOnce)
{
    QTemporaryDir dir;
    EngineRig rig;
    rig.desktop.followClock(rig.clock);
    const QString path = dir.filePath(HistoryStore::kFileName);
    auto store = HistoryStore::open(path);
    ASSERT_TRUE(store.ok());
    auto recorder = std::make_unique<HistoryRecorder>(std::move(*store), rig.clock, [](const QString&) {});
    rig.tracker->setBookingListener(recorder.get());
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(40.0); // committed once, at 30 seconds, and booked on since
    recorder->flush();
    rig.wait(5.0);

    const QDate today = rig.clock.now().toLocalTime().date();
    HistoryFeed feed(path, recorder.get());
    HistoryAggregator::Options options = HistoryAggregator::days(today, today);
    options.timeline = true;
    feed.setQuery(options);
    const auto editorSeconds = [&feed] {
        const HistorySummary summary = feed.summary();
        for (const HistorySummary::App& app : summary.apps) {
            if (app.name == kEditor.name)
                return app.seconds;
        }
        return 0.0;
    };
    EXPECT_NEAR(editorSeconds(), 45.0, 0.2);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(10.0);
    EXPECT_NEAR(editorSeconds(), 45.0, 0.2) << "without reading the file again";
    EXPECT_EQ(feed.summary().timeline.size(), 2u);
    recorder->flush();
    feed.reload();
    EXPECT_NEAR(editorSeconds(), 45.0, 0.2) << "the file's part and the tracker's, once each";
    EXPECT_NEAR(feed.summary().activeSeconds, 55.0, 0.3);

    rig.tracker->setBookingListener(nullptr);
}

} // namespace
