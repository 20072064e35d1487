// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Where the history's charts put things, shared by the window's widgets and
// the HTML report so that both show the same: the span of a day's timeline
// (whole local hours around its activity), the hours marked on it, the scale
// of the day bars, and which labels are left out because they would not fit
// beside each other.

#include "history/HistorySummary.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace corvale {

class HistoryChartLayout
{
public:
    struct Span
    {
        std::int64_t startMs = 0;
        std::int64_t endMs = 0;
        double hours() const { return double(endMs - startMs) / 3.6e6; }
    };
    // From the local hour that holds the day's first activity to the one
    // after its last (or `nowMs` when later, while the day is today); at
    // least an hour; kept within the day. Nothing without activity.
    static std::optional<Span> timelineSpan(const HistorySummary& day, std::optional<std::int64_t> nowMs);
    // The start of the local hour that holds the moment.
    static std::int64_t hourFloor(std::int64_t ms);

    // The whole local hours of the span, every `step` hours, at least
    // `minimumGap` pixels apart on a band `width` pixels wide for labels of
    // `labelWidth` pixels: the moments of the labelled hours.
    struct Ticks
    {
        int stepHours = 1;
        std::vector<std::int64_t> labelled;
        std::vector<std::int64_t> all; // every whole hour, for the marks
    };
    static Ticks hourTicks(const Span& span, double width, double labelWidth, double minimumGap = 8.0);

    // The height of the bars' scale: whole hours above the longest day, and
    // the hours between the scale's lines.
    struct Scale
    {
        double topSeconds = 3600.0;
        double stepSeconds = 3600.0;
    };
    static Scale barScale(double longestDaySeconds);

    // The time a full bar of a ranked list stands for: the largest rounded up
    // to a fiftieth of itself (at least a minute), so that a time counting on
    // moves every bar once in a while rather than every second.
    static double listScale(double largestSeconds);

    // Of `count` labels each `labelWidth` wide in slots of `slotWidth`:
    // label every n-th, n the smallest that keeps them apart (0: none fit).
    static int labelEvery(int count, double slotWidth, double labelWidth, double minimumGap = 6.0);
};

} // namespace corvale
