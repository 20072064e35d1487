// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A year of history for the benchmarks: every day from 09:00 local time, one
// stretch after another of 5 to 100 seconds, about 550 a day (some 200,000
// intervals), over 40 applications of 50 windows each, ending now; or as many
// days and intervals a day as asked.

#include "history/HistoryStore.h"

#include <QDateTime>
#include <random>

namespace corvale::bench {

inline Status writeHistoryYear(HistoryStore& store, int intervalsPerDay = 550, int days = 365)
{
    std::mt19937 random(17);
    std::uniform_int_distribution<int> app(0, 39);
    std::uniform_int_distribution<int> window(0, 49);
    std::uniform_int_distribution<int> seconds(5, 100);
    const QDate today = QDate::currentDate();
    std::int64_t id = store.largestId();
    if (Status started = store.begin(); !started.ok())
        return started;
    for (QDate day = today.addDays(1 - days); day <= today; day = day.addDays(1)) {
        std::int64_t at = QDateTime(day, QTime(9, 0)).toMSecsSinceEpoch();
        for (int i = 0; i < intervalsPerDay; ++i) {
            const int a = app(random);
            const int w = window(random);
            HistoryInterval interval;
            interval.id = ++id;
            interval.startMs = at;
            interval.endMs = at + seconds(random) * 1000;
            const QString appName = QStringLiteral("Application %1").arg(a);
            const QString windowName =
                QStringLiteral("Document %1 of %2 - a title of some length").arg(w).arg(appName);
            interval.app = {QByteArray::number(a).leftJustified(16, '-'), appName, appName};
            interval.window = {QByteArray::number(a * 100 + w).leftJustified(16, '+'), windowName,
                               windowName};
            interval.idle = a == 0;
            if (Status put = store.put(interval); !put.ok()) {
                store.rollback();
                return put;
            }
            at = interval.endMs;
        }
    }
    return store.commit();
}

} // namespace corvale::bench
