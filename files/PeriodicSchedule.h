// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The timing of the scheduled export: when its daily timer first fires, on
// which weekdays a firing runs the export, and where its files go. Pure
// functions; the calendar and time zone are those of the QDateTime passed in.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <array>
#include <cstdint>

namespace corvale {

class PeriodicSchedule
{
public:
    static constexpr int kWeekdayCount = 7;
    using WeekdaySegments = std::array<bool, kWeekdayCount>; // 0 = Sunday

    // Whole hours of elapsed time from the latest occurrence of the set time
    // of day at or before now (wall clock, in now's time zone). Only the time
    // of day of periodicSaveTime counts, whatever its date. 0 to 23, except
    // on the day a clock is put back, when it can reach 24.
    static int hoursSinceSetTime(const QDateTime& periodicSaveTime, const QDateTime& now);
    // now plus (24 - hours since the set time) hours. Hours are added as
    // elapsed time (3600 s each), not as wall-clock hours: across a daylight
    // saving change the first run lands an hour off the set hour, as a timer
    // repeating every 86,400 s does after any such change.
    static QDateTime firstRunTime(const QDateTime& periodicSaveTime, const QDateTime& now);

    // 0 = Sunday, 1 = Monday, ..., 6 = Saturday.
    static int weekdayIndex(const QDate& date);
    // A firing on that date runs the export: bit weekdayIndex(date) is set.
    static bool runsOnDate(std::uint32_t daysOfWeekMask, const QDate& date);
    // The sum of 2^i over the selected segments i.
    static std::uint32_t maskForSegments(const WeekdaySegments& selected);
    // Segment i is selected exactly when bit i is set.
    static WeekdaySegments segmentsForMask(std::uint32_t daysOfWeekMask);

    // "~" and "~/..." become the home folder; "~user/..." that user's home.
    // Other paths, and unknown users, are returned unchanged.
    static QString expandTilde(const QString& path);
    // The folder (tilde expanded) joined with the date as "yyyy-MM-dd"; the
    // export adds ".csv" or ".cvd".
    static QString basePath(const QString& folder, const QDate& date);
};

} // namespace corvale
