// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryWorker.h"

#include <chrono>
#include <utility>

namespace corvale {

HistoryWorker::HistoryWorker(std::unique_ptr<HistoryStore> store, Reporter reporter,
                             std::chrono::milliseconds retryAfter)
    : m_store(std::move(store)), m_reporter(std::move(reporter)), m_retryAfter(retryAfter)
{
    m_thread = std::thread([this] { run(); });
}

HistoryWorker::~HistoryWorker()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void HistoryWorker::post(Batch batch, Tried tried)
{
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back({std::move(batch), std::move(tried)});
        if (m_queue.size() > kMostQueued) {
            if (m_queue.front().tried)
                m_queue.front().tried(Status::failure(QStringLiteral("dropped")));
            m_queue.pop_front();
        }
    }
    m_wake.notify_one();
}

void HistoryWorker::waitUntilIdle()
{
    std::unique_lock lock(m_mutex);
    m_failedSinceWait = false;
    // A failing batch stays queued, and those behind it wait for it: waiting
    // ends at the first failure, so that a locked file never holds anyone up
    // for more than one try.
    m_idle.wait(lock, [&] { return !m_busy && (m_queue.empty() || m_failing || m_failedSinceWait); });
}

Status HistoryWorker::apply(const Batch& batch)
{
    if (Status started = m_store->begin(); !started.ok())
        return started;
    Status done = batch(*m_store);
    if (done.ok())
        done = m_store->commit();
    if (!done.ok())
        m_store->rollback();
    return done;
}

void HistoryWorker::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        Batch batch = m_queue.front().batch;
        Tried tried = std::exchange(m_queue.front().tried, nullptr);
        m_busy = true;
        lock.unlock();
        const Status done = apply(batch);
        m_failingNow = !done.ok();
        if (tried)
            tried(done);
        lock.lock();
        m_busy = false;
        if (done.ok()) {
            m_queue.pop_front();
            if (m_failing) {
                m_failing = false;
                m_reporter(QString());
            }
        } else {
            m_failedSinceWait = true;
            if (!m_failing) {
                m_failing = true;
                m_reporter(done.error());
            }
            m_idle.notify_all();
            if (m_stopping)
                return; // tried once more at the end; the file stays as it is
            m_wake.wait_for(lock, m_retryAfter, [this] { return m_stopping; });
            // The last try at the end is a short one: the program is ending.
            if (m_stopping)
                m_store->setBusyTimeout(kLastTryBusyMs);
            continue;
        }
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

} // namespace corvale
