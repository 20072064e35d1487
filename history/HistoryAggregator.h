// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Sums the history of a period while it is read: each interval is cut to
// the period and to its local days and added to the totals at once, so that
// what is held grows with what is shown (the applications, windows, days
// and, for a day, its stretches), never with the intervals read. Fed by one
// history file or several (addStore), and by intervals from elsewhere (the
// part a running tracker has not yet written); the summary merges them by
// name.

#include "base/Result.h"
#include "history/HistoryInterval.h"
#include "history/HistoryReport.h"
#include "history/HistorySummary.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

namespace corvale {

class HistoryStore;

class HistoryAggregator
{
public:
    struct Options
    {
        QDate first;
        QDate last;
        // The members of each timer set by node UUID: an interval belongs to
        // a set that lists its application or its window.
        std::vector<QSet<QByteArray>> sets;
        // Only the intervals of this set count.
        std::optional<std::size_t> onlySet;
        // The stretches in order, for a day's timeline.
        bool timeline = false;
        // Each day's time by application, for the bars of the days.
        bool dayParts = false;
        // The time per day, application and window, for the CSV.
        bool dayRows = false;
        // When given, takes those rows day by day, in order, as soon as a day
        // is complete (the file's intervals come in order of start), so that
        // only one day's rows are held; the last days come with
        // finishDayRows(). With intervals from more than one file, or added
        // out of order, every day waits for finishDayRows().
        std::function<void(std::vector<HistoryReport::DayRow>&&)> dayRowSink;
        // Stretches of the same window with at most this between them are one.
        std::int64_t joinGapMs = 2000;
    };

    // The options of the days first..last and nothing more.
    static Options days(QDate first, QDate last);

    explicit HistoryAggregator(Options options);

    const Options& options() const { return m_options; }
    // Reads the intervals of the period from the file, adding each as it
    // comes. Those of an id from `setAsideFromId` on are handed to
    // `setAside` instead (with their names), unadded: the part a running
    // tracker may still change.
    Status addStore(HistoryStore& store,
                    std::int64_t setAsideFromId = std::numeric_limits<std::int64_t>::max(),
                    std::vector<HistoryInterval>* setAside = nullptr);
    // One interval from elsewhere, cut to the period.
    void add(const HistoryInterval& interval);
    // The machine what is added from now on is of, for the timeline's
    // stretches and the time machines overlap (0, this one, by default).
    void setMachine(int machine) { m_machine = machine; }

    HistorySummary summary() const;
    // One row per day, application and window, days in order, then largest
    // first (what a sink has taken is not among them).
    std::vector<HistoryReport::DayRow> dayRows() const;
    // Hands the days the sink has not had to it.
    void finishDayRows();

private:
    // A set of timer sets, one bit each.
    using SetMask = std::vector<std::uint64_t>;
    struct NodeInfo
    {
        int name = -1;
        SetMask sets;
    };
    struct AppTotal
    {
        int name = -1;
        bool idle = false;
        double seconds = 0;
        std::unordered_map<int, double> windows; // by name; -1 none
    };
    struct DayTotal
    {
        double activeSeconds = 0;
        double idleSeconds = 0;
        std::unordered_map<int, double> byApp; // by entry in m_apps
        std::vector<double> bySet;             // per set, then time in none
    };
    struct RawStretch
    {
        std::int64_t startMs;
        std::int64_t endMs;
        int app; // names
        int window;
        bool idle;
        int set;
        int machine;
    };

    int internName(const QString& name);
    int appEntry(int name, bool idle);
    SetMask membership(const QByteArray& uuid) const;
    bool inSet(const SetMask& mask, std::size_t set) const;
    void book(int appName, int windowName, bool idle, const SetMask& appSets, const SetMask& windowSets,
              std::int64_t startMs, std::int64_t endMs);
    static bool joins(const RawStretch& last, const RawStretch& next, std::int64_t gapMs);
    static void join(std::vector<RawStretch>& stretches, const RawStretch& next, std::int64_t gapMs);
    static void joinSorted(std::vector<RawStretch>& joined, const std::vector<RawStretch>& sorted,
                           std::int64_t gapMs);
    std::vector<HistoryReport::DayRow> rowsOfDay(std::size_t day) const;
    void handOnDaysBefore(std::size_t day);

    Options m_options;
    std::vector<std::int64_t> m_dayStarts; // one more than the days: the end of the last
    QHash<QString, int> m_nameIndex;
    std::vector<QString> m_names;
    std::unordered_map<std::uint64_t, int> m_appIndex; // (name, idle) -> entry
    std::vector<AppTotal> m_apps;
    std::vector<DayTotal> m_days;
    std::vector<double> m_setSeconds;
    // Per day: (application name, window name) -> seconds
    std::vector<std::unordered_map<std::uint64_t, double>> m_dayCells;
    std::size_t m_daysHandedOn = 0;
    bool m_inOrder = true;
    std::vector<RawStretch> m_stretches;
    bool m_stretchesSorted = true;
    int m_sources = 0;
    std::optional<std::int64_t> m_firstActive;
    std::optional<std::int64_t> m_lastActive;
    std::optional<std::int64_t> m_firstIdle;
    std::optional<std::int64_t> m_lastIdle;
    std::optional<std::int64_t> m_lastStart;
    SetMask m_scratch;
    int m_machine = 0;
    // For the timeline: each machine's active time, to find where they overlap.
    std::vector<std::vector<HistoryInterval>> m_activeByMachine;
};

} // namespace corvale
