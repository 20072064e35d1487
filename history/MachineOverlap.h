// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Where the user's machines were in use at the same time: the stretches in
// which active (not idle) intervals of two or more machines overlap. Such
// time counts on each machine; the overlap shows how much of a total is
// counted twice, and where.

#include "history/HistoryInterval.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace corvale {

class MachineOverlap
{
public:
    // [start, end) stretches in order, none touching another. Each machine's
    // intervals must not overlap each other (a history's never do).
    static std::vector<std::pair<std::int64_t, std::int64_t>>
    spans(const std::vector<const std::vector<HistoryInterval>*>& machines);
    static std::int64_t totalMs(const std::vector<std::pair<std::int64_t, std::int64_t>>& spans);
    // Whether the interval lies, in part, in one of the spans.
    static bool touches(const std::vector<std::pair<std::int64_t, std::int64_t>>& spans,
                        const HistoryInterval& interval);
};

} // namespace corvale
