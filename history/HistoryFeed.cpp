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

void HistoryFeed::reload()
{
    m_base = std::make_unique<HistoryAggregator>(m_query);
    m_recent.clear();
    m_error.clear();
    // The tracker's part first: what the file gains meanwhile has the ids set aside below.
    std::int64_t firstUnwritten = std::numeric_limits<std::int64_t>::max();
    if (m_recorder) {
        for (const HistoryInterval& interval : m_recorder->unwritten())
            firstUnwritten = std::min(firstUnwritten, interval.id);
    }
    if (!m_store) {
        if (!QFileInfo::exists(m_path))
            return;
        Result<std::unique_ptr<HistoryStore>> opened =
            HistoryStore::open(m_path, HistoryStore::Mode::ReadOnly);
        if (!opened) {
            m_error = opened.error();
            return;
        }
        m_store = std::move(*opened);
    }
    if (Status read = m_base->addStore(*m_store, firstUnwritten, &m_recent); !read.ok()) {
        m_error = read.error();
        // Opened again at the next reload: the file may have been replaced.
        m_store.reset();
        m_base = std::make_unique<HistoryAggregator>(m_query);
        m_recent.clear();
    }
}

HistorySummary HistoryFeed::summary() const
{
    if (!m_base)
        return HistoryAggregator(m_query).summary();
    const std::vector<HistoryInterval> unwritten =
        m_recorder ? m_recorder->unwritten() : std::vector<HistoryInterval>();
    if (m_recent.empty() && unwritten.empty())
        return m_base->summary();
    // The tracker's version of an interval wins over the file's.
    std::unordered_map<std::int64_t, const HistoryInterval*> latest;
    for (const HistoryInterval& interval : m_recent)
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
    HistoryAggregator live = *m_base;
    for (const HistoryInterval* interval : ordered)
        live.add(*interval);
    return live.summary();
}

std::optional<HistoryInterval> HistoryFeed::openInterval() const
{
    if (!m_recorder)
        return std::nullopt;
    return m_recorder->openInterval();
}

} // namespace corvale
