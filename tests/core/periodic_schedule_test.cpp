// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/PeriodicSchedule.h"
#include "plist/DefaultSettings.h"
#include "plist/PropertyList.h"

#include <QDir>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

const QTimeZone& berlin()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

QDateTime inBerlin(int year, int month, int day, int hour, int minute, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), berlin());
}

// The set time as the settings store hands it back: a UTC date in year 1.
QDateTime storedSetTime(int hour, int minute)
{
    return QDateTime(QDate(1, 1, 1), QTime(hour, minute), berlin()).toUTC();
}

struct TimingCase
{
    const char* what;
    QDateTime setTime;
    QDateTime now;
    int hours;
    QDateTime firstRun;
};

} // namespace

TEST(PeriodicScheduleTest, FirstRunTimings)
{
    ASSERT_TRUE(berlin().isValid());
    const QDateTime seven = storedSetTime(19, 0);
    const TimingCase cases[] = {
        {"before the set hour", seven, inBerlin(2026, 1, 14, 14, 30), 19, inBerlin(2026, 1, 14, 19, 30)},
        {"just after it", seven, inBerlin(2026, 1, 14, 19, 10), 0, inBerlin(2026, 1, 15, 19, 10)},
        {"an hour and more after it", seven, inBerlin(2026, 1, 14, 20, 45), 1, inBerlin(2026, 1, 15, 19, 45)},
        {"exactly at it", seven, inBerlin(2026, 1, 14, 19, 0), 0, inBerlin(2026, 1, 15, 19, 0)},
        {"a second before it", seven, inBerlin(2026, 1, 14, 18, 59, 59), 23,
         inBerlin(2026, 1, 14, 19, 59, 59)},
        {"just after midnight", seven, inBerlin(2026, 1, 15, 0, 5), 5, inBerlin(2026, 1, 15, 19, 5)},
        // Only the time of day of the set date counts, even for a date to come.
        {"set date in the future", inBerlin(2030, 6, 1, 19, 0), inBerlin(2026, 1, 14, 14, 30), 19,
         inBerlin(2026, 1, 14, 19, 30)},
        {"set time in summer time", inBerlin(2025, 7, 1, 19, 0), inBerlin(2026, 1, 14, 20, 45), 1,
         inBerlin(2026, 1, 15, 19, 45)},
        // Clocks go forward at 02:00 on 2026-03-29: 19:00 the day before is only
        // 18.5 elapsed hours before 14:30, and the hours are added as elapsed
        // time, so the first run comes at 20:30 summer time.
        {"spring forward, before the set hour", seven, inBerlin(2026, 3, 29, 14, 30), 18,
         inBerlin(2026, 3, 29, 20, 30)},
        {"spring forward, after the set hour", seven, inBerlin(2026, 3, 29, 20, 0), 1,
         inBerlin(2026, 3, 30, 19, 0)},
        // Clocks go back at 03:00 on 2026-10-25: 20.5 elapsed hours, first run 18:30.
        {"fall back, before the set hour", seven, inBerlin(2026, 10, 25, 14, 30), 20,
         inBerlin(2026, 10, 25, 18, 30)},
        // 24.5 elapsed hours since 19:00 the day before: the run is due at once.
        {"fall back, half an hour before the set hour", seven, inBerlin(2026, 10, 25, 18, 30), 24,
         inBerlin(2026, 10, 25, 18, 30)},
        // 02:30 does not exist on 2026-03-29; it is read as 02:30 winter time (03:30 summer time).
        {"set time skipped by the clock change", storedSetTime(2, 30), inBerlin(2026, 3, 29, 12, 0), 8,
         inBerlin(2026, 3, 30, 4, 0)},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PeriodicSchedule::hoursSinceSetTime(c.setTime, c.now), c.hours);
        const QDateTime first = PeriodicSchedule::firstRunTime(c.setTime, c.now);
        ASSERT_TRUE(first.isValid());
        EXPECT_EQ(first, c.firstRun) << first.toString(Qt::ISODate).toStdString();
    }
}

TEST(PeriodicScheduleTest, RegisteredDefaultRunsAtSevenInLocalTime)
{
    const QDateTime setTime = PlistValue(DefaultSettings::defaultPeriodicSaveTime()).toDate();
    const QDateTime now(QDate(2026, 1, 14), QTime(14, 30), Qt::LocalTime);
    const QDateTime first = PeriodicSchedule::firstRunTime(setTime, now);
    EXPECT_EQ(first.toLocalTime(), QDateTime(QDate(2026, 1, 14), QTime(19, 30), Qt::LocalTime));
}

TEST(PeriodicScheduleTest, WeekdayMask)
{
    const QDate thursday(2026, 1, 1);
    const QDate sunday(2026, 1, 4);
    EXPECT_EQ(PeriodicSchedule::weekdayIndex(sunday), 0);
    EXPECT_EQ(PeriodicSchedule::weekdayIndex(thursday), 4);
    EXPECT_EQ(PeriodicSchedule::weekdayIndex(QDate(2026, 1, 3)), 6);
    for (int day = 0; day < 7; ++day) {
        const QDate date = sunday.addDays(day);
        EXPECT_EQ(PeriodicSchedule::runsOnDate(16, date), day == 4) << day;
        EXPECT_FALSE(PeriodicSchedule::runsOnDate(0, date));
        EXPECT_TRUE(PeriodicSchedule::runsOnDate(127, date));
        EXPECT_EQ(PeriodicSchedule::runsOnDate(1u << 31 | 1u, date), day == 0);
    }

    PeriodicSchedule::WeekdaySegments sundayOnly{};
    sundayOnly[0] = true;
    EXPECT_EQ(PeriodicSchedule::maskForSegments(sundayOnly), 1u);
    EXPECT_EQ(PeriodicSchedule::segmentsForMask(1), sundayOnly);
    for (std::uint32_t mask = 0; mask < 128; ++mask)
        EXPECT_EQ(PeriodicSchedule::maskForSegments(PeriodicSchedule::segmentsForMask(mask)), mask);
    // Bits beyond Saturday select no segment.
    EXPECT_EQ(PeriodicSchedule::maskForSegments(PeriodicSchedule::segmentsForMask(0xffffff80u)), 0u);
}

TEST(PeriodicScheduleTest, FolderAndBasePath)
{
    const QByteArray savedHome = qgetenv("HOME");
    qputenv("HOME", "/home/tester");
    const QDate date(2014, 3, 27);
    const struct
    {
        QString folder;
        QString expanded;
        QString base;
    } cases[] = {
        {QStringLiteral("~"), QStringLiteral("/home/tester"), QStringLiteral("/home/tester/2014-03-27")},
        {QStringLiteral("~/exports/"), QStringLiteral("/home/tester/exports/"),
         QStringLiteral("/home/tester/exports/2014-03-27")},
        {QStringLiteral("~root/x"), QStringLiteral("/root/x"), QStringLiteral("/root/x/2014-03-27")},
        {QStringLiteral("~no-such-user-here/x"), QStringLiteral("~no-such-user-here/x"),
         QStringLiteral("~no-such-user-here/x/2014-03-27")},
        {QStringLiteral("/srv/out"), QStringLiteral("/srv/out"), QStringLiteral("/srv/out/2014-03-27")},
        {QStringLiteral("a/~b"), QStringLiteral("a/~b"), QStringLiteral("a/~b/2014-03-27")},
        {QStringLiteral("/"), QStringLiteral("/"), QStringLiteral("/2014-03-27")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(PeriodicSchedule::expandTilde(c.folder), c.expanded);
        EXPECT_EQ(PeriodicSchedule::basePath(c.folder, date), c.base);
    }
    qputenv("HOME", savedHome);
}
