// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseWriter.h"

#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "plist/PlistXmlWriter.h"

#include <QtDebug>

namespace corvale {

DatabaseWriter::DatabaseWriter()
    : DatabaseWriter(
          static_cast<Status (*)(const QString&, const PlistValue&)>(&DatabaseWriter::writeXmlFile))
{
    m_streams = true;
}

DatabaseWriter::DatabaseWriter(WriteFunction write) : m_write(std::move(write))
{
    m_worker = std::thread([this] { run(); });
}

DatabaseWriter::~DatabaseWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wakeWorker.notify_all();
    m_worker.join();
}

Status DatabaseWriter::writeXmlFile(const QString& path, const PlistValue& root)
{
    return writeXmlFile(path, [&root](PlistXmlWriter& out) {
        out.writeHeader();
        if (!root.isNone())
            out.writeValue(root, 0);
        out.writeFooter();
    });
}

Status DatabaseWriter::writeXmlFile(const QString& path, const XmlMaker& makeXml,
                                    const BeforeReplace& beforeReplace)
{
    AtomicFileWriter file(path);
    if (Status opened = file.open(); !opened)
        return opened;
    PlistXmlWriter writer(PlistXmlWriter::fileSink(file));
    makeXml(writer);
    if (!writer.finish())
        return Status::failure(file.error());
    const Result<FileIdentity> written = file.flush();
    if (!written)
        return Status::failure(written.error());
    if (beforeReplace)
        beforeReplace(*written);
    return file.commit();
}

DatabaseWriter::Outcome DatabaseWriter::write(const QString& path, PlistValue root)
{
    auto shared = std::make_shared<const PlistValue>(std::move(root));
    return write(path, [shared] { return *shared; });
}

DatabaseWriter::Outcome DatabaseWriter::write(const QString& path, RootMaker makeRoot, Completion completion)
{
    return write(path, std::move(makeRoot), XmlMaker(), std::move(completion));
}

DatabaseWriter::Outcome DatabaseWriter::write(const QString& path, RootMaker makeRoot, XmlMaker makeXml,
                                              Completion completion, BeforeReplace beforeReplace)
{
    std::lock_guard lock(m_mutex);
    for (const std::unique_ptr<Job>& queued : m_queue) {
        if (queued->path == path) {
            // Not started yet: the newer snapshot supersedes it and both callers get its outcome.
            queued->makeRoot = std::move(makeRoot);
            queued->makeXml = std::move(makeXml);
            queued->beforeReplace = std::move(beforeReplace);
            queued->completion = std::move(completion);
            return queued->outcome;
        }
    }
    auto job = std::make_unique<Job>();
    job->path = path;
    job->makeRoot = std::move(makeRoot);
    job->makeXml = std::move(makeXml);
    job->beforeReplace = std::move(beforeReplace);
    job->completion = std::move(completion);
    job->outcome = job->promise.get_future().share();
    Outcome outcome = job->outcome;
    m_queue.push_back(std::move(job));
    m_wakeWorker.notify_one();
    return outcome;
}

Status DatabaseWriter::waitForPendingWrite()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    Status result = m_firstFailure.value_or(Status::success());
    m_firstFailure.reset();
    return result;
}

void DatabaseWriter::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wakeWorker.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return; // stopping, and everything asked for is written
        std::unique_ptr<Job> job = std::move(m_queue.front());
        m_queue.pop_front();
        m_busy = true;
        lock.unlock();

        Status status = m_streams && job->makeXml ? writeXmlFile(job->path, job->makeXml, job->beforeReplace)
                                                  : m_write(job->path, job->makeRoot());
        if (!status.ok())
            qWarning().noquote() << localized("Could not save the database: %1").arg(status.error());
        job->makeRoot = nullptr; // free the snapshot here, not on the main thread
        job->makeXml = nullptr;
        job->beforeReplace = nullptr;
        if (job->completion)
            job->completion(status);
        job->promise.set_value(status);

        lock.lock();
        if (!status.ok() && !m_firstFailure)
            m_firstFailure = status;
        m_busy = false;
        if (m_queue.empty())
            m_idle.notify_all();
    }
}

} // namespace corvale
