// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryRecorder.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "platform/Clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <future>

namespace corvale {

HistoryRecorder::HistoryRecorder(std::unique_ptr<HistoryStore> store, const Clock& clock,
                                 HistoryWorker::Reporter reporter, double commitSeconds)
    : m_clock(clock), m_commitSeconds(commitSeconds), m_lastCommit(clock.steadySeconds())
{
    m_lastId = store->largestId();
    m_bookedThroughMs = store->latestEnd();
    // What is pending after the start-up's recovery is in the store read.
    if (const Result<std::vector<HistoryAmend>> pending = store->pendingAmends(); pending) {
        for (const HistoryAmend& amend : *pending)
            m_amendsHeld.push_back(amend.id);
    }
    m_amendsSeenThrough = store->largestAmendId();
    m_worker = std::make_unique<HistoryWorker>(std::move(store), std::move(reporter));
}

HistoryRecorder::~HistoryRecorder()
{
    flush();
    // The worker's last tries report to the members below: it ends first.
    m_worker.reset();
}

HistoryNode HistoryRecorder::nodeOf(const TimeStoreNode* node)
{
    if (!node)
        return {};
    return HistoryNode{node->uuid(), node->name(), node->renamedName()};
}

bool HistoryRecorder::isSameNode(const HistoryNode& recorded, const TimeStoreNode* node)
{
    if (!node)
        return recorded.isNone();
    return recorded.uuid == node->uuid() && recorded.name == node->name() &&
           recorded.shownName == node->renamedName();
}

void HistoryRecorder::open(HistoryInterval interval)
{
    if (m_open)
        m_closed.push_back(*m_open);
    interval.id = ++m_lastId;
    m_open = std::move(interval);
    m_openChanged = true;
}

void HistoryRecorder::didBook(const Booking& booking)
{
    const std::int64_t duration = std::llround(booking.seconds * 1000.0);
    std::int64_t end = booking.endMs;
    std::int64_t start = end - duration;
    // The wall clock and the booked seconds disagree by a few milliseconds,
    // and the wall clock may be set back: never let two intervals overlap,
    // and never drop booked time. After a step back the bookings follow on
    // from the last one until the clock catches up.
    if (m_open && start < m_open->endMs) {
        start = m_open->endMs;
        if (end <= start)
            end = start + duration;
    }
    if (end <= start)
        return;
    if (m_open && m_open->idle == booking.idle && start - m_open->endMs <= kJoinGapMs &&
        isSameNode(m_open->app, &booking.app) && isSameNode(m_open->window, booking.window)) {
        m_open->endMs = end;
        m_openChanged = true;
    } else {
        HistoryInterval next;
        next.app = nodeOf(&booking.app);
        next.window = nodeOf(booking.window);
        next.idle = booking.idle;
        next.startMs = start;
        next.endMs = end;
        open(std::move(next));
    }
    m_bookedThroughMs = std::max(m_bookedThroughMs.value_or(end), end);
    if (m_clock.steadySeconds() - m_lastCommit >= m_commitSeconds)
        commit();
}

void HistoryRecorder::didMoveToIdle(qint64 sinceMs, const TimeStoreApp& idleApp)
{
    if (!m_open || m_open->endMs <= sinceMs)
        return;
    // What was booked is committed first, then moved in the file as the
    // tracker moved it in the store.
    commit();
    const HistoryNode idle = nodeOf(&idleApp);
    const std::int64_t splitId = ++m_lastId;
    m_worker->post(
        [sinceMs, idle, splitId](HistoryStore& store) { return store.moveToIdle(sinceMs, idle, splitId); });
    // The interval still open is idle time now; the next booking (Idle's)
    // continues it.
    if (m_open->startMs < sinceMs) {
        m_open->id = splitId;
        m_open->startMs = sinceMs;
    }
    m_open->app = idle;
    m_open->window = {};
    m_open->idle = true;
}

void HistoryRecorder::commit()
{
    m_lastCommit = m_clock.steadySeconds();
    if (m_closed.empty() && !m_openChanged)
        return;
    std::vector<HistoryInterval> before = std::move(m_closed);
    m_closed.clear();
    if (m_open && m_openChanged)
        before.push_back(*m_open);
    m_openChanged = false;
    const std::uint64_t batch = ++m_lastBatch;
    {
        const std::lock_guard<std::mutex> lock(m_inFlightMutex);
        m_inFlight.push_back(InFlight{batch, before});
        // As many as the worker keeps while the file cannot be written.
        while (m_inFlight.size() > HistoryWorker::kMostQueued)
            m_inFlight.pop_front();
    }
    m_worker->post(
        [intervals = std::move(before), seen = m_amendsSeenThrough,
         found = m_amendsFound](HistoryStore& store) {
            for (const HistoryInterval& interval : intervals) {
                if (Status done = store.put(interval); !done.ok())
                    return done;
            }
            if (found) {
                if (Result<std::vector<HistoryAmend>> made = store.pendingAmends(seen);
                    made && !made->empty())
                    found(std::move(*made));
            }
            return Status::success();
        },
        [this, batch, listener = m_writtenListener](const Status& written) {
            if (!written.ok())
                return;
            {
                const std::lock_guard<std::mutex> lock(m_inFlightMutex);
                while (!m_inFlight.empty() && m_inFlight.front().batch <= batch)
                    m_inFlight.pop_front();
            }
            const std::lock_guard<std::mutex> lock(listener->mutex);
            if (listener->call)
                listener->call();
        });
}

std::vector<HistoryInterval> HistoryRecorder::unwritten() const
{
    std::vector<HistoryInterval> found;
    {
        const std::lock_guard<std::mutex> lock(m_inFlightMutex);
        for (const InFlight& batch : m_inFlight)
            found.insert(found.end(), batch.intervals.begin(), batch.intervals.end());
    }
    found.insert(found.end(), m_closed.begin(), m_closed.end());
    if (m_open)
        found.push_back(*m_open);
    // The latest of each id: the open interval goes out again each time it grew.
    std::stable_sort(found.begin(), found.end(),
                     [](const HistoryInterval& a, const HistoryInterval& b) { return a.id < b.id; });
    std::vector<HistoryInterval> latest;
    for (HistoryInterval& interval : found) {
        if (!latest.empty() && latest.back().id == interval.id)
            latest.back() = std::move(interval);
        else
            latest.push_back(std::move(interval));
    }
    std::stable_sort(latest.begin(), latest.end(), [](const HistoryInterval& a, const HistoryInterval& b) {
        return a.startMs < b.startMs;
    });
    return latest;
}

void HistoryRecorder::setWrittenListener(std::function<void()> listener)
{
    // Once this returns, the old listener is not running and is never called again.
    const std::lock_guard<std::mutex> lock(m_writtenListener->mutex);
    m_writtenListener->call = std::move(listener);
}

void HistoryRecorder::flush()
{
    commit();
    m_worker->waitUntilIdle();
}

void HistoryRecorder::commitThen(std::function<void()> then)
{
    commit();
    m_worker->post([](HistoryStore&) { return Status::success(); },
                   [then = std::move(then)](const Status&) { then(); });
}

Result<HistoryAmend> HistoryRecorder::amend(TimeTracker& tracker, const TimeAmender::Request& request)
{
    commit();
    // The open interval may be cut by the amend: the next booking opens one.
    if (m_open)
        m_open.reset();
    m_openChanged = false;
    // A history that cannot be written now keeps its failed batch first in
    // the queue: an amend behind it would wait for as long.
    if (m_worker->isFailing())
        return Error{QStringLiteral("the history cannot be written now")};
    enum State
    {
        Waiting,
        Running,
        Abandoned,
    };
    struct Outcome
    {
        std::atomic<int> state = Waiting;
        std::optional<Result<HistoryAmend>> amended;
        std::promise<Result<HistoryAmend>> done;
    };
    auto outcome = std::make_shared<Outcome>();
    std::future<Result<HistoryAmend>> answer = outcome->done.get_future();
    // Tried once: a batch that failed is tried again later by the worker,
    // and one given up is not made at all, as its caller has been told.
    m_worker->post(
        [outcome, request](HistoryStore& store) -> Status {
            int waiting = Waiting;
            if (!outcome->state.compare_exchange_strong(waiting, Running))
                return Status::success();
            outcome->amended = TimeAmender::amendInTransaction(store, request);
            return *outcome->amended ? Status::success() : Status::failure(outcome->amended->error());
        },
        [outcome](const Status& committed) {
            if (outcome->state.load() != Running)
                outcome->state = Abandoned; // failed before it began: never made later
            if (committed.ok() && outcome->amended)
                outcome->done.set_value(std::move(*outcome->amended));
            else
                outcome->done.set_value(Error{committed.error()});
        });
    if (answer.wait_for(std::chrono::seconds(kLongestWaitBeforeSaveSeconds)) != std::future_status::ready) {
        int waiting = Waiting;
        if (outcome->state.compare_exchange_strong(waiting, Abandoned))
            return Error{QStringLiteral("the history is busy; nothing was changed")};
        // Under way: a transaction of one day's intervals ends soon.
    }
    Result<HistoryAmend> amended = answer.get();
    if (!amended)
        return amended;
    TimeAmender::applyToStore(tracker, *amended, TimeAmender::storeHoldsFrom(tracker));
    m_amendsHeld.push_back(amended->id);
    m_amendsSeenThrough = std::max(m_amendsSeenThrough, amended->id);
    return amended;
}

int HistoryRecorder::adopt(TimeTracker& tracker, const std::vector<HistoryAmend>& found)
{
    int made = 0;
    for (const HistoryAmend& amend : found) {
        // This run's own, and those found twice, are in the store already.
        if (std::find(m_amendsHeld.begin(), m_amendsHeld.end(), amend.id) != m_amendsHeld.end())
            continue;
        TimeAmender::applyToStore(tracker, amend, TimeAmender::storeHoldsFrom(tracker));
        m_amendsHeld.push_back(amend.id);
        ++made;
    }
    for (const HistoryAmend& amend : found)
        m_amendsSeenThrough = std::max(m_amendsSeenThrough, amend.id);
    return made;
}

DatabaseSaveObserver::SaveHooks HistoryRecorder::mainDatabaseWillSave()
{
    commit();
    const std::optional<std::int64_t> through = m_bookedThroughMs;
    const std::vector<std::int64_t> amends = m_amendsHeld;
    if (!through && amends.empty())
        return {};
    // The bookings up to the snapshot, then the new file as a pending save,
    // are in the history before the file replaces the old one: a kill at
    // any moment leaves the history knowing which file holds which moment.
    HistoryWorker* worker = m_worker.get();
    SaveHooks hooks;
    hooks.beforeReplace = [worker, through, amends](const FileIdentity& written) {
        auto recorded = std::make_shared<std::promise<void>>();
        std::future<void> ready = recorded->get_future();
        worker->post(
            [written, through, amends](HistoryStore& store) {
                if (through) {
                    if (Status done = store.addPendingSave(written, *through); !done.ok())
                        return done;
                }
                return store.addAmendFile(written, amends);
            },
            [recorded](const Status&) { recorded->set_value(); });
        // Never held up for long by a history that cannot be written: the
        // database goes first.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::seconds(kLongestWaitBeforeSaveSeconds);
        while (!worker->isFailing() && std::chrono::steady_clock::now() < until &&
               ready.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        }
    };
    hooks.writeEnded = [worker, through, amends, after = m_afterSave](const Status& written) {
        if (!written.ok())
            return;
        HistoryWorker::Tried recorded;
        if (after)
            recorded = [after](const Status&) { after(); };
        worker->post(
            [through, amends](HistoryStore& store) {
                if (through) {
                    if (Status done = store.confirmSave(*through); !done.ok())
                        return done;
                }
                return store.confirmAmends(amends);
            },
            recorded);
    };
    return hooks;
}

} // namespace corvale
