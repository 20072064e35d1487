// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryPublisher.h"

#include "history/HistoryStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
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

HistoryPublisher::HistoryPublisher(QString historyPath, Now now, Reporter reporter)
    : m_historyPath(std::move(historyPath)), m_now(std::move(now)), m_reporter(std::move(reporter)),
      m_writer(QString::number(QRandomGenerator::system()->generate64(), 16))
{
    m_thread = std::thread([this] { run(); });
}

HistoryPublisher::~HistoryPublisher()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_done.notify_all();
    m_thread.join();
}

void HistoryPublisher::setDestination(const Destination& destination)
{
    {
        std::lock_guard lock(m_mutex);
        if (destination == m_destination)
            return;
        m_destination = destination;
        m_wanted = true;
        ++m_asked;
    }
    m_wake.notify_one();
}

void HistoryPublisher::request()
{
    {
        std::lock_guard lock(m_mutex);
        m_wanted = true;
        ++m_asked;
    }
    m_wake.notify_one();
}

void HistoryPublisher::publishNow()
{
    std::unique_lock lock(m_mutex);
    const std::uint64_t target = ++m_asked;
    m_wanted = true;
    m_wake.notify_one();
    m_done.wait(lock, [&] { return m_completed >= target || m_stopping; });
}

HistoryPublisher::State HistoryPublisher::state() const
{
    std::lock_guard lock(m_mutex);
    return m_state;
}

int HistoryPublisher::addListener(Listener listener)
{
    std::lock_guard lock(m_listenerMutex);
    const int token = m_nextListener++;
    m_listeners.emplace(token, std::move(listener));
    return token;
}

void HistoryPublisher::removeListener(int token)
{
    std::lock_guard lock(m_listenerMutex);
    m_listeners.erase(token);
}

void HistoryPublisher::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || m_wanted; });
        if (m_stopping)
            return;
        const std::uint64_t asked = m_asked;
        const bool forced = std::exchange(m_forced, false);
        m_wanted = false;
        const Destination destination = m_destination;
        lock.unlock();
        publishOnce(destination, forced);
        lock.lock();
        m_completed = asked;
        m_done.notify_all();
    }
}

void HistoryPublisher::setState(const State& state)
{
    {
        std::lock_guard lock(m_mutex);
        m_state = state;
    }
    std::lock_guard lock(m_listenerMutex);
    for (const auto& [token, listener] : m_listeners)
        listener();
}

void HistoryPublisher::publishOnce(const Destination& destination, bool forced)
{
    if (destination.isOff()) {
        m_lastPublished.reset();
        m_publishedTo.clear();
        setState({});
        return;
    }
    const QString folder = SharedHistoryFolder::machinesFolder(destination.syncFolder);
    const QString snapshot = SharedHistoryFolder::snapshotPath(folder, destination.machine.id);
    // What was noticed of another destination (another id) does not hold for this one.
    State state = m_lastDestination == destination ? this->state() : State{};
    if (m_lastDestination != destination)
        m_toldSharedId = false;
    m_lastDestination = destination;
    Fingerprint now{destination, QByteArray(), FileIdentity::ofPath(snapshot)};
    Result<Published> published = Error{QString()};
    {
        Result<std::unique_ptr<HistoryStore>> source =
            HistoryStore::open(m_historyPath, HistoryStore::Mode::ReadOnly);
        // Read before the copy: what is committed while it is made is published next time.
        const Result<QByteArray> mark =
            source ? (*source)->changeMark() : Result<QByteArray>(Error{source.error()});
        if (mark) {
            now.history = *mark;
            if (!forced && m_lastPublished == now)
                return;
            published = publish(**source, destination.syncFolder, destination.machine, m_writer, m_now());
        } else {
            published = Error{mark.error()};
        }
    }
    if (!published) {
        state.failure = published.error();
        if (state.failure != m_toldFailure) {
            m_toldFailure = state.failure;
            m_reporter(tr("the history could not be published to %1: %2").arg(folder, state.failure));
        }
        m_lastPublished.reset();
        setState(state);
        return;
    }
    if (!m_toldFailure.isEmpty()) {
        m_toldFailure.clear();
        m_reporter(tr("the history is published to %1 again").arg(folder));
    }

    const std::optional<SnapshotDescription>& previous = published->previous;
    const bool sameFolder = m_publishedTo == folder;
    const bool anotherWriter = previous && sameFolder && previous->writer != m_writer;
    const bool laterBookings =
        previous && !sameFolder && previous->untilMs &&
        previous->untilMs > published->description.untilMs.value_or(0) + kLaterBookingsMs;
    if (anotherWriter || laterBookings || published->conflictCopies)
        state.sharedId = true;
    if (state.sharedId && !m_toldSharedId) {
        m_toldSharedId = true;
        m_reporter(tr("another machine publishes its history under this machine's id %1 (a copy of this "
                      "system?), so the two replace each other's: give one of them an id of its own in its "
                      "preferences, or with 'corvale settings --unset machineSalt'")
                       .arg(destination.machine.id));
    }
    m_publishedTo = folder;
    now.published = FileIdentity::ofPath(SharedHistoryFolder::snapshotPath(folder, destination.machine.id));
    m_lastPublished = now;
    state.failure.clear();
    state.publishedMs = published->description.publishedMs;
    setState(state);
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
