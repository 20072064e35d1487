// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale report` over days of the history (--today, --yesterday, --week,
// --month, --since DATE [--until DATE]): the time of each application and
// window in the range, with the total of each day, as a table, JSON, CSV or
// an HTML page, summed while the history is read.
// `corvale timeline`: the intervals of one day.

#include "cli/HistoryRangeOptions.h"
#include "history/HistoryInterval.h"
#include "history/HistorySummary.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvale {

class HistoryReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static QString reportDetails();
    // The arguments without the range options, and the range.
    static int runReport(const QStringList& arguments, const HistoryRange& range);

    static QString timelineDetails();
    static int runTimeline(const QStringList& arguments);

    static QString table(const HistorySummary& summary);
    static QByteArray json(const HistorySummary& summary);
    static QString timelineTable(const std::vector<HistoryInterval>& merged);
    static QByteArray timelineJson(const std::vector<HistoryInterval>& merged);
};

} // namespace corvale
