// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The short texts the history's views, tooltips and reports share: times of
// day in the user's locale, durations as people say them ("23 min",
// "1 h 05 min") and on a clock ("5:32"), and the line that names a stretch
// ("14:02–14:25 · Writer — report.odt · 23 min").

#include "history/HistorySummary.h"

#include <QString>
#include <QTime>
#include <cstdint>

namespace corvale {

class HistoryText
{
public:
    // The local time of day in the locale's short form ("14:02", "2:02 PM";
    // hours and minutes in the C locale, whose short form has seconds).
    static QString timeOfDay(std::int64_t ms);
    static QString timeOfDay(QTime time);
    // "45 s", "23 min", "1 h 05 min", "26 h 00 min".
    static QString duration(double seconds);
    // "5:32": hours and minutes, hours not limited to a day.
    static QString hoursMinutes(double seconds);
    // "14:02–14:25 · Writer — report.odt · 23 min"; idle time as "Idle".
    static QString stretch(const HistorySummary::Stretch& stretch);
    // The tray's line of today: "Today 5:32 · Writer 1:10", the application
    // in front (else the one with the most time today) and its time today.
    static QString today(const HistorySummary& today, const QString& frontApp);
    // "Writer — report.odt", or the application alone.
    static QString appAndWindow(const QString& app, const QString& window);
};

} // namespace corvale
