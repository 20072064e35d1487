// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/TimeAmender.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "Classes/TimeTracker.h"
#include "history/HistoryRecovery.h"
#include "history/HistoryStore.h"

#include <algorithm>

namespace corvale {

namespace {

HistoryNode nodeOf(const TimeStoreNode& node)
{
    return HistoryNode{node.uuid(), node.name(), node.renamedName()};
}

// The part of the piece in [from, to), in seconds.
double secondsWithin(const HistoryInterval& piece, std::int64_t from, std::int64_t to)
{
    const std::int64_t start = std::max(piece.startMs, from);
    const std::int64_t end = std::min(piece.endMs, to);
    return end > start ? double(end - start) / 1000.0 : 0.0;
}

void take(TimeStoreNode& node, double seconds)
{
    node.addTimeInterval(-std::min(seconds, std::max(0.0, node.activeTime())));
}

} // namespace

TimeAmender::Target TimeAmender::applicationTarget(TimeTracker& tracker, const QString& appName,
                                                   const std::optional<QString>& windowTitle)
{
    Target target;
    target.kind = Target::Kind::Application;
    TimeStoreApp* app = tracker.applicationNamed(appName);
    // Else the name the outline shows for it.
    for (auto it = tracker.fullTimeSet().begin(); !app && it != tracker.fullTimeSet().end(); ++it) {
        if ((*it)->renamedName() == appName)
            app = it->get();
    }
    if (!app)
        app = tracker.addWindowWithName(appName, 0.0);
    target.app = nodeOf(*app);
    if (windowTitle && !windowTitle->isEmpty()) {
        if (TimeStoreWindow* window = app->windowStoreForName(*windowTitle, std::nullopt))
            target.window = nodeOf(*window);
    }
    return target;
}

TimeAmender::Target TimeAmender::idleTarget(TimeTracker& tracker)
{
    Target target = applicationTarget(tracker, TimeTracker::kIdleAppName);
    target.kind = Target::Kind::Idle;
    return target;
}

std::int64_t TimeAmender::storeHoldsFrom(const TimeTracker& tracker)
{
    const QDateTime reset = tracker.lastResetDate();
    return reset.isValid() ? reset.toMSecsSinceEpoch() : std::numeric_limits<std::int64_t>::min();
}

TimeAmender::Request TimeAmender::undoRequest(const HistoryAmend& earlier, std::int64_t madeMs)
{
    Request request;
    request.fromMs = earlier.fromMs;
    request.toMs = earlier.toMs;
    request.madeMs = madeMs;
    request.undoing = earlier;
    return request;
}

Result<HistoryAmend> TimeAmender::amendHistory(HistoryStore& store, const Request& request)
{
    if (Status started = store.begin(); !started.ok())
        return Error{started.error()};
    Result<HistoryAmend> amend = amendInTransaction(store, request);
    if (amend) {
        if (Status done = store.commit(); !done.ok())
            amend = Error{done.error()};
    }
    if (!amend)
        store.rollback();
    return amend;
}

Result<HistoryAmend> TimeAmender::amendInTransaction(HistoryStore& store, const Request& request)
{
    if (request.toMs <= request.fromMs)
        return Error{QStringLiteral("the span ends before it starts")};
    HistoryAmend amend;
    amend.fromMs = request.fromMs;
    amend.toMs = request.toMs;
    amend.madeMs = request.madeMs;
    Result<std::vector<HistoryInterval>> before = store.intervals(amend.fromMs, amend.toMs);
    if (!before)
        return Error{before.error()};
    amend.before = std::move(*before);
    const Target& target = request.target;
    if (request.undoing) {
        amend.kind = HistoryAmend::Kind::Undo;
        amend.after = request.undoing->before;
    } else if (target.kind == Target::Kind::Remove) {
        amend.kind = HistoryAmend::Kind::Remove;
    } else {
        // Each stretch of booked time keeps its place, joined with the next
        // where they touch: what was booked nowhere stays so.
        for (const HistoryInterval& piece : amend.before) {
            if (!amend.after.empty() && amend.after.back().endMs == piece.startMs) {
                amend.after.back().endMs = piece.endMs;
                continue;
            }
            HistoryInterval moved;
            moved.startMs = piece.startMs;
            moved.endMs = piece.endMs;
            moved.app = target.app;
            if (target.kind == Target::Kind::Application)
                moved.window = target.window;
            moved.idle = target.kind == Target::Kind::Idle;
            amend.after.push_back(std::move(moved));
        }
    }
    const Result<std::int64_t> id = store.replaceSpan(amend);
    if (!id)
        return Error{id.error()};
    amend.id = *id;
    return amend;
}

void TimeAmender::applyToStore(TimeTracker& tracker, const HistoryAmend& amend, std::int64_t fromMs,
                               std::int64_t toMs)
{
    fromMs = std::max(fromMs, amend.fromMs);
    toMs = std::min(toMs, amend.toMs);
    if (toMs <= fromMs)
        return;
    for (const HistoryInterval& piece : amend.before) {
        const double seconds = secondsWithin(piece, fromMs, toMs);
        if (seconds <= 0)
            continue;
        TimeStoreApp* app = HistoryRecovery::applicationFor(tracker, piece.app, false);
        if (!app)
            continue; // deleted since: nothing left to take from
        if (!piece.window.isNone()) {
            if (TimeStoreWindow* window = HistoryRecovery::windowFor(*app, piece.window, false))
                take(*window, seconds);
        }
        take(*app, seconds);
    }
    for (const HistoryInterval& piece : amend.after) {
        const double seconds = secondsWithin(piece, fromMs, toMs);
        if (seconds <= 0)
            continue;
        TimeStoreApp* app = HistoryRecovery::applicationFor(tracker, piece.app, true);
        app->addTimeInterval(seconds);
        if (!piece.window.isNone()) {
            if (TimeStoreWindow* window = HistoryRecovery::windowFor(*app, piece.window, true))
                window->addTimeInterval(seconds);
        }
    }
}

} // namespace corvale
