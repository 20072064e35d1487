#pragma once

// Writes database files on a worker thread, so that a save of a large store
// never holds up the main loop. The caller hands over a snapshot; the worker
// turns it into the root dictionary, serialises it and replaces the file
// atomically.
// Writes run one at a time in the order they were asked for, so two writes of
// the same file never race; a queued write that has not started yet is
// replaced by a newer one of the same file.

#include "base/Result.h"
#include "files/PropertyList.h"

#include <QString>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

namespace corvale {

class DatabaseWriter
{
public:
    // Turns the snapshot into the file. Runs on the worker thread.
    using WriteFunction = std::function<Status(const QString& path, const PlistValue& root)>;
    using Outcome = std::shared_future<Status>;

    // Writes XML property lists through QSaveFile.
    DatabaseWriter();
    explicit DatabaseWriter(WriteFunction write);
    // Waits for the writes already asked for.
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Makes the root dictionary; runs on the worker thread, so it must only
    // read what it owns.
    using RootMaker = std::function<PlistValue()>;

    // Queues the write and answers its outcome. A failure is also logged,
    // naming the file and the reason.
    Outcome write(const QString& path, RootMaker makeRoot);
    Outcome write(const QString& path, PlistValue root);

    // Blocks until every write asked for so far has ended. The first failure
    // among the writes that ended since the previous call, or success.
    Status waitForPendingWrite();

    static Status writeXmlFile(const QString& path, const PlistValue& root);

private:
    struct Job
    {
        QString path;
        RootMaker makeRoot;
        std::promise<Status> promise;
        Outcome outcome;
    };

    void run();

    WriteFunction m_write;
    std::mutex m_mutex;
    std::condition_variable m_wakeWorker;
    std::condition_variable m_idle;
    std::deque<std::unique_ptr<Job>> m_queue;
    bool m_busy = false;
    bool m_stopping = false;
    std::optional<Status> m_firstFailure;
    std::thread m_worker;
};

} // namespace corvale
