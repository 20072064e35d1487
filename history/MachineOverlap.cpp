// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/MachineOverlap.h"

#include <algorithm>

namespace corvale {

std::vector<std::pair<std::int64_t, std::int64_t>>
MachineOverlap::spans(const std::vector<const std::vector<HistoryInterval>*>& machines)
{
    // +1 where a machine's active interval starts, -1 where it ends; ends
    // sort before starts at the same moment, so that touching is no overlap.
    std::vector<std::pair<std::int64_t, int>> edges;
    for (const std::vector<HistoryInterval>* intervals : machines) {
        for (const HistoryInterval& interval : *intervals) {
            if (interval.idle || interval.durationMs() <= 0)
                continue;
            edges.emplace_back(interval.startMs, 1);
            edges.emplace_back(interval.endMs, -1);
        }
    }
    std::sort(edges.begin(), edges.end());
    std::vector<std::pair<std::int64_t, std::int64_t>> found;
    int active = 0;
    std::int64_t since = 0;
    for (const auto& [at, step] : edges) {
        const int before = active;
        active += step;
        if (before < 2 && active >= 2) {
            since = at;
        } else if (before >= 2 && active < 2 && at > since) {
            if (!found.empty() && found.back().second == since)
                found.back().second = at;
            else
                found.emplace_back(since, at);
        }
    }
    return found;
}

std::int64_t MachineOverlap::totalMs(const std::vector<std::pair<std::int64_t, std::int64_t>>& spans)
{
    std::int64_t total = 0;
    for (const auto& [start, end] : spans)
        total += end - start;
    return total;
}

bool MachineOverlap::touches(const std::vector<std::pair<std::int64_t, std::int64_t>>& spans,
                             const HistoryInterval& interval)
{
    // The first span that ends after the interval starts.
    const auto it = std::upper_bound(spans.begin(), spans.end(), interval.startMs,
                                     [](std::int64_t at, const auto& span) { return at < span.second; });
    return it != spans.end() && it->first < interval.endMs;
}

} // namespace corvale
