// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryRecorder.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <future>

namespace corvale {

HistoryRecorder::HistoryRecorder(std::unique_ptr<HistoryStore> store, const Clock& clock,
                                 HistoryWorker::Reporter reporter, double commitSeconds)
    : m_clock(clock), m_commitSeconds(commitSeconds), m_lastCommit(clock.steadySeconds())
{
    m_lastId = store->largestId();
    m_bookedThroughMs = store->latestEnd();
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
        [intervals = std::move(before)](HistoryStore& store) {
            for (const HistoryInterval& interval : intervals) {
                if (Status done = store.put(interval); !done.ok())
                    return done;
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

DatabaseSaveObserver::SaveHooks HistoryRecorder::mainDatabaseWillSave()
{
    commit();
    const std::optional<std::int64_t> through = m_bookedThroughMs;
    if (!through)
        return {};
    // The bookings up to the snapshot, then the new file as a pending save,
    // are in the history before the file replaces the old one: a kill at
    // any moment leaves the history knowing which file holds which moment.
    HistoryWorker* worker = m_worker.get();
    SaveHooks hooks;
    hooks.beforeReplace = [worker, moment = *through](const FileIdentity& written) {
        auto recorded = std::make_shared<std::promise<void>>();
        std::future<void> ready = recorded->get_future();
        worker->post([written, moment](HistoryStore& store) { return store.addPendingSave(written, moment); },
                     [recorded](const Status&) { recorded->set_value(); });
        // Never held up for long by a history that cannot be written: the
        // database goes first.
        const auto until =
            std::chrono::steady_clock::now() + std::chrono::seconds(kLongestWaitBeforeSaveSeconds);
        while (!worker->isFailing() && std::chrono::steady_clock::now() < until &&
               ready.wait_for(std::chrono::milliseconds(50)) != std::future_status::ready) {
        }
    };
    hooks.writeEnded = [worker, moment = *through, after = m_afterSave](const Status& written) {
        if (!written.ok())
            return;
        HistoryWorker::Tried recorded;
        if (after)
            recorded = [after](const Status&) { after(); };
        worker->post([moment](HistoryStore& store) { return store.confirmSave(moment); }, recorded);
    };
    return hooks;
}

} // namespace corvale
