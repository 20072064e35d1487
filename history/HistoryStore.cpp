// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

Result<std::unique_ptr<HistoryStore>> HistoryStore::open(const QString& path, Mode mode)
{
    if (mode == Mode::ReadWrite) {
        if (Status created = createPrivately(path); !created.ok())
            return Error{created.error()};
    } else if (!QFileInfo::exists(path)) {
        return Error{QStringLiteral("%1: no such file").arg(path)};
    }
    sqlite3* db = nullptr;
    const int flags = mode == Mode::ReadWrite ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
    const int opened =
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        const QString reason =
            db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(opened));
        sqlite3_close(db);
        return Error{QStringLiteral("%1: %2").arg(path, reason)};
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    std::unique_ptr<HistoryStore> store(new HistoryStore(db, path));
    // The first statements read the file: a corrupt or foreign one fails here.
    if (mode == Mode::ReadWrite) {
        for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=NORMAL", kSchema}) {
            if (Status done = store->exec(sql); !done.ok())
                return Error{done.error()};
        }
    } else if (Status read = store->exec("SELECT id FROM intervals LIMIT 1"); !read.ok()) {
        return Error{read.error()};
    }
    return store;
}

HistoryStore::HistoryStore(sqlite3* db, QString path) : m_db(db), m_path(std::move(path)) {}

HistoryStore::~HistoryStore()
{
    for (auto& [sql, statement] : m_statements)
        sqlite3_finalize(statement);
    sqlite3_close(m_db);
}

void HistoryStore::setBusyTimeout(int milliseconds)
{
    sqlite3_busy_timeout(m_db, milliseconds);
}

Status HistoryStore::failure(const QString& what) const
{
    return Status::failure(
        QStringLiteral("%1: %2 (%3)").arg(m_path, QString::fromUtf8(sqlite3_errmsg(m_db)), what));
}

Status HistoryStore::exec(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &message) == SQLITE_OK)
        return Status::success();
    const QString reason = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db));
    sqlite3_free(message);
    return Status::failure(QStringLiteral("%1: %2").arg(m_path, reason));
}

sqlite3_stmt* HistoryStore::statement(const char* sql)
{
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
    return exec("BEGIN IMMEDIATE");
}

Status HistoryStore::commit()
{
    return exec("COMMIT");
}

void HistoryStore::rollback()
{
    if (!sqlite3_get_autocommit(m_db))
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

Status HistoryStore::setPendingSave(std::int64_t throughMs, std::int64_t startedMs)
{
    if (Status done = setMeta("pendingThrough", throughMs, false); !done.ok())
        return done;
    return setMeta("pendingStarted", startedMs, false);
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
    if (!s || sqlite3_step(s) != SQLITE_ROW || sqlite3_column_type(s, 0) == SQLITE_NULL)
        return std::nullopt;
    return sqlite3_column_int64(s, 0);
}

std::optional<std::int64_t> HistoryStore::savedThrough()
{
    return integer("SELECT value FROM meta WHERE key = 'savedThrough'");
}

std::optional<HistoryStore::PendingSave> HistoryStore::pendingSave()
{
    const std::optional<std::int64_t> through =
        integer("SELECT value FROM meta WHERE key = 'pendingThrough'");
    const std::optional<std::int64_t> started =
        integer("SELECT value FROM meta WHERE key = 'pendingStarted'");
    if (!through || !started)
        return std::nullopt;
    return PendingSave{*through, *started};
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

Result<std::vector<HistoryInterval>> HistoryStore::intervals(std::int64_t fromMs, std::int64_t toMs)
{
    // The nodes are few beside the intervals: read once, then join here.
    std::unordered_map<std::int64_t, HistoryNode> nodes;
    sqlite3_stmt* s = statement("SELECT id, uuid, name, shown FROM nodes");
    if (!s)
        return Error{failure(QStringLiteral("nodes")).error()};
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, 1));
        nodes.emplace(sqlite3_column_int64(s, 0),
                      HistoryNode{QByteArray(blob, sqlite3_column_bytes(s, 1)), text(s, 2), text(s, 3)});
    }
    const std::int64_t longest = longestMs();
    s = statement("SELECT id, start_ms, end_ms, app, window, idle FROM intervals "
                  "WHERE start_ms >= ?3 AND start_ms < ?2 AND end_ms > ?1 ORDER BY start_ms, id");
    if (!s)
        return Error{failure(QStringLiteral("intervals")).error()};
    sqlite3_bind_int64(s, 1, fromMs);
    sqlite3_bind_int64(s, 2, toMs);
    // No interval that starts earlier reaches the range.
    sqlite3_bind_int64(s, 3,
                       fromMs > std::numeric_limits<std::int64_t>::min() + longest
                           ? fromMs - longest
                           : std::numeric_limits<std::int64_t>::min());
    std::vector<HistoryInterval> found;
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        HistoryInterval interval;
        interval.id = sqlite3_column_int64(s, 0);
        interval.startMs = std::max<std::int64_t>(fromMs, sqlite3_column_int64(s, 1));
        interval.endMs = std::min<std::int64_t>(toMs, sqlite3_column_int64(s, 2));
        interval.app = nodes[sqlite3_column_int64(s, 3)];
        if (sqlite3_column_type(s, 4) != SQLITE_NULL)
            interval.window = nodes[sqlite3_column_int64(s, 4)];
        interval.idle = sqlite3_column_int(s, 5) != 0;
        found.push_back(std::move(interval));
    }
    if (step != SQLITE_DONE)
        return Error{failure(QStringLiteral("intervals")).error()};
    return found;
}

} // namespace corvale
