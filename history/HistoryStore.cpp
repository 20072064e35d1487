// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryStore.h"

#include "base/FileIdentity.h"
#include "base/Localized.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QUrl>
#include <QtDebug>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sqlite3.h>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace corvale {

namespace {

constexpr int kBusyTimeoutMs = 2000;
// Ours; SQLite's own ("sqlite_…") may be there too.
const QStringList kOwnTables = {QStringLiteral("nodes"), QStringLiteral("intervals"), QStringLiteral("meta"),
                                QStringLiteral("pending_saves")};

const char* const kSchema = R"sql(
CREATE TABLE IF NOT EXISTS nodes(
    id INTEGER PRIMARY KEY,
    uuid BLOB NOT NULL,
    name TEXT NOT NULL,
    shown TEXT NOT NULL,
    UNIQUE(uuid, name, shown));
CREATE TABLE IF NOT EXISTS intervals(
    id INTEGER PRIMARY KEY,
    start_ms INTEGER NOT NULL,
    end_ms INTEGER NOT NULL,
    app INTEGER NOT NULL REFERENCES nodes(id),
    window INTEGER REFERENCES nodes(id),
    idle INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS intervals_by_start ON intervals(start_ms);
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS pending_saves(file TEXT PRIMARY KEY, through_ms INTEGER NOT NULL) WITHOUT ROWID;
)sql";

std::string nodeKey(const HistoryNode& node)
{
    std::string key = node.uuid.toStdString();
    key += '\0';
    key += node.name.toStdString();
    key += '\0';
    key += node.shownName.toStdString();
    return key;
}

QString text(sqlite3_stmt* statement, int column)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(statement, column));
}

void bindText(sqlite3_stmt* statement, int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

// Made private before SQLite opens it, so that it is never readable by others,
// not even for a moment; SQLite gives its -wal and -shm files the same mode.
Status createPrivately(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Status::failure(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(errno))));
    ::fchmod(fd, 0600);
    ::close(fd);
    return Status::success();
}

} // namespace

QString HistoryStore::pathBesideDatabase(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(kFileName);
}

Result<std::unique_ptr<HistoryStore>> HistoryStore::connect(const QString& path, Mode mode, bool immutable)
{
    // Read-only: a URI, so that a file in a folder nobody may write (where
    // SQLite cannot make the shared-memory file of the log) is still read.
    QByteArray name = QFile::encodeName(path);
    int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    // A snapshot nobody changes while it is open is read without locks, log
    // or shared memory beside it, which a shared folder must not get.
    if (mode != Mode::ReadWrite)
        name = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() +
               (immutable || mode == Mode::Snapshot ? "?mode=ro&immutable=1" : "?mode=ro");
    sqlite3* db = nullptr;
    const int opened = sqlite3_open_v2(name.constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const QString reason =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(opened));
        sqlite3_close(db);
        return Error{QStringLiteral("%1: %2").arg(path, reason)};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return std::unique_ptr<HistoryStore>(new HistoryStore(db, path));
}

Result<std::unique_ptr<HistoryStore>> HistoryStore::open(const QString& path, Mode mode)
{
    if (mode == Mode::ReadWrite) {
        if (Status created = createPrivately(path); !created.ok())
            return Error{created.error()};
    } else if (!QFileInfo::exists(path)) {
        return Error{localized("%1: no such file").arg(path)};
    }
    Result<std::unique_ptr<HistoryStore>> store = connect(path, mode, false);
    if (!store)
        return store;
    // The first statement reads the file: a corrupt or foreign one fails here.
    std::optional<std::int64_t> version = (*store)->integer("PRAGMA user_version");
    if (!version && mode == Mode::ReadOnly && sqlite3_errcode((*store)->m_db) == SQLITE_CANTOPEN &&
        !QFileInfo(QFileInfo(path).absolutePath()).isWritable()) {
        // No log beside it, and none can be made: nobody writes the file now.
        store = connect(path, mode, true);
        if (!store)
            return store;
        version = (*store)->integer("PRAGMA user_version");
    }
    if (!version)
        return Error{(*store)->failure(localized("reading the format version")).error()};
    if (*version > kFormatVersion)
        return Error{localized("%1 is a history of format version %2, which a newer Corvale writes "
                               "(this one reads version %3 and older)")
                         .arg(path)
                         .arg(*version)
                         .arg(kFormatVersion)};
    if (Status own = (*store)->checkTables(); !own.ok())
        return Error{own.error()};
    if (mode != Mode::ReadWrite) {
        // A reader goes through the intervals once, in order: a small page
        // cache serves it as well as a large one, and a report over years
        // then holds little more than what it sums.
        (*store)->exec("PRAGMA cache_size = -256");
        return store;
    }
    // Damaged pages would otherwise show only when a report reaches them.
    if (Status whole = (*store)->quickCheck(); !whole.ok())
        return Error{whole.error()};
    if (Status ready = (*store)->prepareForWriting(*version); !ready.ok())
        return Error{ready.error()};
    return store;
}

Status HistoryStore::prepareForWriting(std::int64_t version)
{
    // Deleted rows (a prune) are overwritten, so that a snapshot made later
    // never carries what the user removed.
    for (const char* sql :
         {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", "PRAGMA secure_delete=ON", kSchema}) {
        if (Status done = exec(sql); !done.ok())
            return done;
    }
    // Written once: a file another program holds locked is still opened.
    if (version != kFormatVersion) {
        const QByteArray setVersion = "PRAGMA user_version = " + QByteArray::number(kFormatVersion);
        if (Status done = exec(setVersion.constData()); !done.ok())
            return done;
    }
    // The files this connection writes, as they are now that it has them open.
    m_writing = true;
    m_files = {FileIdentity::ofPath(m_path), FileIdentity::ofPath(m_path + QStringLiteral("-wal")),
               FileIdentity::ofPath(m_path + QStringLiteral("-shm"))};
    return Status::success();
}

Status HistoryStore::checkFiles()
{
    if (!m_writing)
        return Status::success(); // opened for reading
    if (!m_db)
        return reconnect(); // opening it again failed before: tried again now
    const auto lost = [](const std::optional<FileIdentity>& was, const QString& path) {
        const std::optional<FileIdentity> now = FileIdentity::ofPath(path);
        return was && (!now || !now->isSameFile(*was));
    };
    const bool mainLost = lost(m_files.main, m_path);
    if (!mainLost && !lost(m_files.log, m_path + QStringLiteral("-wal")) &&
        !lost(m_files.sharedMemory, m_path + QStringLiteral("-shm")))
        return Status::success();

    // What this connection holds is the history: a copy of it goes back to
    // the path, once the connection (which removes its log by name as it
    // closes) is closed.
    QString made;
    if (mainLost) {
        for (auto& [sql, statement] : m_statements)
            sqlite3_reset(statement); // none may be in progress for the copy
        made = m_path + QStringLiteral(".restored");
        QFile::remove(made);
        sqlite3_stmt* vacuum = nullptr;
        if (sqlite3_prepare_v2(m_db, "VACUUM INTO ?1", -1, &vacuum, nullptr) != SQLITE_OK)
            return failure(localized("making the file again"));
        bindText(vacuum, 1, made);
        const int step = sqlite3_step(vacuum);
        sqlite3_finalize(vacuum);
        if (step != SQLITE_DONE)
            return failure(localized("making the file again"));
        ::chmod(QFile::encodeName(made).constData(), 0600);
    }
    close();
    QString said =
        localized("the history %1 lost its log while tracking; it is opened again, and nothing is lost")
            .arg(m_path);
    if (mainLost) {
        said =
            localized("the history %1 was removed while tracking; it is made again from what this run holds")
                .arg(m_path);
        if (QFileInfo::exists(m_path)) {
            const QString aside = m_path + QStringLiteral(".replaced-") +
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHHmmss"));
            if (::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(aside).constData()) != 0)
                return Status::failure(
                    localized("%1 was replaced while tracking, and cannot be moved aside: %2")
                        .arg(m_path, QString::fromLocal8Bit(strerror(errno))));
            said =
                localized("the history %1 was replaced while tracking; it is made again from what this run "
                          "holds, and the other file is kept as %2")
                    .arg(m_path, aside);
        }
        // The log of the removed file (its connection cannot fold it in as it
        // closes) would be read into the new one.
        QFile::remove(m_path + QStringLiteral("-wal"));
        QFile::remove(m_path + QStringLiteral("-shm"));
        if (::rename(QFile::encodeName(made).constData(), QFile::encodeName(m_path).constData()) != 0)
            return Status::failure(localized("%1 was removed while tracking, and cannot be made again: %2")
                                       .arg(m_path, QString::fromLocal8Bit(strerror(errno))));
    }
    qWarning().noquote() << said;
    return reconnect();
}

Status HistoryStore::reconnect()
{
    Result<std::unique_ptr<HistoryStore>> fresh = connect(m_path, Mode::ReadWrite, false);
    if (!fresh)
        return Status::failure(fresh.error());
    std::swap(m_db, (*fresh)->m_db);
    sqlite3_busy_timeout(m_db, m_busyTimeoutMs);
    if (Status ready = prepareForWriting(kFormatVersion); !ready.ok()) {
        close();
        return ready;
    }
    return Status::success();
}

void HistoryStore::close()
{
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    m_statements.clear();
    m_nodeIds.clear();
    sqlite3_close(m_db);
    m_db = nullptr;
    m_files = {};
}

Status HistoryStore::checkTables()
{
    QStringList foreign;
    bool ours = false;
    sqlite3_stmt* s =
        statement("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    if (!s)
        return failure(localized("reading its tables"));
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        const QString name = text(s, 0);
        if (kOwnTables.contains(name))
            ours = true;
        else
            foreign << name;
    }
    if (step != SQLITE_DONE)
        return failure(localized("reading its tables"));
    sqlite3_reset(s);
    // Another program's database, which our tables must not be written into.
    if (!foreign.isEmpty() && !ours)
        return Status::failure(localized("%1 is not a Corvale history: it holds the tables %2")
                                   .arg(m_path, foreign.join(QStringLiteral(", "))));
    return Status::success();
}

Status HistoryStore::quickCheck()
{
    sqlite3_stmt* s = statement("PRAGMA quick_check(1)");
    if (!s)
        return failure(localized("checking it"));
    if (sqlite3_step(s) != SQLITE_ROW)
        return failure(localized("checking it")); // locked, or damaged where the check begins
    const QString found = text(s, 0);
    sqlite3_reset(s);
    if (found == QLatin1String("ok"))
        return Status::success();
    return Status::failure(localized("%1 is damaged (%2)").arg(m_path, found.simplified()));
}

HistoryStore::HistoryStore(sqlite3* db, QString path)
    : m_db(db), m_path(std::move(path)), m_busyTimeoutMs(kBusyTimeoutMs)
{}

HistoryStore::~HistoryStore()
{
    close();
}

void HistoryStore::setBusyTimeout(int milliseconds)
{
    m_busyTimeoutMs = milliseconds;
    if (m_db)
        sqlite3_busy_timeout(m_db, milliseconds);
}

Status HistoryStore::failure(const QString& what) const
{
    if (!m_db)
        return Status::failure(localized("%1: the file could not be opened again (%2)").arg(m_path, what));
    const int code = sqlite3_errcode(m_db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return Status::failure(
            localized("%1 is damaged (%2, %3)").arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)), what));
    return Status::failure(
        QStringLiteral("%1: %2 (%3)").arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)), what));
}

Status HistoryStore::exec(const char* sql)
{
    if (!m_db)
        return Status::failure(localized("%1: the file could not be opened again").arg(m_path));
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return Status::success();
    const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    const int code = sqlite3_errcode(m_db);
    if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB)
        return Status::failure(localized("%1 is damaged (%2)").arg(m_path, reason));
    return Status::failure(QStringLiteral("%1: %2").arg(m_path, reason));
}

sqlite3_stmt* HistoryStore::statement(const char* sql)
{
    if (!m_db)
        return nullptr;
    auto found = m_statements.find(sql);
    if (found != m_statements.end()) {
        sqlite3_reset(found->second);
        sqlite3_clear_bindings(found->second);
        return found->second;
    }
    sqlite3_stmt* prepared = nullptr;
    if (sqlite3_prepare_v2(m_db, sql, -1, &prepared, nullptr) != SQLITE_OK)
        return nullptr;
    m_statements.emplace(sql, prepared);
    return prepared;
}

Status HistoryStore::begin()
{
    // SQLite refuses to write a file removed under it: it is made again first.
    if (Status files = checkFiles(); !files.ok())
        return files;
    return exec("BEGIN IMMEDIATE");
}

Status HistoryStore::commit()
{
    if (Status done = exec("COMMIT"); !done.ok())
        return done;
    // Everything committed goes into the file at once, so that a log removed
    // by someone (the connection writes on into the removed one) takes
    // nothing with it that the file does not hold.
    sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    return checkFiles();
}

void HistoryStore::rollback()
{
    if (m_db && !sqlite3_get_autocommit(m_db))
        exec("ROLLBACK");
}

Result<std::int64_t> HistoryStore::nodeId(const HistoryNode& node)
{
    const std::string key = nodeKey(node);
    if (auto known = m_nodeIds.find(key); known != m_nodeIds.end())
        return known->second;
    sqlite3_stmt* insert = statement("INSERT OR IGNORE INTO nodes(uuid, name, shown) VALUES(?1, ?2, ?3)");
    sqlite3_stmt* select = statement("SELECT id FROM nodes WHERE uuid = ?1 AND name = ?2 AND shown = ?3");
    if (!insert || !select)
        return Error{failure(QStringLiteral("nodes")).error()};
    for (sqlite3_stmt* s : {insert, select}) {
        sqlite3_bind_blob(s, 1, node.uuid.constData(), int(node.uuid.size()), SQLITE_TRANSIENT);
        bindText(s, 2, node.name);
        bindText(s, 3, node.shownName);
    }
    if (sqlite3_step(insert) != SQLITE_DONE || sqlite3_step(select) != SQLITE_ROW)
        return Error{failure(QStringLiteral("nodes")).error()};
    const std::int64_t id = sqlite3_column_int64(select, 0);
    m_nodeIds.emplace(key, id);
    return id;
}

Status HistoryStore::put(const HistoryInterval& interval)
{
    const Result<std::int64_t> app = nodeId(interval.app);
    if (!app)
        return Status::failure(app.error());
    std::optional<std::int64_t> window;
    if (!interval.window.isNone()) {
        const Result<std::int64_t> found = nodeId(interval.window);
        if (!found)
            return Status::failure(found.error());
        window = *found;
    }
    sqlite3_stmt* s = statement("INSERT OR REPLACE INTO intervals(id, start_ms, end_ms, app, window, idle) "
                                "VALUES(?1, ?2, ?3, ?4, ?5, ?6)");
    if (!s)
        return failure(QStringLiteral("intervals"));
    sqlite3_bind_int64(s, 1, interval.id);
    sqlite3_bind_int64(s, 2, interval.startMs);
    sqlite3_bind_int64(s, 3, interval.endMs);
    sqlite3_bind_int64(s, 4, *app);
    if (window)
        sqlite3_bind_int64(s, 5, *window);
    sqlite3_bind_int(s, 6, interval.idle ? 1 : 0);
    if (sqlite3_step(s) != SQLITE_DONE)
        return failure(QStringLiteral("intervals"));
    // Searches by start reach back by the longest interval.
    if (interval.durationMs() > longestMs())
        return setMeta("longestMs", interval.durationMs(), true);
    return Status::success();
}

std::int64_t HistoryStore::longestMs()
{
    return integer("SELECT value FROM meta WHERE key = 'longestMs'").value_or(0);
}

Status HistoryStore::moveToIdle(std::int64_t momentMs, const HistoryNode& idleApp, std::int64_t splitId)
{
    const Result<std::int64_t> idle = nodeId(idleApp);
    if (!idle)
        return Status::failure(idle.error());
    // The interval across the moment keeps its earlier part; its later part
    // becomes an interval of its own (no two intervals overlap, so there is at most one).
    sqlite3_stmt* across = statement("SELECT id, end_ms FROM intervals WHERE start_ms >= ?1 - ?2 AND "
                                     "start_ms < ?1 AND end_ms > ?1");
    if (!across)
        return failure(QStringLiteral("intervals"));
    sqlite3_bind_int64(across, 1, momentMs);
    sqlite3_bind_int64(across, 2, longestMs());
    const int step = sqlite3_step(across);
    if (step == SQLITE_ROW) {
        const std::int64_t id = sqlite3_column_int64(across, 0);
        const std::int64_t end = sqlite3_column_int64(across, 1);
        sqlite3_reset(across);
        sqlite3_stmt* shorten = statement("UPDATE intervals SET end_ms = ?2 WHERE id = ?1");
        sqlite3_stmt* later =
            statement("INSERT OR REPLACE INTO intervals(id, start_ms, end_ms, app, window, idle) "
                      "SELECT ?1, ?2, ?3, app, window, idle FROM intervals WHERE id = ?4");
        if (!shorten || !later)
            return failure(QStringLiteral("intervals"));
        sqlite3_bind_int64(later, 1, splitId);
        sqlite3_bind_int64(later, 2, momentMs);
        sqlite3_bind_int64(later, 3, end);
        sqlite3_bind_int64(later, 4, id);
        sqlite3_bind_int64(shorten, 1, id);
        sqlite3_bind_int64(shorten, 2, momentMs);
        if (sqlite3_step(later) != SQLITE_DONE || sqlite3_step(shorten) != SQLITE_DONE)
            return failure(QStringLiteral("intervals"));
    } else if (step != SQLITE_DONE) {
        return failure(QStringLiteral("intervals"));
    }
    // Everything booked from the moment on was idle time; what was booked
    // nowhere (the tracker stopped) stays so.
    sqlite3_stmt* move =
        statement("UPDATE intervals SET app = ?2, window = NULL, idle = 1 WHERE start_ms >= ?1");
    if (!move)
        return failure(QStringLiteral("intervals"));
    sqlite3_bind_int64(move, 1, momentMs);
    sqlite3_bind_int64(move, 2, *idle);
    return sqlite3_step(move) == SQLITE_DONE ? Status::success() : failure(QStringLiteral("intervals"));
}

Status HistoryStore::setMeta(const char* key, std::int64_t value, bool onlyForward)
{
    sqlite3_stmt* s = statement(onlyForward ? "INSERT INTO meta(key, value) VALUES(?1, ?2) ON CONFLICT(key) "
                                              "DO UPDATE SET value = max(value, excluded.value)"
                                            : "INSERT OR REPLACE INTO meta(key, value) VALUES(?1, ?2)");
    if (!s)
        return failure(QStringLiteral("meta"));
    sqlite3_bind_text(s, 1, key, -1, SQLITE_STATIC);
    sqlite3_bind_int64(s, 2, value);
    return sqlite3_step(s) == SQLITE_DONE ? Status::success() : failure(QStringLiteral("meta"));
}

Status HistoryStore::setSavedThrough(std::int64_t momentMs)
{
    // Never back: a write that ends late must not undo a later one's moment.
    return setMeta("savedThrough", momentMs, true);
}

Status HistoryStore::addPendingSave(const FileIdentity& file, std::int64_t throughMs)
{
    sqlite3_stmt* s = statement("INSERT OR REPLACE INTO pending_saves(file, through_ms) VALUES(?1, ?2)");
    if (!s)
        return failure(localized("pending saves"));
    bindText(s, 1, file.toString());
    sqlite3_bind_int64(s, 2, throughMs);
    return sqlite3_step(s) == SQLITE_DONE ? Status::success() : failure(localized("pending saves"));
}

Status HistoryStore::confirmSave(std::int64_t throughMs)
{
    if (Status done = setSavedThrough(throughMs); !done.ok())
        return done;
    // Saves that began before it ended before it, whether they completed or not.
    sqlite3_stmt* s = statement("DELETE FROM pending_saves WHERE through_ms <= ?1");
    if (!s)
        return failure(localized("pending saves"));
    sqlite3_bind_int64(s, 1, throughMs);
    return sqlite3_step(s) == SQLITE_DONE ? Status::success() : failure(localized("pending saves"));
}

Status HistoryStore::settlePendingSaves(std::optional<std::int64_t> heldThroughMs)
{
    if (heldThroughMs) {
        if (Status done = setSavedThrough(*heldThroughMs); !done.ok())
            return done;
    }
    for (const char* sql : {"DELETE FROM pending_saves",
                            "DELETE FROM meta WHERE key IN ('pendingThrough', 'pendingStarted')"}) {
        if (Status done = exec(sql); !done.ok())
            return done;
    }
    return Status::success();
}

Result<std::int64_t> HistoryStore::pruneBefore(std::int64_t momentMs)
{
    if (Status started = begin(); !started.ok())
        return Error{started.error()};
    std::int64_t changed = 0;
    for (const char* sql : {"DELETE FROM intervals WHERE end_ms <= ?1",
                            "UPDATE intervals SET start_ms = ?1 WHERE start_ms < ?1",
                            "DELETE FROM nodes WHERE id NOT IN (SELECT app FROM intervals) AND id NOT IN "
                            "(SELECT window FROM intervals WHERE window IS NOT NULL)"}) {
        sqlite3_stmt* s = statement(sql);
        if (!s) {
            rollback();
            return Error{failure(QStringLiteral("prune")).error()};
        }
        if (sqlite3_bind_parameter_count(s) > 0)
            sqlite3_bind_int64(s, 1, momentMs);
        if (sqlite3_step(s) != SQLITE_DONE) {
            rollback();
            return Error{failure(QStringLiteral("prune")).error()};
        }
        // The clean-up of nodes no interval names any more is not counted.
        if (std::string_view(sql).find("nodes") == std::string_view::npos)
            changed += sqlite3_changes(m_db);
    }
    m_nodeIds.clear();
    if (Status done = commit(); !done.ok())
        return Error{done.error()};
    return changed;
}

std::optional<std::int64_t> HistoryStore::integer(const char* sql)
{
    sqlite3_stmt* s = statement(sql);
    if (!s)
        return std::nullopt;
    std::optional<std::int64_t> value;
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL)
        value = sqlite3_column_int64(s, 0);
    // Done with it: no read transaction is left open.
    sqlite3_reset(s);
    return value;
}

Result<HistoryStore::Extent> HistoryStore::extent()
{
    sqlite3_stmt* s = statement("SELECT count(*), min(start_ms), max(end_ms), total(end_ms - start_ms) "
                                "FROM intervals WHERE end_ms > start_ms");
    if (!s || sqlite3_step(s) != SQLITE_ROW)
        return Error{failure(QStringLiteral("intervals")).error()};
    Extent extent;
    extent.intervals = sqlite3_column_int64(s, 0);
    if (sqlite3_column_type(s, 1) != SQLITE_NULL) {
        extent.firstStartMs = sqlite3_column_int64(s, 1);
        extent.lastEndMs = sqlite3_column_int64(s, 2);
    }
    extent.totalMs = std::int64_t(sqlite3_column_double(s, 3));
    sqlite3_reset(s); // no read transaction is left open
    return extent;
}

Result<QByteArray> HistoryStore::changeMark()
{
    sqlite3_stmt* s = statement("SELECT count(*), max(id), total(start_ms), total(end_ms), total(app), "
                                "total(ifnull(window, 0)), total(idle) FROM intervals");
    if (!s || sqlite3_step(s) != SQLITE_ROW)
        return Error{failure(QStringLiteral("intervals")).error()};
    QByteArray mark;
    for (int column = 0; column < 7; ++column)
        mark += QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(s, column))) + ',';
    sqlite3_reset(s);
    return mark;
}

Status HistoryStore::writeSnapshot(const QString& path)
{
    if (Status created = createPrivately(path); !created.ok())
        return created;
    const QByteArray native = QFile::encodeName(path);
    const auto failed = [&path](sqlite3* db, const QString& what) {
        const QString reason = QString::fromUtf8(db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close(db);
        return Status::failure(QStringLiteral("%1: %2 (%3)").arg(path, reason, what));
    };
    sqlite3* copy = nullptr;
    if (sqlite3_open_v2(native.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        return failed(copy, localized("opening the copy"));
    // In one step: the whole copy is of one moment, while the tracker goes on
    // writing beside it (its log keeps the source as it was for this reader).
    sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
    if (!backup)
        return failed(copy, QStringLiteral("copying"));
    const int stepped = sqlite3_backup_step(backup, -1);
    if (sqlite3_backup_finish(backup) != SQLITE_OK || stepped != SQLITE_DONE)
        return failed(copy, QStringLiteral("copying"));
    sqlite3_close(copy);

    // The copy says it is in WAL mode, as the source is: opened like that it
    // would make a log and shared memory beside it. Bytes 18 and 19 of the
    // header say which journal a file takes (2: WAL, 1: a rollback journal);
    // the copy has no log to fold in, so it is set to 1 as
    // "PRAGMA journal_mode=DELETE" would after its checkpoint.
    {
        QFile file(path);
        const char legacy[2] = {1, 1};
        if (!file.open(QIODevice::ReadWrite) || !file.seek(18) || file.write(legacy, 2) != 2)
            return Status::failure(QStringLiteral("%1: %2").arg(path, file.errorString()));
    }
    if (sqlite3_open_v2(native.constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
        return failed(copy, localized("opening the copy"));
    // Nothing beside the copy, even for a moment: its journal is kept in memory.
    const QByteArray finish =
        "PRAGMA journal_mode=MEMORY; PRAGMA user_version=" + QByteArray::number(kFormatVersion) + ";";
    if (sqlite3_exec(copy, finish.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(copy, localized("finishing the copy"));
    // Pages a prune freed may still hold what it removed: rebuilt without them.
    sqlite3_stmt* freePages = nullptr;
    std::int64_t freed = 0;
    if (sqlite3_prepare_v2(copy, "PRAGMA freelist_count", -1, &freePages, nullptr) == SQLITE_OK &&
        sqlite3_step(freePages) == SQLITE_ROW)
        freed = sqlite3_column_int64(freePages, 0);
    sqlite3_finalize(freePages);
    if (freed > 0 && sqlite3_exec(copy, "VACUUM", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(copy, localized("compacting the copy"));
    if (sqlite3_close(copy) != SQLITE_OK)
        return failed(copy, localized("closing the copy"));

    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    const int error = errno;
    if (fd >= 0)
        ::close(fd);
    if (!synced)
        return Status::failure(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error))));
    return Status::success();
}

std::optional<std::int64_t> HistoryStore::savedThrough()
{
    return integer("SELECT value FROM meta WHERE key = 'savedThrough'");
}

std::vector<HistoryStore::PendingSave> HistoryStore::pendingSaves()
{
    std::vector<PendingSave> saves;
    sqlite3_stmt* s = statement("SELECT file, through_ms FROM pending_saves");
    if (!s)
        return saves;
    while (sqlite3_step(s) == SQLITE_ROW) {
        if (const std::optional<FileIdentity> file = FileIdentity::fromString(text(s, 0)))
            saves.push_back({*file, sqlite3_column_int64(s, 1)});
    }
    sqlite3_reset(s);
    return saves;
}

std::optional<HistoryStore::OlderPendingSave> HistoryStore::olderPendingSave()
{
    const std::optional<std::int64_t> through =
        integer("SELECT value FROM meta WHERE key = 'pendingThrough'");
    const std::optional<std::int64_t> started =
        integer("SELECT value FROM meta WHERE key = 'pendingStarted'");
    if (!through || !started)
        return std::nullopt;
    return OlderPendingSave{*through, *started};
}

std::int64_t HistoryStore::largestId()
{
    return integer("SELECT max(id) FROM intervals").value_or(0);
}

std::optional<std::int64_t> HistoryStore::latestEnd()
{
    // Intervals never overlap: the last to start is the last to end.
    return integer("SELECT end_ms FROM intervals ORDER BY start_ms DESC LIMIT 1");
}

std::optional<std::int64_t> HistoryStore::earliestStart()
{
    return integer("SELECT start_ms FROM intervals ORDER BY start_ms LIMIT 1");
}

Result<std::unordered_map<std::int64_t, HistoryNode>> HistoryStore::nodeTable()
{
    std::unordered_map<std::int64_t, HistoryNode> nodes;
    sqlite3_stmt* s = statement("SELECT id, uuid, name, shown FROM nodes");
    if (!s)
        return Error{failure(QStringLiteral("nodes")).error()};
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, 1));
        nodes.emplace(sqlite3_column_int64(s, 0),
                      HistoryNode{QByteArray(blob, sqlite3_column_bytes(s, 1)), text(s, 2), text(s, 3)});
    }
    if (step != SQLITE_DONE)
        return Error{failure(QStringLiteral("nodes")).error()};
    return nodes;
}

Status HistoryStore::scan(std::int64_t fromMs, std::int64_t toMs,
                          const std::function<void(const Row&)>& visit)
{
    const std::int64_t longest = longestMs();
    sqlite3_stmt* s =
        statement("SELECT id, start_ms, end_ms, app, window, idle FROM intervals "
                  "WHERE start_ms >= ?3 AND start_ms < ?2 AND end_ms > ?1 ORDER BY start_ms, id");
    if (!s)
        return failure(QStringLiteral("intervals"));
    sqlite3_bind_int64(s, 1, fromMs);
    sqlite3_bind_int64(s, 2, toMs);
    // No interval that starts earlier reaches the range.
    sqlite3_bind_int64(s, 3,
                       fromMs > std::numeric_limits<std::int64_t>::min() + longest
                           ? fromMs - longest
                           : std::numeric_limits<std::int64_t>::min());
    Row row;
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        row.id = sqlite3_column_int64(s, 0);
        row.startMs = std::max<std::int64_t>(fromMs, sqlite3_column_int64(s, 1));
        row.endMs = std::min<std::int64_t>(toMs, sqlite3_column_int64(s, 2));
        row.app = sqlite3_column_int64(s, 3);
        row.window = sqlite3_column_type(s, 4) == SQLITE_NULL ? 0 : sqlite3_column_int64(s, 4);
        row.idle = sqlite3_column_int(s, 5) != 0;
        visit(row);
    }
    // The statement is kept for the next scan: let go of its read lock now.
    sqlite3_reset(s);
    return step == SQLITE_DONE ? Status::success() : failure(QStringLiteral("intervals"));
}

Result<std::vector<HistoryInterval>> HistoryStore::intervals(std::int64_t fromMs, std::int64_t toMs)
{
    Result<std::unordered_map<std::int64_t, HistoryNode>> nodes = nodeTable();
    if (!nodes)
        return Error{nodes.error()};
    std::vector<HistoryInterval> found;
    const Status read = scan(fromMs, toMs, [&](const Row& row) {
        HistoryInterval interval;
        interval.id = row.id;
        interval.startMs = row.startMs;
        interval.endMs = row.endMs;
        interval.app = (*nodes)[row.app];
        if (row.window != 0)
            interval.window = (*nodes)[row.window];
        interval.idle = row.idle;
        found.push_back(std::move(interval));
    });
    if (!read.ok())
        return Error{read.error()};
    return found;
}

} // namespace corvale
