// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the tracker booked lately, node by node, so that the minutes the user
// was already idle when the idle threshold was reached can be taken back from
// whichever nodes received them (the work application, a window, or the Idle
// node during a screen saver) instead of counting twice.

#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace corvale {

class TimeStoreNode;

class RecentBookings
{
public:
    // Bookings older than this are forgotten.
    static constexpr double kHorizonSeconds = 12 * 3600.0;

    // The node received the seconds for the steady span [start, end].
    void record(TimeStoreNode* node, double seconds, double start, double end);

    // Takes back from every node what it received after the steady moment
    // (pro rata for a span that began before it), never leaving a node below
    // zero. Answers the seconds taken back from nodes that `counts` accepts.
    double takeBackSince(double since, const std::function<bool(const TimeStoreNode*)>& counts);

    // The steady start of the oldest booking held, if any.
    std::optional<double> earliestStart() const
    {
        return m_entries.empty() ? std::nullopt : std::optional<double>(m_entries.front().start);
    }

    void clear() { m_entries.clear(); }
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry
    {
        std::shared_ptr<TimeStoreNode> node; // kept alive: a removed node is harmless to touch
        double seconds;
        double start;
        double end;
    };
    std::deque<Entry> m_entries;
};

} // namespace corvale
