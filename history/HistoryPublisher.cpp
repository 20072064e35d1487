// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryPublisher.h"

#include "base/FileIdentity.h"
#include "history/HistoryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <condition_variable>
#include <map>
#include <mutex>
#include <utility>

namespace corvale {

namespace {

// A temporary of ours this old is what a killed run left.
constexpr qint64 kStaleTemporarySeconds = 3600;
// A snapshot under this machine's id that reaches this far past its own
// history was published by another machine.
constexpr std::int64_t kLaterBookingsMs = 1000;
constexpr qint64 kLongestDescription = 64 * 1024;

std::optional<SnapshotDescription> readDescription(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return SnapshotDescription::fromJson(file.read(kLongestDescription));
}

} // namespace

struct HistoryPublisher::Core
{
    Core(QString history, Now clock, Reporter reporting)
        : historyPath(std::move(history)), now(std::move(clock)), reporter(std::move(reporting)),
          writer(QString::number(QRandomGenerator::system()->generate64(), 16))
    {}

    void run();
    void publishOnce(const Destination& destination, bool forced);
    void setState(const State& state);
    // Tells the user, unless the publisher has given up.
    void report(const QString& message);
    // Stops every call out of the publisher: from its return on, none is made.
    void silence();
    // After waiting in vain for the thread: marks it left behind, tells the
    // user once (the lock held on the mutex is let go first), and silences.
    void giveUp(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds waited);

    const QString historyPath;
    const Now now;
    const Reporter reporter;
    const QString writer; // this run's token in the descriptions

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    Destination destination;
    bool wanted = false;
    bool forced = false;
    bool stopping = false;
    bool ended = false;     // run() has returned
    bool abandoned = false; // the publisher gave up waiting for the thread
    std::uint64_t asked = 0;
    std::uint64_t completed = 0;
    State state;
    // Apart, so that a listener is never removed while it is being called;
    // it also guards every call out (the reporter, the clock).
    std::mutex callMutex;
    bool silenced = false;
    std::map<int, Listener> listeners;
    int nextListener = 1;

    // Touched on the publisher's thread only.
    struct Fingerprint
    {
        Destination destination;
        QByteArray history; // HistoryStore::changeMark()
        std::optional<FileIdentity> published;
        bool operator==(const Fingerprint&) const = default;
    };
    std::optional<Fingerprint> lastPublished;
    Destination lastDestination;
    // The folder this run has published to: a description in it by another
    // writer is then another machine's.
    QString publishedTo;
    bool toldSharedId = false;
    QString toldFailure;
};

HistoryPublisher::HistoryPublisher(QString historyPath, Now now, Reporter reporter,
                                   std::chrono::milliseconds endWait)
    : m_core(std::make_shared<Core>(std::move(historyPath), std::move(now), std::move(reporter))),
      m_endWait(endWait)
{
    // The thread holds the core: a thread left behind at the end touches nothing freed.
    m_thread = std::thread([core = m_core] { core->run(); });
}

HistoryPublisher::~HistoryPublisher()
{
    Core& core = *m_core;
    std::unique_lock lock(core.mutex);
    core.stopping = true;
    core.wake.notify_all();
    core.done.notify_all();
    const bool ended = !core.abandoned && core.done.wait_for(lock, m_endWait, [&] { return core.ended; });
    if (ended) {
        lock.unlock();
        m_thread.join();
        return;
    }
    core.giveUp(lock, m_endWait);
    m_thread.detach();
}

void HistoryPublisher::setDestination(const Destination& destination)
{
    Core& core = *m_core;
    {
        std::lock_guard lock(core.mutex);
        if (destination == core.destination)
            return;
        core.destination = destination;
        core.wanted = true;
        ++core.asked;
    }
    core.wake.notify_one();
}

void HistoryPublisher::request()
{
    Core& core = *m_core;
    {
        std::lock_guard lock(core.mutex);
        core.wanted = true;
        ++core.asked;
    }
    core.wake.notify_one();
}

bool HistoryPublisher::publishNow()
{
    Core& core = *m_core;
    std::unique_lock lock(core.mutex);
    if (core.abandoned)
        return false;
    const std::uint64_t target = ++core.asked;
    core.wanted = true;
    core.wake.notify_one();
    if (core.done.wait_for(lock, m_endWait, [&] { return core.completed >= target || core.stopping; }))
        return core.completed >= target;
    core.giveUp(lock, m_endWait);
    return false;
}

HistoryPublisher::State HistoryPublisher::state() const
{
    std::lock_guard lock(m_core->mutex);
    return m_core->state;
}

int HistoryPublisher::addListener(Listener listener)
{
    Core& core = *m_core;
    std::lock_guard lock(core.callMutex);
    const int token = core.nextListener++;
    if (!core.silenced)
        core.listeners.emplace(token, std::move(listener));
    return token;
}

void HistoryPublisher::removeListener(int token)
{
    std::lock_guard lock(m_core->callMutex);
    m_core->listeners.erase(token);
}

void HistoryPublisher::Core::giveUp(std::unique_lock<std::mutex>& lock, std::chrono::milliseconds waited)
{
    const bool toldAlready = std::exchange(abandoned, true);
    const QString folder = SharedHistoryFolder::machinesFolder(destination.syncFolder);
    lock.unlock();
    if (!toldAlready)
        report(tr("the history could not be published to %1: the folder did not answer within %2 seconds, "
                  "and is given up on")
                   .arg(folder)
                   .arg(double(waited.count()) / 1000.0));
    silence();
}

void HistoryPublisher::Core::report(const QString& message)
{
    std::lock_guard lock(callMutex);
    if (!silenced)
        reporter(message);
}

void HistoryPublisher::Core::silence()
{
    std::lock_guard lock(callMutex);
    silenced = true;
    listeners.clear();
}

void HistoryPublisher::Core::run()
{
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || wanted; });
        if (stopping || abandoned)
            break;
        const std::uint64_t target = asked;
        const bool force = std::exchange(forced, false);
        wanted = false;
        const Destination to = destination;
        lock.unlock();
        publishOnce(to, force);
        lock.lock();
        completed = target;
        done.notify_all();
    }
    ended = true;
    done.notify_all();
}

void HistoryPublisher::Core::setState(const State& next)
{
    {
        std::lock_guard lock(mutex);
        state = next;
    }
    std::lock_guard lock(callMutex);
    for (const auto& [token, listener] : listeners)
        listener();
}

void HistoryPublisher::Core::publishOnce(const Destination& to, bool force)
{
    if (to.isOff()) {
        lastPublished.reset();
        publishedTo.clear();
        setState({});
        return;
    }
    const QString folder = SharedHistoryFolder::machinesFolder(to.syncFolder);
    const QString snapshot = SharedHistoryFolder::snapshotPath(folder, to.machine.id);
    // What was noticed of another destination (another id) does not hold for this one.
    State next;
    if (lastDestination == to) {
        std::lock_guard lock(mutex);
        next = state;
    } else {
        toldSharedId = false;
    }
    lastDestination = to;
    Fingerprint fingerprint{to, QByteArray(), FileIdentity::ofPath(snapshot)};
    Result<Published> published = Error{QString()};
    {
        Result<std::unique_ptr<HistoryStore>> source =
            HistoryStore::open(historyPath, HistoryStore::Mode::ReadOnly);
        // Read before the copy: what is committed while it is made is published next time.
        const Result<QByteArray> mark =
            source ? (*source)->changeMark() : Result<QByteArray>(Error{source.error()});
        if (mark) {
            fingerprint.history = *mark;
            if (!force && lastPublished == fingerprint)
                return;
            std::optional<std::int64_t> nowMs;
            {
                std::lock_guard lock(callMutex);
                if (!silenced)
                    nowMs = now();
            }
            if (!nowMs)
                return;
            published = publish(**source, to.syncFolder, to.machine, writer, *nowMs);
        } else {
            published = Error{mark.error()};
        }
    }
    if (!published) {
        next.failure = published.error();
        if (next.failure != toldFailure) {
            toldFailure = next.failure;
            report(tr("the history could not be published to %1: %2").arg(folder, next.failure));
        }
        lastPublished.reset();
        setState(next);
        return;
    }
    if (!toldFailure.isEmpty()) {
        toldFailure.clear();
        report(tr("the history is published to %1 again").arg(folder));
    }

    const std::optional<SnapshotDescription>& previous = published->previous;
    const bool sameFolder = publishedTo == folder;
    const bool anotherWriter = previous && sameFolder && previous->writer != writer;
    const bool laterBookings =
        previous && !sameFolder && previous->untilMs &&
        previous->untilMs > published->description.untilMs.value_or(0) + kLaterBookingsMs;
    if (anotherWriter || laterBookings || published->conflictCopies)
        next.sharedId = true;
    if (next.sharedId && !toldSharedId) {
        toldSharedId = true;
        report(tr("another machine publishes its history under this machine's id %1 (a copy of this "
                  "system?), so the two replace each other's: give one of them an id of its own in its "
                  "preferences, or with 'corvale settings --unset machineSalt'")
                   .arg(to.machine.id));
    }
    publishedTo = folder;
    fingerprint.published = FileIdentity::ofPath(SharedHistoryFolder::snapshotPath(folder, to.machine.id));
    lastPublished = fingerprint;
    next.failure.clear();
    next.publishedMs = published->description.publishedMs;
    setState(next);
}

Result<HistoryPublisher::Published> HistoryPublisher::publish(HistoryStore& source, const QString& syncFolder,
                                                              const MachineIdentity& machine,
                                                              const QString& writer, std::int64_t nowMs)
{
    // Never made here: a share that is not mounted must not fill the folder beneath it.
    if (!QFileInfo(syncFolder).isDir())
        return Error{
            tr("the folder %1 is not there (not synced yet, or a share not mounted)").arg(syncFolder)};
    const QString folder = SharedHistoryFolder::machinesFolder(syncFolder);
    if (Status made = SharedHistoryFolder::makeFolder(folder); !made.ok())
        return Error{made.error()};

    Published published;
    const QString descriptionPath = SharedHistoryFolder::descriptionPath(folder, machine.id);
    published.previous = readDescription(descriptionPath);
    const QDateTime stale = QDateTime::fromMSecsSinceEpoch(nowMs).addSecs(-kStaleTemporarySeconds);
    for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden)) {
        const QString name = entry.fileName();
        const SharedHistoryFolder::Entry kind = SharedHistoryFolder::classify(name);
        if (kind.kind == SharedHistoryFolder::Kind::ConflictCopy && kind.id == machine.id)
            published.conflictCopies = true;
        else if (SharedHistoryFolder::isTemporaryOf(name, machine.id) && entry.lastModified() < stale)
            QFile::remove(entry.filePath());
    }

    const QString path = SharedHistoryFolder::snapshotPath(folder, machine.id);
    const QString temporary = SharedHistoryFolder::temporaryFor(path);
    if (Status written = source.writeSnapshot(temporary); !written.ok()) {
        QFile::remove(temporary);
        return Error{written.error()};
    }
    // The description tells what the copy holds, read from the copy itself.
    Result<HistoryStore::Extent> extent = Error{QString()};
    {
        Result<std::unique_ptr<HistoryStore>> copy =
            HistoryStore::open(temporary, HistoryStore::Mode::Snapshot);
        extent = copy ? (*copy)->extent() : Result<HistoryStore::Extent>(Error{copy.error()});
    }
    if (!extent) {
        QFile::remove(temporary);
        return Error{extent.error()};
    }
    if (Status moved = SharedHistoryFolder::replace(temporary, path); !moved.ok())
        return Error{moved.error()};

    SnapshotDescription& description = published.description;
    description.id = machine.id;
    description.name = machine.name;
    description.schemaVersion = HistoryStore::kFormatVersion;
    description.publishedMs = nowMs;
    description.fromMs = extent->firstStartMs;
    description.untilMs = extent->lastEndMs;
    description.intervals = extent->intervals;
    description.totalMs = extent->totalMs;
    description.writer = writer;
    if (Status described = SharedHistoryFolder::writeFile(descriptionPath, description.toJson());
        !described.ok())
        return Error{described.error()};
    return published;
}

} // namespace corvale
