// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The history of a period as a window follows it: what the file holds,
// summed once per reload, and what the running tracker has booked but not
// yet written (its open interval included), added at each look. So a view
// of today moves on with every tick without reading the file again, and
// reads it again only when the tracker has written more. Other machines'
// histories, when given, are summed with this one's as further sources.

#include "base/Result.h"
#include "history/HistoryAggregator.h"
#include "history/HistorySummary.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class HistoryRecorder;
class HistoryStore;

class HistoryFeed
{
public:
    // The file is opened for reading when first needed; the recorder (none
    // without a running tracker) must outlive the feed.
    HistoryFeed(QString historyPath, const HistoryRecorder* recorder);
    ~HistoryFeed();
    HistoryFeed(const HistoryFeed&) = delete;
    HistoryFeed& operator=(const HistoryFeed&) = delete;

    const QString& path() const { return m_path; }
    // What to sum: the days, the sets, the timeline. Reads the file.
    void setQuery(HistoryAggregator::Options options);
    const HistoryAggregator::Options& query() const { return m_query; }
    // Histories summed beside the file (other machines' copies, opened
    // read-only by their owner), each as a source of its own: machine 1,
    // 2… of the timeline's stretches; none by default. Read from the next
    // reload() or setQuery() on.
    void setOtherStores(std::vector<std::shared_ptr<HistoryStore>> stores);
    const std::vector<std::shared_ptr<HistoryStore>>& otherStores() const { return m_others; }
    // Reads the file again (after the tracker wrote to it). A missing file
    // is an empty history; one that cannot be read (or another history
    // that cannot) gives its reason in error(), and the summary holds only
    // the tracker's part.
    void reload();
    // Why the file could not be read; empty when it could.
    const QString& error() const { return m_error; }

    // The file's part and the tracker's.
    HistorySummary summary() const;
    // The file and the tracker summed again with other options (the CSV's
    // rows of the period shown): an error when the file cannot be read.
    Result<HistoryAggregator> sumAgain(HistoryAggregator::Options options);
    // The interval the tracker is booking to now, if any.
    std::optional<HistoryInterval> openInterval() const;

private:
    // The lowest id the tracker has not written, or the largest there is.
    std::int64_t firstUnwritten() const;
    Status openStore();
    // This file's intervals (those from `unwritten` on set aside) and the
    // other histories', into the sums.
    Status addStores(HistoryAggregator& sums, std::int64_t unwritten, std::vector<HistoryInterval>& recent);
    // The sums with the tracker's version of each recent interval added.
    HistoryAggregator withTrackerPart(HistoryAggregator sums,
                                      const std::vector<HistoryInterval>& recent) const;

    QString m_path;
    const HistoryRecorder* m_recorder;
    std::unique_ptr<HistoryStore> m_store;
    std::vector<std::shared_ptr<HistoryStore>> m_others;
    HistoryAggregator::Options m_query;
    std::unique_ptr<HistoryAggregator> m_base;
    // Rows of the file the tracker may still change: from the lowest id it
    // had not written when the file was read.
    std::vector<HistoryInterval> m_recent;
    QString m_error;
};

} // namespace corvale
