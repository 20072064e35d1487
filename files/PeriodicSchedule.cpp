// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/PeriodicSchedule.h"

#include <QDir>
#include <QTimeZone>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace corvale {

namespace {

QDateTime inZoneOf(const QDateTime& dateTime, const QDateTime& reference)
{
    switch (reference.timeSpec()) {
    case Qt::LocalTime:
        return dateTime.toLocalTime();
    case Qt::UTC:
        return dateTime.toUTC();
    case Qt::OffsetFromUTC:
        return dateTime.toOffsetFromUtc(reference.offsetFromUtc());
    case Qt::TimeZone:
        return dateTime.toTimeZone(reference.timeZone());
    }
    return dateTime;
}

QDateTime wallClockIn(const QDate& date, const QTime& time, const QDateTime& reference)
{
    QDateTime result = reference;
    result.setDate(date);
    result.setTime(time);
    return result;
}

// The moment the wall clock shows the time on the date. A time that a clock
// skips (put forward) does not exist; it is read with the offset in force
// before the change, as calendars do, which lands after the gap.
QDateTime wallClockMoment(const QDate& date, const QTime& time, const QDateTime& reference)
{
    QDateTime exact = wallClockIn(date, time, reference);
    if (exact.isValid())
        return exact;
    const QDateTime dayBefore = wallClockIn(date.addDays(-1), time, reference);
    const QDateTime asUtc(date, time, QTimeZone::utc());
    return inZoneOf(asUtc.addSecs(-dayBefore.offsetFromUtc()), reference);
}

QString homeOfUser(const QString& user)
{
    if (user.isEmpty())
        return QDir::homePath();
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    const QByteArray name = user.toLocal8Bit();
    if (getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return {};
    return QString::fromLocal8Bit(found->pw_dir);
}

} // namespace

int PeriodicSchedule::hoursSinceSetTime(const QDateTime& periodicSaveTime, const QDateTime& now)
{
    const QTime setTimeOfDay = inZoneOf(periodicSaveTime, now).time();
    QDateTime latest = wallClockMoment(now.date(), setTimeOfDay, now);
    if (latest > now)
        latest = wallClockMoment(now.date().addDays(-1), setTimeOfDay, now);
    return static_cast<int>(latest.secsTo(now) / 3600);
}

QDateTime PeriodicSchedule::firstRunTime(const QDateTime& periodicSaveTime, const QDateTime& now)
{
    const int hours = hoursSinceSetTime(periodicSaveTime, now);
    return now.addSecs(static_cast<qint64>(24 - hours) * 3600);
}

int PeriodicSchedule::weekdayIndex(const QDate& date)
{
    return date.dayOfWeek() % 7; // Qt counts Monday = 1 to Sunday = 7
}

bool PeriodicSchedule::runsOnDate(std::uint32_t daysOfWeekMask, const QDate& date)
{
    return (daysOfWeekMask >> weekdayIndex(date)) & 1u;
}

std::uint32_t PeriodicSchedule::maskForSegments(const WeekdaySegments& selected)
{
    std::uint32_t mask = 0;
    for (int i = 0; i < kWeekdayCount; ++i) {
        if (selected[static_cast<std::size_t>(i)])
            mask |= 1u << i;
    }
    return mask;
}

PeriodicSchedule::WeekdaySegments PeriodicSchedule::segmentsForMask(std::uint32_t daysOfWeekMask)
{
    WeekdaySegments segments{};
    for (int i = 0; i < kWeekdayCount; ++i)
        segments[static_cast<std::size_t>(i)] = (daysOfWeekMask >> i) & 1u;
    return segments;
}

QString PeriodicSchedule::expandTilde(const QString& path)
{
    if (!path.startsWith(QLatin1Char('~')))
        return path;
    qsizetype slash = path.indexOf(QLatin1Char('/'));
    if (slash < 0)
        slash = path.size();
    const QString home = homeOfUser(path.mid(1, slash - 1));
    if (home.isEmpty())
        return path;
    QString expanded = home;
    while (expanded.endsWith(QLatin1Char('/')))
        expanded.chop(1);
    const QString rest = path.mid(slash);
    if (expanded.isEmpty()) // the home folder is the root
        return rest.isEmpty() ? QStringLiteral("/") : rest;
    return expanded + rest;
}

QString PeriodicSchedule::basePath(const QString& folder, const QDate& date)
{
    QString base = expandTilde(folder);
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QString name = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (base.isEmpty())
        return name;
    if (base == QLatin1String("/"))
        return base + name;
    return base + QLatin1Char('/') + name;
}

} // namespace corvale
