// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Writes database files on a worker thread, so that a save of a large store
// never holds up the main loop. The caller hands over a snapshot; the worker
// turns it into the root dictionary, serialises it and replaces the file
// atomically.
// Writes run one at a time in the order they were asked for, so two writes of
// the same file never race; a queued write that has not started yet is
// replaced by a newer one of the same file.

#include "base/FileIdentity.h"
#include "base/Result.h"
#include "plist/PropertyList.h"

#include <QCoreApplication>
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

class PlistXmlWriter;

class DatabaseWriter
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Turns the snapshot into the file. Runs on the worker thread.
    using WriteFunction = std::function<Status(const QString& path, const PlistValue& root)>;
    using Outcome = std::shared_future<Status>;

    // Writes XML property lists, replacing each file as a whole or not at all.
    DatabaseWriter();
    explicit DatabaseWriter(WriteFunction write);
    // Waits for the writes already asked for.
    ~DatabaseWriter();
    DatabaseWriter(const DatabaseWriter&) = delete;
    DatabaseWriter& operator=(const DatabaseWriter&) = delete;

    // Makes the root dictionary; runs on the worker thread, so it must only
    // read what it owns.
    using RootMaker = std::function<PlistValue()>;

    // Runs on the worker thread once the file is written (or failed to be).
    using Completion = std::function<void(const Status&)>;

    // Writes the file's XML piece by piece into the writer it is given (the
    // header and footer included); runs on the worker thread, like RootMaker.
    using XmlMaker = std::function<void(PlistXmlWriter& out)>;

    // Runs on the worker thread once the new content is on the disk, just
    // before it replaces the file, with the identity the file will have.
    using BeforeReplace = std::function<void(const FileIdentity& written)>;

    // Queues the write and answers its outcome. A failure is also logged,
    // naming the file and the reason. A newer write of the same path that
    // supersedes this one also takes the place of its completion.
    Outcome write(const QString& path, RootMaker makeRoot, Completion completion = {});
    Outcome write(const QString& path, PlistValue root);
    // The same for a large file: the XML writer streams the text to the file
    // as it is made, so that neither a whole tree nor a whole text is held.
    // A writer made with a write function of its own gets the root instead
    // (and never calls beforeReplace).
    Outcome write(const QString& path, RootMaker makeRoot, XmlMaker makeXml, Completion completion,
                  BeforeReplace beforeReplace = {});

    // Blocks until every write asked for so far has ended. The first failure
    // among the writes that ended since the previous call, or success.
    Status waitForPendingWrite();

    static Status writeXmlFile(const QString& path, const PlistValue& root);
    // Replaces the file atomically with the text the XML maker writes.
    static Status writeXmlFile(const QString& path, const XmlMaker& makeXml,
                               const BeforeReplace& beforeReplace = {});

private:
    struct Job
    {
        QString path;
        RootMaker makeRoot;
        XmlMaker makeXml; // empty: the root is written as a whole
        BeforeReplace beforeReplace;
        Completion completion;
        std::promise<Status> promise;
        Outcome outcome;
    };

    void run();

    WriteFunction m_write;
    // Made with the default write function, which an XML maker may stand for.
    bool m_streams = false;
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
