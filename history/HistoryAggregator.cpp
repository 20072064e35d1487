// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryAggregator.h"

#include "history/HistoryStore.h"
#include "history/MachineOverlap.h"

#include <QDateTime>
#include <algorithm>

namespace corvale {

namespace {

constexpr int kNameBits = 31;
constexpr std::uint64_t kNameMask = (std::uint64_t(1) << kNameBits) - 1;

std::uint64_t cellKey(int app, int window)
{
    return (std::uint64_t(app) << kNameBits) | std::uint64_t(window + 1);
}

template <typename Totals> void sortLargestFirst(Totals& totals)
{
    std::sort(totals.begin(), totals.end(), [](const auto& a, const auto& b) {
        return a.seconds != b.seconds ? a.seconds > b.seconds : a.name < b.name;
    });
}

} // namespace

HistoryAggregator::Options HistoryAggregator::days(QDate first, QDate last)
{
    Options options;
    options.first = first;
    options.last = last;
    return options;
}

HistoryAggregator::HistoryAggregator(Options options) : m_options(std::move(options))
{
    for (QDate date = m_options.first; date <= m_options.last.addDays(1); date = date.addDays(1))
        m_dayStarts.push_back(date.startOfDay().toMSecsSinceEpoch());
    m_days.resize(m_dayStarts.size() - 1);
    if (m_options.dayRows)
        m_dayCells.resize(m_days.size());
    for (DayTotal& day : m_days)
        day.bySet.assign(m_options.sets.size() + 1, 0.0);
    m_setSeconds.assign(m_options.sets.size(), 0.0);
    m_scratch.assign((m_options.sets.size() + 63) / 64, 0);
}

int HistoryAggregator::internName(const QString& name)
{
    auto found = m_nameIndex.constFind(name);
    if (found != m_nameIndex.constEnd())
        return *found;
    const int index = int(m_names.size());
    m_names.push_back(name);
    m_nameIndex.insert(name, index);
    return index;
}

int HistoryAggregator::appEntry(int name, bool idle)
{
    const std::uint64_t key = (std::uint64_t(name) << 1) | (idle ? 1 : 0);
    auto [found, added] = m_appIndex.try_emplace(key, int(m_apps.size()));
    if (added)
        m_apps.push_back(AppTotal{name, idle, 0.0, {}});
    return found->second;
}

HistoryAggregator::SetMask HistoryAggregator::membership(const QByteArray& uuid) const
{
    SetMask mask((m_options.sets.size() + 63) / 64, 0);
    if (uuid.isEmpty())
        return mask;
    for (std::size_t set = 0; set < m_options.sets.size(); ++set) {
        if (m_options.sets[set].contains(uuid))
            mask[set / 64] |= std::uint64_t(1) << (set % 64);
    }
    return mask;
}

bool HistoryAggregator::inSet(const SetMask& mask, std::size_t set) const
{
    return set / 64 < mask.size() && (mask[set / 64] >> (set % 64)) & 1;
}

Status HistoryAggregator::addStore(HistoryStore& store, std::int64_t setAsideFromId,
                                   std::vector<HistoryInterval>* setAside)
{
    Result<std::unordered_map<std::int64_t, HistoryNode>> table = store.nodeTable();
    if (!table)
        return Status::failure(table.error());
    // Resolved once per node: the loop over the intervals only adds numbers.
    std::int64_t largest = 0;
    for (const auto& [id, node] : *table)
        largest = std::max(largest, id);
    std::vector<NodeInfo> nodes(std::size_t(largest) + 1);
    for (const auto& [id, node] : *table) {
        if (id >= 0)
            nodes[std::size_t(id)] = NodeInfo{internName(node.shownName), membership(node.uuid)};
    }
    if (!setAside)
        table->clear();
    const NodeInfo none;
    const auto nodeOf = [&](std::int64_t id) -> const NodeInfo& {
        return id > 0 && std::size_t(id) < nodes.size() ? nodes[std::size_t(id)] : none;
    };
    // The stretches of each file come in order; those of several are merged at the end.
    if (m_sources++ > 0) {
        m_stretchesSorted = false;
        m_inOrder = false;
    }
    return store.scan(m_dayStarts.front(), m_dayStarts.back(), [&](const HistoryStore::Row& row) {
        if (setAside && row.id >= setAsideFromId) {
            HistoryInterval interval{row.id, row.startMs, row.endMs, (*table)[row.app], {}, row.idle};
            if (row.window != 0)
                interval.window = (*table)[row.window];
            setAside->push_back(std::move(interval));
            return;
        }
        const NodeInfo& app = nodeOf(row.app);
        const NodeInfo& window = nodeOf(row.window);
        book(app.name < 0 ? internName(QString()) : app.name, window.name, row.idle, app.sets, window.sets,
             row.startMs, row.endMs);
    });
}

void HistoryAggregator::add(const HistoryInterval& interval)
{
    const std::int64_t start = std::max(interval.startMs, m_dayStarts.front());
    const std::int64_t end = std::min(interval.endMs, m_dayStarts.back());
    if (end <= start)
        return;
    if (!m_stretches.empty() && start < m_stretches.back().startMs)
        m_stretchesSorted = false;
    if (m_lastStart && start < *m_lastStart)
        m_inOrder = false;
    book(internName(interval.app.shownName),
         interval.window.isNone() ? -1 : internName(interval.window.shownName), interval.idle,
         membership(interval.app.uuid), membership(interval.window.uuid), start, end);
}

void HistoryAggregator::book(int appName, int windowName, bool idle, const SetMask& appSets,
                             const SetMask& windowSets, std::int64_t startMs, std::int64_t endMs)
{
    if (endMs <= startMs)
        return;
    // The sets of the interval: its application's and its window's.
    bool inAnySet = false;
    for (std::size_t word = 0; word < m_scratch.size(); ++word) {
        m_scratch[word] =
            (word < appSets.size() ? appSets[word] : 0) | (word < windowSets.size() ? windowSets[word] : 0);
        inAnySet = inAnySet || m_scratch[word] != 0;
    }
    if (m_options.onlySet && !inSet(m_scratch, *m_options.onlySet))
        return;
    int firstSet = HistorySummary::kNoSet;
    for (std::size_t set = 0; inAnySet && set < m_options.sets.size(); ++set) {
        if (inSet(m_scratch, set)) {
            firstSet = int(set);
            break;
        }
    }

    AppTotal& app = m_apps[std::size_t(appEntry(appName, idle))];
    const int entry = int(&app - m_apps.data());
    auto day = std::upper_bound(m_dayStarts.begin(), m_dayStarts.end(), startMs);
    std::size_t index = day == m_dayStarts.begin() ? 0 : std::size_t(day - m_dayStarts.begin() - 1);
    // In order, nothing more can come to the days before this one's first.
    m_lastStart = std::max(m_lastStart.value_or(startMs), startMs);
    if (m_options.dayRowSink && m_inOrder)
        handOnDaysBefore(index);
    for (; index + 1 < m_dayStarts.size() && m_dayStarts[index] < endMs; ++index) {
        const std::int64_t from = std::max(startMs, m_dayStarts[index]);
        const std::int64_t to = std::min(endMs, m_dayStarts[index + 1]);
        if (to <= from)
            continue;
        const double seconds = double(to - from) / 1000.0;
        app.seconds += seconds;
        app.windows[windowName] += seconds;
        DayTotal& total = m_days[index];
        if (idle) {
            total.idleSeconds += seconds;
        } else {
            total.activeSeconds += seconds;
            if (m_options.dayParts)
                total.byApp[entry] += seconds;
            if (!inAnySet)
                total.bySet.back() += seconds;
            for (std::size_t set = 0; inAnySet && set < m_options.sets.size(); ++set) {
                if (inSet(m_scratch, set)) {
                    total.bySet[set] += seconds;
                    m_setSeconds[set] += seconds;
                }
            }
        }
        if (m_options.dayRows)
            m_dayCells[index][cellKey(appName, windowName)] += seconds;
    }

    auto& first = idle ? m_firstIdle : m_firstActive;
    auto& last = idle ? m_lastIdle : m_lastActive;
    first = std::min(first.value_or(startMs), startMs);
    last = std::max(last.value_or(endMs), endMs);
    if (m_options.timeline) {
        join(m_stretches, RawStretch{startMs, endMs, appName, windowName, idle, firstSet, m_machine},
             m_options.joinGapMs);
        if (!idle && m_machine >= 0) {
            if (std::size_t(m_machine) >= m_activeByMachine.size())
                m_activeByMachine.resize(std::size_t(m_machine) + 1);
            HistoryInterval active;
            active.startMs = std::max(startMs, m_dayStarts.front());
            active.endMs = std::min(endMs, m_dayStarts.back());
            m_activeByMachine[std::size_t(m_machine)].push_back(std::move(active));
        }
    }
}

bool HistoryAggregator::joins(const RawStretch& last, const RawStretch& next, std::int64_t gapMs)
{
    return last.app == next.app && last.window == next.window && last.idle == next.idle &&
           last.set == next.set && last.machine == next.machine && next.startMs >= last.startMs &&
           next.startMs - last.endMs <= gapMs;
}

void HistoryAggregator::join(std::vector<RawStretch>& stretches, const RawStretch& next, std::int64_t gapMs)
{
    if (!stretches.empty() && joins(stretches.back(), next, gapMs)) {
        stretches.back().endMs = std::max(stretches.back().endMs, next.endMs);
        return;
    }
    stretches.push_back(next);
}

void HistoryAggregator::joinSorted(std::vector<RawStretch>& joined, const std::vector<RawStretch>& sorted,
                                   std::int64_t gapMs)
{
    // Machines' stretches interleave: each goes on from its own machine's last.
    std::unordered_map<int, std::size_t> lastOf;
    for (const RawStretch& next : sorted) {
        const auto found = lastOf.find(next.machine);
        if (found != lastOf.end() && joins(joined[found->second], next, gapMs)) {
            RawStretch& last = joined[found->second];
            last.endMs = std::max(last.endMs, next.endMs);
            continue;
        }
        lastOf[next.machine] = joined.size();
        joined.push_back(next);
    }
}

HistorySummary HistoryAggregator::summary() const
{
    HistorySummary summary;
    summary.first = m_options.first;
    summary.last = m_options.last;

    std::vector<std::pair<HistorySummary::App, int>> apps; // with the entry it came from
    for (std::size_t entry = 0; entry < m_apps.size(); ++entry) {
        const AppTotal& total = m_apps[entry];
        if (total.seconds <= 0)
            continue;
        HistorySummary::App app{m_names[std::size_t(total.name)], total.idle, total.seconds, {}};
        for (const auto& [window, seconds] : total.windows) {
            if (window >= 0)
                app.windows.push_back({m_names[std::size_t(window)], seconds});
        }
        sortLargestFirst(app.windows);
        (total.idle ? summary.idleSeconds : summary.activeSeconds) += total.seconds;
        apps.emplace_back(std::move(app), int(entry));
    }
    // Active applications first, so that the first of them are the ones a bar shows.
    std::sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) {
        if (a.first.idle != b.first.idle)
            return !a.first.idle;
        return a.first.seconds != b.first.seconds ? a.first.seconds > b.first.seconds
                                                  : a.first.name < b.first.name;
    });
    std::vector<int> rank(m_apps.size(), HistorySummary::kOther);
    for (std::size_t i = 0; i < apps.size(); ++i) {
        rank[std::size_t(apps[i].second)] = int(i);
        summary.apps.push_back(std::move(apps[i].first));
    }
    summary.setSeconds = m_setSeconds;

    for (std::size_t index = 0; index < m_days.size(); ++index) {
        const DayTotal& total = m_days[index];
        HistorySummary::Day day;
        day.date = m_options.first.addDays(qint64(index));
        day.startMs = m_dayStarts[index];
        day.endMs = m_dayStarts[index + 1];
        day.activeSeconds = total.activeSeconds;
        day.idleSeconds = total.idleSeconds;
        for (const auto& [entry, seconds] : total.byApp)
            day.byApp.push_back({rank[std::size_t(entry)], seconds});
        std::sort(day.byApp.begin(), day.byApp.end(),
                  [](const HistorySummary::Part& a, const HistorySummary::Part& b) { return a.key < b.key; });
        for (std::size_t set = 0; set + 1 < total.bySet.size(); ++set) {
            if (total.bySet[set] > 0)
                day.bySet.push_back({int(set), total.bySet[set]});
        }
        if (total.bySet.back() > 0)
            day.bySet.push_back({HistorySummary::kNoSet, total.bySet.back()});
        summary.days.push_back(std::move(day));
    }

    std::vector<RawStretch> stretches;
    if (m_stretchesSorted) {
        stretches = m_stretches;
    } else {
        std::vector<RawStretch> sorted = m_stretches;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const RawStretch& a, const RawStretch& b) { return a.startMs < b.startMs; });
        joinSorted(stretches, sorted, m_options.joinGapMs);
    }
    summary.timeline.reserve(stretches.size());
    for (const RawStretch& stretch : stretches) {
        summary.timeline.push_back({stretch.startMs, stretch.endMs, m_names[std::size_t(stretch.app)],
                                    stretch.window >= 0 ? m_names[std::size_t(stretch.window)] : QString(),
                                    stretch.idle, stretch.set, stretch.machine});
    }
    if (m_activeByMachine.size() > 1) {
        std::vector<const std::vector<HistoryInterval>*> machines;
        for (const std::vector<HistoryInterval>& active : m_activeByMachine)
            machines.push_back(&active);
        summary.overlaps = MachineOverlap::spans(machines);
    }
    summary.firstActivityMs = m_firstActive ? m_firstActive : m_firstIdle;
    summary.lastActivityMs = m_lastActive ? m_lastActive : m_lastIdle;
    return summary;
}

std::vector<HistoryReport::DayRow> HistoryAggregator::rowsOfDay(std::size_t day) const
{
    std::vector<HistoryReport::DayRow> rows;
    if (day >= m_dayCells.size())
        return rows;
    rows.reserve(m_dayCells[day].size());
    const QDate date = m_options.first.addDays(qint64(day));
    for (const auto& [key, seconds] : m_dayCells[day]) {
        const auto app = std::size_t(key >> kNameBits);
        const int window = int(key & kNameMask) - 1;
        rows.push_back({date, m_names[app],
                        window >= 0 ? m_names[std::size_t(window)] : HistoryReport::kNoWindow, seconds});
    }
    std::sort(rows.begin(), rows.end(), [](const HistoryReport::DayRow& a, const HistoryReport::DayRow& b) {
        if (a.seconds != b.seconds)
            return a.seconds > b.seconds;
        return a.app != b.app ? a.app < b.app : a.window < b.window;
    });
    return rows;
}

void HistoryAggregator::handOnDaysBefore(std::size_t day)
{
    for (; m_daysHandedOn < day && m_daysHandedOn < m_dayCells.size(); ++m_daysHandedOn) {
        std::vector<HistoryReport::DayRow> rows = rowsOfDay(m_daysHandedOn);
        // Its buckets too: a cleared map keeps them.
        std::unordered_map<std::uint64_t, double>().swap(m_dayCells[m_daysHandedOn]);
        if (!rows.empty())
            m_options.dayRowSink(std::move(rows));
    }
}

void HistoryAggregator::finishDayRows()
{
    if (m_options.dayRowSink)
        handOnDaysBefore(m_dayCells.size());
}

std::vector<HistoryReport::DayRow> HistoryAggregator::dayRows() const
{
    std::vector<HistoryReport::DayRow> rows;
    for (std::size_t day = m_daysHandedOn; day < m_dayCells.size(); ++day) {
        std::vector<HistoryReport::DayRow> ofDay = rowsOfDay(day);
        rows.insert(rows.end(), std::make_move_iterator(ofDay.begin()), std::make_move_iterator(ofDay.end()));
    }
    return rows;
}

std::vector<HistorySummary::Part> HistorySummary::topParts(const std::vector<Part>& parts, std::size_t shown)
{
    std::vector<Part> top;
    double other = 0;
    std::optional<Part> noSet;
    for (const Part& part : parts) {
        if (part.key == kNoSet)
            noSet = part;
        else if (part.key >= 0 && std::size_t(part.key) < shown)
            top.push_back(part);
        else
            other += part.seconds;
    }
    if (other > 0)
        top.push_back({kOther, other});
    if (noSet)
        top.push_back(*noSet);
    return top;
}

} // namespace corvale
