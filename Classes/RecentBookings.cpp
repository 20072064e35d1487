// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/RecentBookings.h"

#include "Classes/TimeStoreNode.h"

#include <algorithm>

namespace corvale {

namespace {
// Consecutive ticks of one node join into one entry when the next span starts
// within this gap of the previous one's end (the gap is the unbooked moment
// between a booking and the reset that follows it).
constexpr double kJoinGapSeconds = 0.5;
// The tracker books a window and its application in the same tick, so the
// entry to extend is among the last few.
constexpr std::size_t kJoinLookBack = 4;
} // namespace

void RecentBookings::record(TimeStoreNode* node, double seconds, double start, double end)
{
    if (!node || seconds <= 0)
        return;
    while (!m_entries.empty() && m_entries.front().end < end - kHorizonSeconds)
        m_entries.pop_front();

    const std::size_t lookBack = std::min(kJoinLookBack, m_entries.size());
    for (std::size_t i = 0; i < lookBack; ++i) {
        Entry& entry = m_entries[m_entries.size() - 1 - i];
        if (entry.node.get() != node)
            continue;
        if (start >= entry.end - kJoinGapSeconds && start - entry.end <= kJoinGapSeconds) {
            entry.seconds += seconds;
            entry.end = std::max(entry.end, end);
            return;
        }
        break;
    }
    std::shared_ptr<TimeStoreNode> owner = node->weak_from_this().lock();
    if (!owner)
        return; // not owned through the store; nothing to take back later
    m_entries.push_back({std::move(owner), seconds, start, end});
}

double RecentBookings::takeBackSince(double since, const std::function<bool(const TimeStoreNode*)>& counts)
{
    double counted = 0.0;
    for (Entry& entry : m_entries) {
        if (entry.end <= since || entry.seconds <= 0)
            continue;
        double portion = entry.seconds;
        if (entry.start < since && entry.end > entry.start)
            portion *= (entry.end - since) / (entry.end - entry.start);
        const double taken = std::min(portion, std::max(0.0, entry.node->activeTime()));
        // What lay after the moment is settled, taken back or not.
        entry.seconds = std::max(0.0, entry.seconds - portion);
        entry.end = std::min(entry.end, since);
        if (taken <= 0)
            continue;
        entry.node->addTimeInterval(-taken);
        if (counts(entry.node.get()))
            counted += taken;
    }
    std::erase_if(m_entries, [](const Entry& entry) { return entry.seconds <= 0; });
    return counted;
}

} // namespace corvale
