// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The scheduled export keeps its local time of day across daylight-saving
// changes: each run is due at the same wall-clock time as the one before.

#include "files/PeriodicExport.h"
#include "plist/SettingsKeys.h"
#include "tests/core/DatabaseTestSupport.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const bool kZonePinned = [] {
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return true;
}();

} // namespace

TEST(PeriodicExportDstTest, DailyRunsStayAtTheirLocalTimeAcrossBothChanges)
{
    struct Case
    {
        QDate start;        // a Thursday at 14:30, two days before a change
        int utcOffsetAfter; // hours
    };
    const Case cases[] = {
        {QDate(2026, 3, 26), 2},  // clocks go forward on Sunday 29 March
        {QDate(2026, 10, 22), 1}, // clocks go back on Sunday 25 October
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.toString(Qt::ISODate).toStdString());
        DatabaseDocument document(QDateTime(c.start, QTime(14, 30)));
        document.defaults.setInteger(SettingsKeys::periodicDaysOfWeek, 127); // every day
        document.defaults.setInteger(SettingsKeys::periodicFormatType, 0);
        document.defaults.setBool(SettingsKeys::saveTimerPeriodically, true);
        PeriodicExport& schedule = document.controller->periodicExport();
        schedule.updatedSaveTimerPeriodically();

        // Thursday 19:30, then every day at 19:30 local time, also after the change.
        for (int day = 0; day < 6; ++day) {
            const QDateTime due(c.start.addDays(day), QTime(19, 30));
            document.clock.advance(static_cast<double>(document.clock.now().secsTo(due)) - 1);
            EXPECT_NE(document.tracker->lastResetDate().toLocalTime(), due) << "day " << day << " ran early";
            document.clock.advance(1);
            EXPECT_EQ(document.tracker->lastResetDate().toLocalTime(), due) << "day " << day;
        }
        EXPECT_EQ(document.clock.now().toLocalTime().offsetFromUtc(), c.utcOffsetAfter * 3600);
    }
}
