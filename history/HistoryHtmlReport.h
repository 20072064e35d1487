// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The history of a period as one self-contained HTML5 page that people send
// to others: inline CSS and SVG, no script and nothing fetched, readable in a
// light or dark browser theme and printed. It shows the totals, the day's
// timeline or the bars of the days, the applications ranked with their
// windows and bars, the timer sets with their colours and the days. Every
// name is escaped. The totals carry their seconds (data-seconds) for
// programs that read the page.

#include "history/HistoryPeriod.h"
#include "history/HistorySummary.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace corvale {

class HistoryHtmlReport
{
public:
    struct TimerSet
    {
        QString name;
        std::optional<std::uint32_t> color; // its label colour, 0xRRGGBB
    };
    struct Options
    {
        HistoryPeriod period;
        // The sets the summary was made for, in its order.
        std::vector<TimerSet> sets;
        // The bars and stretches coloured by timer set rather than by application.
        bool colorBySet = false;
        // The set the summary was limited to, if any.
        std::optional<QString> shownSet;
        // Marked on the timeline when it falls in the day.
        std::optional<std::int64_t> nowMs;
        QDateTime made;
    };

    static QByteArray page(const HistorySummary& summary, const Options& options);
    // The same page handed on in pieces of UTF-8 as it is made.
    static void write(const HistorySummary& summary, const Options& options,
                      const std::function<void(QByteArrayView)>& sink);

    // The colour of each timer set: its label colour, else one of the
    // palette's by its name.
    static std::vector<std::uint32_t> setColors(const std::vector<TimerSet>& sets);
    // The colours of the active applications of the summary, in its order.
    static std::vector<std::uint32_t> appColors(const HistorySummary& summary);
};

} // namespace corvale
