// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryFeed.h"

#include "history/HistoryRecorder.h"
#include "history/HistoryStore.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <unordered_map>

namespace corvale {

HistoryFeed::HistoryFeed(QString historyPath, const HistoryRecorder* recorder)
    : m_path(std::move(historyPath)), m_recorder(recorder)
{}

HistoryFeed::~HistoryFeed() = default;

void HistoryFeed::setQuery(HistoryAggregator::Options options)
{
    m_query = std::move(options);
    reload();
}

std::int64_t HistoryFeed::firstUnwritten() const
{
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    if (m_recorder) {
        for (const HistoryInterval& interval : m_recorder->unwritten())
            first = std::min(first, interval.id);
    }
    return first;
}

Status HistoryFeed::openStore()
{
    if (m_store || !QFileInfo::exists(m_path))
        return Status::success();
    Result<std::unique_ptr<HistoryStore>> opened = HistoryStore::open(m_path, HistoryStore::Mode::ReadOnly);
    if (!opened)
        return Status::failure(opened.error());
    m_store = std::move(*opened);
    return Status::success();
}

void HistoryFeed::setOtherStores(std::vector<std::shared_ptr<HistoryStore>> stores)
{
    m_others = std::move(stores);
}

Status HistoryFeed::addStores(HistoryAggregator& sums, std::int64_t unwritten,
                              std::vector<HistoryInterval>& recent)
{
    Status read = openStore();
    sums.setMachine(0);
    if (read.ok() && m_store)
        read = sums.addStore(*m_store, unwritten, &recent);
    // Each other history is a machine of its own, in the order given.
    for (std::size_t machine = 0; machine < m_others.size() && read.ok(); ++machine) {
        sums.setMachine(int(machine) + 1);
        if (m_others[machine])
            read = sums.addStore(*m_others[machine]);
    }
    // The tracker's part that follows is this machine's.
    sums.setMachine(0);
    return read;
}

void HistoryFeed::reload()
{
    m_base = std::make_unique<HistoryAggregator>(m_query);
    m_recent.clear();
    m_error.clear();
    // The tracker's part first: what the file gains meanwhile has the ids set aside below.
    const std::int64_t unwritten = firstUnwritten();
    Status read = addStores(*m_base, unwritten, m_recent);
    if (!read.ok()) {
        m_error = read.error();
        // Opened again at the next reload: the file may have been replaced.
        m_store.reset();
        m_base = std::make_unique<HistoryAggregator>(m_query);
        m_recent.clear();
    }
}

HistoryAggregator HistoryFeed::withTrackerPart(HistoryAggregator sums,
                                               const std::vector<HistoryInterval>& recent) const
{
    const std::vector<HistoryInterval> unwritten =
        m_recorder ? m_recorder->unwritten() : std::vector<HistoryInterval>();
    if (recent.empty() && unwritten.empty())
        return sums;
    // The tracker's version of an interval wins over the file's.
    std::unordered_map<std::int64_t, const HistoryInterval*> latest;
    for (const HistoryInterval& interval : recent)
        latest[interval.id] = &interval;
    for (const HistoryInterval& interval : unwritten)
        latest[interval.id] = &interval;
    std::vector<const HistoryInterval*> ordered;
    ordered.reserve(latest.size());
    for (const auto& [id, interval] : latest)
        ordered.push_back(interval);
    std::sort(ordered.begin(), ordered.end(), [](const HistoryInterval* a, const HistoryInterval* b) {
        return a->startMs != b->startMs ? a->startMs < b->startMs : a->id < b->id;
    });
    for (const HistoryInterval* interval : ordered)
        sums.add(*interval);
    return sums;
}

HistorySummary HistoryFeed::summary() const
{
    if (!m_base)
        return HistoryAggregator(m_query).summary();
    return withTrackerPart(*m_base, m_recent).summary();
}

Result<HistoryAggregator> HistoryFeed::sumAgain(HistoryAggregator::Options options)
{
    HistoryAggregator sums(std::move(options));
    std::vector<HistoryInterval> recent;
    const std::int64_t unwritten = firstUnwritten();
    Status read = addStores(sums, unwritten, recent);
    if (!read.ok()) {
        m_store.reset();
        return Error{read.error()};
    }
    return withTrackerPart(std::move(sums), recent);
}

std::optional<HistoryInterval> HistoryFeed::openInterval() const
{
    if (!m_recorder)
        return std::nullopt;
    return m_recorder->openInterval();
}

} // namespace corvale
