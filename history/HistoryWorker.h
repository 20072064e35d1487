// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Runs the history's transactions on a thread of its own, so that a commit
// costs the main loop only the hand-over of a batch. Batches run in the order
// given, each in one transaction. A batch that fails (a locked or broken
// file) is kept and tried again before the next one, so nothing is applied
// out of order; the failure and the return to normal are reported once each.

#include "history/HistoryStore.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace corvale {

class HistoryWorker
{
public:
    using Batch = std::function<Status(HistoryStore&)>;
    // Called on the worker thread: the failure's message, or an empty text
    // once writing works again.
    using Reporter = std::function<void(const QString& failure)>;

    HistoryWorker(std::unique_ptr<HistoryStore> store, Reporter reporter,
                  std::chrono::milliseconds retryAfter = std::chrono::seconds(kRetrySeconds));
    // Tries what is still queued once more, then stops.
    ~HistoryWorker();
    HistoryWorker(const HistoryWorker&) = delete;
    HistoryWorker& operator=(const HistoryWorker&) = delete;

    // `tried`, when given, is called on the worker once the batch has been
    // committed or has failed for the first time.
    using Tried = std::function<void(const Status&)>;
    void post(Batch batch, Tried tried = {});
    // The last batch tried failed (the file is locked or broken).
    bool isFailing() const { return m_failingNow.load(); }
    // Blocks until every batch posted so far has run, or until a try fails.
    void waitUntilIdle();

    // Seconds between two tries of a failed batch.
    static constexpr int kRetrySeconds = 5;
    // How long the last try at the end waits for a lock that held up the others.
    static constexpr int kLastTryBusyMs = 200;
    // Batches kept while the file cannot be written; older ones are dropped.
    static constexpr std::size_t kMostQueued = 2000;

private:
    void run();
    Status apply(const Batch& batch);

    std::unique_ptr<HistoryStore> m_store;
    Reporter m_reporter;
    std::chrono::milliseconds m_retryAfter;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    struct Queued
    {
        Batch batch;
        Tried tried;
    };
    std::deque<Queued> m_queue;
    bool m_failedSinceWait = false;
    bool m_busy = false;
    bool m_stopping = false;
    bool m_failing = false;
    std::atomic<bool> m_failingNow = false;
    std::thread m_thread;
};

} // namespace corvale
