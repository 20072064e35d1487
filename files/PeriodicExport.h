// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The scheduled export: a daily timer that, on the chosen weekdays, writes a
// CSV file, a database copy or both into the chosen folder and then clears
// the timers, so that each file holds one period.

#include "files/PeriodicSchedule.h"

#include <QCoreApplication>
#include <QDate>
#include <QString>
#include <memory>

namespace corvale {

class DatabaseController;
class ScheduledTimer;

class PeriodicExport
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    enum FormatType
    {
        CsvOnly = 0,
        DatabaseOnly = 1,
        CsvAndDatabase = 2
    };

    explicit PeriodicExport(DatabaseController& controller);
    ~PeriodicExport();
    PeriodicExport(const PeriodicExport&) = delete;
    PeriodicExport& operator=(const PeriodicExport&) = delete;

    // Drops the timer and, while the schedule is on, makes it again: the first
    // firing within the hour after the set time of day, then daily at that same
    // local time (a fixed 24-hour repeat would drift by an hour at every
    // daylight-saving change, and by the time asleep after every suspend).
    void updatedSaveTimerPeriodically();
    // A daily firing: runs the export when today's weekday is in the mask.
    void performPeriodicSave();
    // Writes the files of today, then clears the timers. When a file could not
    // be written the timers are kept, so that the period is not lost, and the
    // answer is false.
    bool doPeriodicSave();
    void setPeriodicDaysOfWeek(const PeriodicSchedule::WeekdaySegments& selected);
    PeriodicSchedule::WeekdaySegments selectProperPeriodicDaysOfWeek() const;
    // Asks for the folder of the scheduled files.
    void setPeriodicSaveDirectory();

    bool timerIsActive() const;

private:
    FormatType formatType() const;
    QDate today() const;
    QDateTime now() const;
    void scheduleRun(const QDateTime& at);

    DatabaseController& m_controller;
    std::unique_ptr<ScheduledTimer> m_nextRun;
};

} // namespace corvale
