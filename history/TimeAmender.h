// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Puts booked time right: the span [from, to) counted for another
// application or window (a timer set's member is one of those), for Idle, or
// removed. The history changes first, in one transaction that also records
// the amend as pending; then the store's totals change by what the span held
// before and holds now, and the next write of the database holds it. Should
// the process end between the two, the next start makes the amend in the
// store it reads (HistoryRecovery), so it is never lost and never counted
// twice. Time before the store's last reset is in the history only.

#include "base/Result.h"
#include "history/HistoryInterval.h"

#include <QString>
#include <cstdint>
#include <limits>
#include <optional>

namespace corvale {

class HistoryStore;
class TimeTracker;

class TimeAmender
{
public:
    // What the span is counted for from now on.
    struct Target
    {
        enum class Kind
        {
            Application, // `app`, and `window` unless it is none
            Idle,
            Remove,
        };
        Kind kind = Kind::Remove;
        HistoryNode app;
        HistoryNode window;
    };
    // The application of that name in the store (made, without time, when it
    // is not there), and its window of that title when one is given.
    static Target applicationTarget(TimeTracker& tracker, const QString& appName,
                                    const std::optional<QString>& windowTitle = std::nullopt);
    static Target idleTarget(TimeTracker& tracker);
    static Target removal() { return {}; }

    // One change: the span counted for the target, or (`undoing`) an earlier
    // amend taken back, so that its span holds again what it held before.
    struct Request
    {
        std::int64_t fromMs = 0;
        std::int64_t toMs = 0;
        std::int64_t madeMs = 0;
        Target target;
        std::optional<HistoryAmend> undoing;
    };
    static Request undoRequest(const HistoryAmend& earlier, std::int64_t madeMs);
    // The history's side, in one transaction of its own: answers the amend
    // as recorded (pending). Nothing changes when it fails.
    static Result<HistoryAmend> amendHistory(HistoryStore& store, const Request& request);
    // The same in the transaction the caller opened (and ends).
    static Result<HistoryAmend> amendInTransaction(HistoryStore& store, const Request& request);
    // The store's side, for the part of the span in [fromMs, toMs): the time
    // it held before leaves its nodes (never below nothing), the time it holds
    // now goes to its nodes (made when missing).
    static void applyToStore(TimeTracker& tracker, const HistoryAmend& amend,
                             std::int64_t fromMs = std::numeric_limits<std::int64_t>::min(),
                             std::int64_t toMs = std::numeric_limits<std::int64_t>::max());
    // The store holds the time from its last reset on.
    static std::int64_t storeHoldsFrom(const TimeTracker& tracker);
};

} // namespace corvale
