// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What a period of the history comes to, as the views and reports show it:
// the time of each application and its windows, of each timer set, of each
// day (with its parts by application and by set for a stacked bar), and for
// a day the timeline of its stretches. Names are those the nodes had when
// the time was booked; idle time (Idle, the screen saver, the lock) is kept
// apart from the active time.

#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvale {

struct HistorySummary
{
    struct Window
    {
        QString name;
        double seconds = 0;
    };
    struct App
    {
        QString name;
        bool idle = false;
        double seconds = 0;
        std::vector<Window> windows; // largest first; time without a window is not listed
    };
    // A part of a day's bar: an application (its index in `apps`), a timer
    // set (its index in the sets the summary was made for), or one of these.
    static constexpr int kOther = -1; // what is left beyond the parts shown
    static constexpr int kNoSet = -2; // time in no timer set
    struct Part
    {
        int key = kOther;
        double seconds = 0;
    };
    struct Day
    {
        QDate date;
        std::int64_t startMs = 0;
        std::int64_t endMs = 0;
        double activeSeconds = 0;
        double idleSeconds = 0;
        std::vector<Part> byApp; // active time, in the order of `apps` (when the parts were asked for)
        std::vector<Part> bySet; // active time, in the order of the sets, kNoSet last
    };
    struct Stretch
    {
        std::int64_t startMs = 0;
        std::int64_t endMs = 0;
        QString app;
        QString window; // empty: none
        bool idle = false;
        int set = kNoSet; // the first timer set that holds it
        int machine = 0;  // the source it was read from: 0 this machine, others from 1
        std::int64_t durationMs() const { return endMs - startMs; }
    };

    QDate first;
    QDate last;
    std::vector<App> apps;          // the active ones largest first (equal times by name), then the idle ones
    std::vector<double> setSeconds; // active time per timer set, in the order given
    double activeSeconds = 0;
    double idleSeconds = 0;
    std::vector<Day> days;         // every day first..last, days without time included
    std::vector<Stretch> timeline; // in order of start, joined where the same window went on
    // With the timeline of more than one machine: where two or more of them
    // were active at once, [start, end) in order.
    std::vector<std::pair<std::int64_t, std::int64_t>> overlaps;
    // The first start and the last end of active time (of idle time when
    // there was none): where a day's timeline begins and ends.
    std::optional<std::int64_t> firstActivityMs;
    std::optional<std::int64_t> lastActivityMs;

    double totalSeconds() const { return activeSeconds + idleSeconds; }
    bool isEmpty() const { return activeSeconds <= 0 && idleSeconds <= 0; }
    // The parts of a bar with at most `shown` of them kept as they are and
    // the rest as one kOther part at the end (kNoSet stays last of all).
    static std::vector<Part> topParts(const std::vector<Part>& parts, std::size_t shown);
};

} // namespace corvale
