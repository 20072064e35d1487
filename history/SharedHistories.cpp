// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/SharedHistories.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <algorithm>
#include <map>

namespace corvale {

namespace {

constexpr qint64 kLongestDescription = 64 * 1024;
// A snapshot under this machine's id reaching this far past its own history
// was published by another machine.
constexpr std::int64_t kLaterBookingsMs = 1000;
const QString kSourceSuffix = QStringLiteral(".source.json");

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(kLongestDescription) : QByteArray();
}

std::optional<SnapshotDescription> readDescription(const QString& path)
{
    return path.isEmpty() ? std::nullopt : SnapshotDescription::fromJson(readSmallFile(path));
}

std::uint32_t bigEndian32(const QByteArray& bytes, int at)
{
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return std::uint32_t(b[0]) << 24 | std::uint32_t(b[1]) << 16 | std::uint32_t(b[2]) << 8 | b[3];
}

// Opens the machine's history, kept open for what reads it next, and its latest end.
void openHistoryOf(SharedHistories::Machine& machine)
{
    Result<std::unique_ptr<HistoryStore>> store = SharedHistories::open(machine);
    if (!store) {
        machine.skipped = store.error();
        machine.historyPath.clear();
        return;
    }
    machine.store = std::move(*store);
    machine.latestEndMs = machine.store->latestEnd();
}

QString shortTime(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

// The last good reading's record: the version of the folder's file it was
// copied from, and that file's description.
struct Source
{
    FileIdentity stamp;
    std::optional<SnapshotDescription> description;
};

QByteArray sourceJson(const Source& source)
{
    QJsonObject root{{QStringLiteral("file"), source.stamp.toString()}};
    if (source.description)
        root.insert(QStringLiteral("description"),
                    QJsonDocument::fromJson(source.description->toJson()).object());
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

std::optional<Source> sourceOf(const QByteArray& json)
{
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    const std::optional<FileIdentity> file =
        FileIdentity::fromString(root.value(QStringLiteral("file")).toString());
    if (!file)
        return std::nullopt;
    Source source;
    source.stamp = *file;
    const QJsonValue description = root.value(QStringLiteral("description"));
    if (description.isObject())
        source.description = SnapshotDescription::fromJson(
            QJsonDocument(description.toObject()).toJson(QJsonDocument::Compact));
    return source;
}

// What the header alone tells: not SQLite at all, or shorter than it says.
QString headerProblem(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.errorString();
    const qint64 size = file.size();
    if (size == 0)
        return SharedHistories::tr("it is empty (still being copied?)");
    const QByteArray header = file.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0")))
        return SharedHistories::tr("it is not an SQLite file");
    const auto* bytes = reinterpret_cast<const unsigned char*>(header.constData());
    const qint64 pageSize = bytes[16] == 0 && bytes[17] == 1 ? 65536 : (qint64(bytes[16]) << 8 | bytes[17]);
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return SharedHistories::tr("it is not an SQLite file");
    // The page count is the header's own when the header says it is current.
    const std::uint32_t pages = bigEndian32(header, 28);
    const qint64 expected =
        pages > 0 && bigEndian32(header, 92) == bigEndian32(header, 24) ? qint64(pages) * pageSize : 0;
    if ((expected > 0 && size < expected) || size % pageSize != 0)
        return SharedHistories::tr("it is half-copied (%1 of %2 bytes)")
            .arg(size)
            .arg(expected > 0 ? expected : (size / pageSize + 1) * pageSize);
    return {};
}

// Every page read: what a half-copied file whose header came whole shows.
QString pagesProblem(HistoryStore& store)
{
    if (Status checked = store.quickCheck(); !checked.ok())
        return SharedHistories::tr("it cannot be read: %1").arg(checked.error());
    return {};
}

} // namespace

SharedHistories::SharedHistories(Options options) : m_options(std::move(options)) {}

QString SharedHistories::userLastGoodFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation))
        .filePath(QStringLiteral("Corvale/Machines"));
}

QString SharedHistories::lastGoodPath(const QString& lastGoodFolder, const QString& id)
{
    return QDir(lastGoodFolder).filePath(id + SharedHistoryFolder::kSnapshotSuffix);
}

QString SharedHistories::problemWith(const QString& snapshotPath)
{
    if (QString problem = headerProblem(snapshotPath); !problem.isEmpty())
        return problem;
    Result<std::unique_ptr<HistoryStore>> store =
        HistoryStore::open(snapshotPath, HistoryStore::Mode::Snapshot);
    if (!store)
        return tr("it cannot be read: %1").arg(store.error());
    return pagesProblem(**store);
}

SharedHistories::Glance SharedHistories::glance(const QString& syncFolder, const QString& thisId)
{
    Glance glance;
    const QDir folder(SharedHistoryFolder::machinesFolder(syncFolder));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const SharedHistoryFolder::Entry entry = SharedHistoryFolder::classify(name);
        if (entry.kind == SharedHistoryFolder::Kind::ConflictCopy && !thisId.isEmpty() && entry.id == thisId)
            glance.conflictCopiesOfThis = true;
        if (entry.kind != SharedHistoryFolder::Kind::Description || entry.id == thisId)
            continue;
        const std::optional<SnapshotDescription> described = readDescription(folder.filePath(name));
        glance.others << (described && !described->name.trimmed().isEmpty() ? described->name.trimmed()
                                                                            : entry.id);
    }
    glance.others.sort(Qt::CaseInsensitive);
    return glance;
}

QStringList SharedHistories::takeMessages()
{
    return std::exchange(m_messages, {});
}

void SharedHistories::tell(const QString& key, const QString& message)
{
    m_holding.insert(key);
    if (!m_told.contains(key)) {
        m_told.insert(key);
        m_messages << message;
    }
}

Status SharedHistories::refresh()
{
    m_machines.clear();
    m_holding.clear();
    if (!QFileInfo(m_options.syncFolder).isDir())
        return Status::failure(
            tr("the shared folder %1 is not there (not synced yet, or a share not mounted)")
                .arg(m_options.syncFolder));
    const QDir folder(SharedHistoryFolder::machinesFolder(m_options.syncFolder));
    std::map<QString, Found> byId;
    // Hidden files are temporaries: never listed.
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name)) {
        const SharedHistoryFolder::Entry entry = SharedHistoryFolder::classify(name);
        switch (entry.kind) {
        case SharedHistoryFolder::Kind::Snapshot:
            byId[entry.id].snapshot = folder.filePath(name);
            break;
        case SharedHistoryFolder::Kind::Description:
            byId[entry.id].description = folder.filePath(name);
            break;
        case SharedHistoryFolder::Kind::ConflictCopy:
            byId[entry.id].conflictCopies << name;
            break;
        case SharedHistoryFolder::Kind::Other:
            break;
        }
    }
    const QString& ownId = m_options.thisMachine.id;
    m_machines.push_back(thisMachine(ownId.isEmpty() ? Found{} : byId[ownId]));
    for (const auto& [id, found] : byId) {
        if (id != ownId)
            m_machines.push_back(otherMachine(id, found));
    }
    std::sort(m_machines.begin() + 1, m_machines.end(), [](const Machine& a, const Machine& b) {
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        return byName != 0 ? byName < 0 : a.id < b.id;
    });
    // What no longer holds is told again should it come back.
    m_told.intersect(m_holding);
    return Status::success();
}

SharedHistories::Machine SharedHistories::thisMachine(const Found& found)
{
    Machine machine;
    machine.id = m_options.thisMachine.id;
    machine.name = m_options.thisMachine.name;
    machine.thisMachine = true;
    if (QFileInfo::exists(m_options.localHistory)) {
        machine.historyPath = m_options.localHistory;
        openHistoryOf(machine);
    }
    machine.description = readDescription(found.description);
    machine.conflictCopies = found.conflictCopies;
    machine.sharesId = !found.conflictCopies.isEmpty() ||
                       (machine.description && machine.description->untilMs &&
                        *machine.description->untilMs > machine.latestEndMs.value_or(0) + kLaterBookingsMs);
    if (machine.sharesId)
        tell(QStringLiteral("shared"),
             tr("another machine publishes its history under this machine's id %1 (a copy of this system?): "
                "give one of them an id of its own in its preferences, or with 'corvale settings --unset "
                "machineSalt'")
                 .arg(machine.id));
    return machine;
}

SharedHistories::Machine SharedHistories::otherMachine(const QString& id, const Found& found)
{
    Machine machine;
    machine.id = id;
    const std::optional<SnapshotDescription> described = readDescription(found.description);
    machine.name = described && !described->name.trimmed().isEmpty() ? described->name.trimmed() : id;
    machine.conflictCopies = found.conflictCopies;

    const bool keeping = !m_options.lastGoodFolder.isEmpty();
    const QString kept = keeping ? lastGoodPath(m_options.lastGoodFolder, id) : QString();
    const std::optional<Source> keptSource =
        keeping && QFileInfo::exists(kept) ? sourceOf(readSmallFile(kept + kSourceSuffix)) : std::nullopt;
    const std::optional<FileIdentity> stamp =
        found.snapshot.isEmpty() ? std::nullopt : FileIdentity::ofPath(found.snapshot);
    if (!stamp) {
        machine.skipped = tr("no snapshot has come yet");
    } else if (keptSource && keptSource->stamp == *stamp) {
        machine.historyPath = kept; // read before, and taken in
        machine.description = keptSource->description ? keptSource->description : described;
    } else if (const auto rejected = m_rejected.find(id);
               rejected != m_rejected.end() && rejected->second.first == *stamp) {
        machine.skipped = rejected->second.second; // the same file as last time: not checked again
    } else {
        machine.skipped =
            keeping ? takeIn(id, found.snapshot, *stamp, described) : problemWith(found.snapshot);
        if (machine.skipped.isEmpty()) {
            machine.historyPath = keeping ? kept : found.snapshot;
            machine.description = described;
            m_rejected.erase(id);
        } else {
            m_rejected[id] = {*stamp, machine.skipped};
        }
    }
    if (!machine.skipped.isEmpty() && keptSource) {
        machine.historyPath = kept; // the last good reading stands in
        machine.description = keptSource->description;
    }
    if (!machine.historyPath.isEmpty())
        openHistoryOf(machine);

    if (!machine.skipped.isEmpty() && !found.snapshot.isEmpty()) {
        const QString standsIn = machine.historyPath.isEmpty() ? tr("its time is left out")
                                 : machine.description ? tr("its last good reading (published %1) stands in")
                                                             .arg(shortTime(machine.description->publishedMs))
                                                       : tr("its last good reading stands in");
        tell(QStringLiteral("skipped ") + id, tr("the snapshot of %1 was skipped this time: %2; %3")
                                                  .arg(machine.name, machine.skipped, standsIn));
    }
    machine.clockAhead = machine.latestEndMs && *machine.latestEndMs > m_options.nowMs + kClockSlackMs;
    if (machine.clockAhead) {
        const std::int64_t aheadMinutes = (*machine.latestEndMs - m_options.nowMs) / 60000;
        tell(QStringLiteral("clock ") + id,
             tr("the latest interval of %1 ends %2 minutes ahead of this machine's clock (at %3): one of the "
                "two clocks is wrong; its times are kept as it recorded them")
                 .arg(machine.name)
                 .arg(aheadMinutes)
                 .arg(shortTime(*machine.latestEndMs)));
    }
    if (!machine.conflictCopies.isEmpty())
        tell(QStringLiteral("conflict ") + machine.conflictCopies.join(QLatin1Char('/')),
             tr("the sync engine's conflict copies of the files of %1 are not read: %2")
                 .arg(machine.name, machine.conflictCopies.join(QStringLiteral(", "))));
    return machine;
}

QString SharedHistories::takeIn(const QString& id, const QString& snapshot, const FileIdentity& stamp,
                                const std::optional<SnapshotDescription>& description)
{
    if (QString problem = headerProblem(snapshot); !problem.isEmpty())
        return problem;
    Result<std::unique_ptr<HistoryStore>> store = HistoryStore::open(snapshot, HistoryStore::Mode::Snapshot);
    // A newer layout, another program's tables: refused by the opening.
    if (!store)
        return tr("it cannot be read: %1").arg(store.error());
    if (Status made = SharedHistoryFolder::makeFolder(m_options.lastGoodFolder); !made.ok())
        return made.error();
    // Copied from the file as it was opened: one renamed over it meanwhile
    // is taken at the next reading. The copy is what is checked, page by
    // page, so that what passes is what is kept.
    const QString kept = lastGoodPath(m_options.lastGoodFolder, id);
    const QString temporary = SharedHistoryFolder::temporaryFor(kept);
    Status copied = (*store)->writeSnapshot(temporary);
    store->reset();
    QString problem;
    if (!copied.ok()) {
        problem = tr("it cannot be read (%1)").arg(copied.error());
    } else {
        Result<std::unique_ptr<HistoryStore>> copy =
            HistoryStore::open(temporary, HistoryStore::Mode::Snapshot);
        problem = copy ? pagesProblem(**copy) : tr("it cannot be read: %1").arg(copy.error());
    }
    if (!problem.isEmpty()) {
        QFile::remove(temporary);
        return problem;
    }
    if (Status moved = SharedHistoryFolder::replace(temporary, kept); !moved.ok())
        return moved.error();
    SharedHistoryFolder::writeFile(kept + kSourceSuffix, sourceJson(Source{stamp, description}));
    return {};
}

Result<const SharedHistories::Machine*> SharedHistories::find(const QString& nameOrId) const
{
    std::vector<const Machine*> found;
    for (const Machine& machine : m_machines) {
        if (machine.name.compare(nameOrId, Qt::CaseInsensitive) == 0 ||
            (!machine.id.isEmpty() && machine.id == nameOrId))
            found.push_back(&machine);
    }
    if (found.empty()) {
        for (const Machine& machine : m_machines) {
            if (!machine.id.isEmpty() && nameOrId.size() >= 4 && machine.id.startsWith(nameOrId))
                found.push_back(&machine);
        }
    }
    if (found.size() == 1)
        return found.front();
    QStringList known;
    for (const Machine* machine : found.empty() ? std::vector<const Machine*>{} : found)
        known << QStringLiteral("%1 (%2)").arg(machine->name, machine->id);
    if (found.empty()) {
        for (const Machine& machine : m_machines)
            known << machine.name;
        return Error{
            tr("no machine is called '%1'; there are: %2").arg(nameOrId, known.join(QStringLiteral(", ")))};
    }
    return Error{tr("several machines are called '%1'; give one's id: %2")
                     .arg(nameOrId, known.join(QStringLiteral(", ")))};
}

Result<std::unique_ptr<HistoryStore>> SharedHistories::open(const Machine& machine)
{
    if (machine.historyPath.isEmpty())
        return std::unique_ptr<HistoryStore>();
    return HistoryStore::open(machine.historyPath, machine.thisMachine ? HistoryStore::Mode::ReadOnly
                                                                       : HistoryStore::Mode::Snapshot);
}

Result<QStringList> SharedHistories::forget(const Machine& machine)
{
    if (machine.thisMachine || machine.id.isEmpty())
        return Error{
            tr("this machine's own files are not forgotten: they are published again while the history "
               "is shared (turn that off with 'corvale settings syncFolder \"\"')")};
    const QDir folder(SharedHistoryFolder::machinesFolder(m_options.syncFolder));
    QStringList removed;
    QStringList candidates;
    for (const QString& name : folder.entryList(QDir::Files)) {
        if (SharedHistoryFolder::classify(name).id == machine.id)
            candidates << folder.filePath(name);
    }
    if (!m_options.lastGoodFolder.isEmpty()) {
        const QString kept = lastGoodPath(m_options.lastGoodFolder, machine.id);
        candidates << kept << kept + kSourceSuffix;
    }
    for (const QString& path : candidates) {
        if (!QFileInfo::exists(path))
            continue;
        if (!QFile::remove(path))
            return Error{tr("%1 could not be removed").arg(path)};
        removed << path;
    }
    return removed;
}

} // namespace corvale
