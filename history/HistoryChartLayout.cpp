// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryChartLayout.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace corvale {

namespace {
constexpr std::int64_t kHourMs = 3600000;
}

std::int64_t HistoryChartLayout::hourFloor(std::int64_t ms)
{
    const QTime time = QDateTime::fromMSecsSinceEpoch(ms).time();
    return ms - (std::int64_t(time.minute()) * 60000 + std::int64_t(time.second()) * 1000 + time.msec());
}

std::optional<HistoryChartLayout::Span> HistoryChartLayout::timelineSpan(const HistorySummary& day,
                                                                         std::optional<std::int64_t> nowMs)
{
    if (!day.firstActivityMs || !day.lastActivityMs || day.days.empty())
        return std::nullopt;
    const std::int64_t dayStart = day.days.front().startMs;
    const std::int64_t dayEnd = day.days.back().endMs;
    std::int64_t last = *day.lastActivityMs;
    if (nowMs && *nowMs > last && *nowMs < dayEnd)
        last = *nowMs;
    // Whole hours counted from the local midnight: the same hours as the
    // clock's wherever daylight saving moves the clock by whole hours, and
    // no time zone looked up at every tick of a day that follows the tracker.
    const auto hourOf = [dayStart](std::int64_t ms) {
        const std::int64_t since = ms - dayStart;
        return dayStart + (since >= 0 ? since / kHourMs : (since - kHourMs + 1) / kHourMs) * kHourMs;
    };
    Span span{std::max(dayStart, hourOf(*day.firstActivityMs)), 0};
    const std::int64_t lastHour = hourOf(last);
    span.endMs = std::min(dayEnd, lastHour == last ? last : lastHour + kHourMs);
    if (span.endMs - span.startMs < kHourMs)
        span.endMs = std::min(dayEnd, span.startMs + kHourMs);
    return span;
}

HistoryChartLayout::Ticks HistoryChartLayout::hourTicks(const Span& span, double width, double labelWidth,
                                                        double minimumGap)
{
    Ticks ticks;
    for (std::int64_t at = hourFloor(span.startMs); at <= span.endMs; at += kHourMs) {
        if (at >= span.startMs)
            ticks.all.push_back(at);
    }
    const double pixelsPerHour = span.hours() > 0 ? width / span.hours() : width;
    for (int step : {1, 2, 3, 4, 6, 12, 24}) {
        ticks.stepHours = step;
        if (pixelsPerHour * step >= labelWidth + minimumGap)
            break;
    }
    for (std::size_t i = 0; i < ticks.all.size(); ++i) {
        const int hour = QDateTime::fromMSecsSinceEpoch(ticks.all[i]).time().hour();
        if (hour % ticks.stepHours == 0)
            ticks.labelled.push_back(ticks.all[i]);
    }
    // Two labels that would still touch (an hour repeated or skipped across a
    // change of daylight-saving time): the later one is left out.
    std::vector<std::int64_t> apart;
    for (std::int64_t at : ticks.labelled) {
        if (apart.empty() || double(at - apart.back()) / kHourMs * pixelsPerHour >= labelWidth + minimumGap)
            apart.push_back(at);
    }
    ticks.labelled = std::move(apart);
    return ticks;
}

HistoryChartLayout::Scale HistoryChartLayout::barScale(double longestDaySeconds)
{
    const double hours = std::max(1.0, std::ceil(longestDaySeconds / 3600.0));
    Scale scale;
    scale.topSeconds = hours * 3600.0;
    scale.stepSeconds = (hours <= 4 ? 1 : hours <= 8 ? 2 : hours <= 16 ? 4 : 6) * 3600.0;
    scale.topSeconds = std::ceil(scale.topSeconds / scale.stepSeconds) * scale.stepSeconds;
    return scale;
}

double HistoryChartLayout::listScale(double largestSeconds)
{
    if (largestSeconds <= 0)
        return 0;
    const double step = std::max(60.0, std::ceil(largestSeconds / 50.0));
    return std::ceil(largestSeconds / step) * step;
}

int HistoryChartLayout::labelEvery(int count, double slotWidth, double labelWidth, double minimumGap)
{
    if (count <= 0 || slotWidth <= 0)
        return 0;
    for (int every = 1; every <= count; ++every) {
        if (slotWidth * every >= labelWidth + minimumGap)
            return every;
    }
    return 0;
}

} // namespace corvale
