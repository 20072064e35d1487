// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryRecovery.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace corvale {

namespace {

// File times come from a coarse clock that may lag the one the write's start
// was read from by a tick.
constexpr std::int64_t kFileTimeSlackMs = 20;

TimeStoreApp* applicationFor(TimeTracker& tracker, const HistoryNode& node)
{
    for (const auto& app : tracker.fullTimeSet()) {
        if (app->uuid() == node.uuid)
            return app.get();
    }
    if (TimeStoreApp* named = tracker.applicationNamed(node.name))
        return named;
    TimeStoreApp* made = tracker.addWindowWithName(node.name, 0.0);
    made->setUuid(node.uuid);
    return made;
}

TimeStoreWindow* windowFor(TimeStoreApp& app, const HistoryNode& node)
{
    for (const auto& window : app.windows()) {
        if (window->uuid() == node.uuid)
            return window.get();
    }
    return app.windowStoreForName(node.name, std::nullopt);
}

} // namespace

std::optional<std::int64_t> HistoryRecovery::heldThrough(HistoryStore& store, const QString& databasePath)
{
    std::optional<std::int64_t> held = store.savedThrough();
    const std::optional<FileIdentity> file = FileIdentity::ofPath(databasePath);
    if (!file)
        return held;
    // Written, but the process ended before that was recorded: the file is
    // the one the pending save named.
    for (const HistoryStore::PendingSave& pending : store.pendingSaves()) {
        if (pending.file == *file)
            return std::max(held.value_or(pending.throughMs), pending.throughMs);
    }
    // A history of an earlier layout names its one pending save by the time
    // its write started.
    if (const std::optional<HistoryStore::OlderPendingSave> older = store.olderPendingSave();
        older && older->throughMs > held.value_or(std::numeric_limits<std::int64_t>::min()) &&
        file->modifiedNs / 1000000 + kFileTimeSlackMs >= older->startedMs)
        return older->throughMs;
    return held;
}

std::int64_t HistoryRecovery::missingSince(HistoryStore& store, const QString& databasePath,
                                           const std::optional<QDateTime>& resetDate)
{
    std::int64_t since = heldThrough(store, databasePath).value_or(std::numeric_limits<std::int64_t>::min());
    if (resetDate && resetDate->isValid())
        since = std::max<std::int64_t>(since, resetDate->toMSecsSinceEpoch());
    return since;
}

Status HistoryRecovery::settle(HistoryStore& store, const QString& databasePath)
{
    const std::optional<std::int64_t> held = heldThrough(store, databasePath);
    if (Status started = store.begin(); !started.ok())
        return started;
    Status done = store.settlePendingSaves(held);
    if (done.ok())
        done = store.commit();
    if (!done.ok())
        store.rollback();
    return done;
}

Result<double> HistoryRecovery::recoverInto(HistoryStore& store, TimeTracker& tracker,
                                            const QString& databasePath,
                                            const std::optional<QDateTime>& resetDate)
{
    const std::int64_t since = missingSince(store, databasePath, resetDate);
    const Result<std::vector<HistoryInterval>> missing =
        store.intervals(since, std::numeric_limits<std::int64_t>::max());
    if (!missing)
        return Error{missing.error()};
    double total = 0.0;
    for (const HistoryInterval& interval : *missing) {
        const double seconds = double(interval.durationMs()) / 1000.0;
        if (seconds <= 0)
            continue;
        TimeStoreApp* app = applicationFor(tracker, interval.app);
        app->addTimeInterval(seconds);
        if (!interval.window.isNone()) {
            if (TimeStoreWindow* window = windowFor(*app, interval.window))
                window->addTimeInterval(seconds);
        }
        total += seconds;
    }
    return total;
}

QString HistoryRecovery::message(double seconds)
{
    const auto minutes =
        int(std::min<long long>(std::llround(seconds / 60.0), std::numeric_limits<int>::max()));
    if (minutes >= 1)
        return localized("recovered %n minute(s) booked after the last save", nullptr, minutes);
    const auto whole = int(std::clamp<long long>(std::llround(seconds), 1, std::numeric_limits<int>::max()));
    return localized("recovered %n second(s) booked after the last save", nullptr, whole);
}

} // namespace corvale
