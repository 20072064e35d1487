// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history's amends: a span of booked time replaced by what the user put
// right, kept with what it held before, and pending until the database file
// holds the change too. Part of HistoryStore; the tables are in its schema.

#include "history/HistoryStore.h"

#include <algorithm>
#include <limits>
#include <sqlite3.h>
#include <unordered_map>

namespace corvale {

namespace {

enum Side
{
    Before = 0,
    After = 1,
};

} // namespace

Status HistoryStore::execForEach(const char* sql, const std::vector<std::int64_t>& ids)
{
    sqlite3_stmt* s = statement(sql);
    if (!s)
        return failure(QStringLiteral("amends"));
    for (const std::int64_t id : ids) {
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, id);
        if (sqlite3_step(s) != SQLITE_DONE)
            return failure(QStringLiteral("amends"));
    }
    sqlite3_reset(s);
    return Status::success();
}

Status HistoryStore::putPieces(std::int64_t amendId, int side, const std::vector<HistoryInterval>& pieces)
{
    for (const HistoryInterval& piece : pieces) {
        sqlite3_stmt* s =
            statement("INSERT INTO amend_pieces(amend, side, start_ms, end_ms, app, window, idle) "
                      "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)");
        if (!s)
            return failure(QStringLiteral("amends"));
        sqlite3_bind_int64(s, 1, amendId);
        sqlite3_bind_int(s, 2, side);
        if (Status bound = bindStretch(s, 3, piece); !bound.ok())
            return bound;
        if (sqlite3_step(s) != SQLITE_DONE)
            return failure(QStringLiteral("amends"));
    }
    return Status::success();
}

Result<std::int64_t> HistoryStore::replaceSpan(const HistoryAmend& amend)
{
    const std::int64_t from = amend.fromMs;
    const std::int64_t to = amend.toMs;
    // New intervals count down from below every id there is: the recorder
    // counts up from the largest.
    std::int64_t nextId = std::min<std::int64_t>(0, integer("SELECT min(id) FROM intervals").value_or(0));

    // Each interval that reaches into the span loses that part: one across
    // its start keeps its id for the part before, one across its end gets a
    // new id for the part after (one across both is split in two).
    struct Reaching
    {
        std::int64_t id;
        std::int64_t start;
        std::int64_t end;
    };
    std::vector<Reaching> reaching;
    sqlite3_stmt* s = statement("SELECT id, start_ms, end_ms FROM intervals WHERE start_ms >= ?3 AND "
                                "start_ms < ?2 AND end_ms > ?1");
    if (!s)
        return Error{failure(QStringLiteral("intervals")).error()};
    sqlite3_bind_int64(s, 1, from);
    sqlite3_bind_int64(s, 2, to);
    sqlite3_bind_int64(s, 3, from - longestMs());
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW)
        reaching.push_back(
            {sqlite3_column_int64(s, 0), sqlite3_column_int64(s, 1), sqlite3_column_int64(s, 2)});
    if (step != SQLITE_DONE)
        return Error{failure(QStringLiteral("intervals")).error()};
    sqlite3_reset(s);

    for (const Reaching& r : reaching) {
        if (r.end > to) {
            sqlite3_stmt* later =
                statement("INSERT INTO intervals(id, start_ms, end_ms, app, window, idle) "
                          "SELECT ?1, ?2, end_ms, app, window, idle FROM intervals WHERE id = ?3");
            if (!later)
                return Error{failure(QStringLiteral("intervals")).error()};
            sqlite3_bind_int64(later, 1, --nextId);
            sqlite3_bind_int64(later, 2, to);
            sqlite3_bind_int64(later, 3, r.id);
            if (sqlite3_step(later) != SQLITE_DONE)
                return Error{failure(QStringLiteral("intervals")).error()};
        }
        sqlite3_stmt* change = r.start < from ? statement("UPDATE intervals SET end_ms = ?2 WHERE id = ?1")
                                              : statement("DELETE FROM intervals WHERE id = ?1");
        if (!change)
            return Error{failure(QStringLiteral("intervals")).error()};
        sqlite3_bind_int64(change, 1, r.id);
        if (r.start < from)
            sqlite3_bind_int64(change, 2, from);
        if (sqlite3_step(change) != SQLITE_DONE)
            return Error{failure(QStringLiteral("intervals")).error()};
    }
    for (HistoryInterval piece : amend.after) {
        piece.startMs = std::max(piece.startMs, from);
        piece.endMs = std::min(piece.endMs, to);
        if (piece.endMs <= piece.startMs)
            continue;
        piece.id = --nextId;
        if (Status done = put(piece); !done.ok())
            return Error{done.error()};
    }

    sqlite3_stmt* record =
        statement("INSERT INTO amends(made_ms, from_ms, to_ms, kind, pending) VALUES(?1, ?2, ?3, ?4, 1)");
    if (!record)
        return Error{failure(QStringLiteral("amends")).error()};
    sqlite3_bind_int64(record, 1, amend.madeMs);
    sqlite3_bind_int64(record, 2, from);
    sqlite3_bind_int64(record, 3, to);
    sqlite3_bind_int(record, 4, int(amend.kind));
    if (sqlite3_step(record) != SQLITE_DONE)
        return Error{failure(QStringLiteral("amends")).error()};
    const std::int64_t id = sqlite3_last_insert_rowid(m_db);
    if (Status done = putPieces(id, Before, amend.before); !done.ok())
        return Error{done.error()};
    if (Status done = putPieces(id, After, amend.after); !done.ok())
        return Error{done.error()};
    return id;
}

Result<std::vector<HistoryAmend>> HistoryStore::pendingAmends(std::int64_t afterId)
{
    std::vector<HistoryAmend> found;
    sqlite3_stmt* s = statement("SELECT id, made_ms, from_ms, to_ms, kind FROM amends WHERE pending = 1 AND "
                                "id > ?1 ORDER BY id");
    if (!s && !integer("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'amends'"))
        return found; // read as an earlier Corvale left it: it made none
    if (!s)
        return Error{failure(QStringLiteral("amends")).error()};
    sqlite3_bind_int64(s, 1, afterId);
    int step;
    while ((step = sqlite3_step(s)) == SQLITE_ROW) {
        HistoryAmend amend;
        amend.id = sqlite3_column_int64(s, 0);
        amend.madeMs = sqlite3_column_int64(s, 1);
        amend.fromMs = sqlite3_column_int64(s, 2);
        amend.toMs = sqlite3_column_int64(s, 3);
        amend.kind = HistoryAmend::Kind(std::clamp(sqlite3_column_int(s, 4), 0, 2));
        found.push_back(std::move(amend));
    }
    sqlite3_reset(s);
    if (step != SQLITE_DONE)
        return Error{failure(QStringLiteral("amends")).error()};
    if (found.empty())
        return found;

    std::unordered_map<std::int64_t, HistoryNode> nodes;
    s = statement("SELECT id, uuid, name, shown FROM nodes WHERE id IN (SELECT app FROM amend_pieces WHERE "
                  "amend > ?1) OR id IN (SELECT window FROM amend_pieces WHERE amend > ?1)");
    if (!s)
        return Error{failure(QStringLiteral("nodes")).error()};
    sqlite3_bind_int64(s, 1, afterId);
    const auto column = [](sqlite3_stmt* row, int at) {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(row, at)),
                                 sqlite3_column_bytes(row, at));
    };
    while (sqlite3_step(s) == SQLITE_ROW) {
        const auto* blob = static_cast<const char*>(sqlite3_column_blob(s, 1));
        nodes.emplace(sqlite3_column_int64(s, 0),
                      HistoryNode{QByteArray(blob, sqlite3_column_bytes(s, 1)), column(s, 2), column(s, 3)});
    }
    sqlite3_reset(s);
    s = statement("SELECT side, start_ms, end_ms, app, window, idle FROM amend_pieces WHERE amend = ?1 "
                  "ORDER BY rowid");
    if (!s)
        return Error{failure(QStringLiteral("amends")).error()};
    for (HistoryAmend& amend : found) {
        sqlite3_reset(s);
        sqlite3_bind_int64(s, 1, amend.id);
        while ((step = sqlite3_step(s)) == SQLITE_ROW) {
            HistoryInterval piece;
            piece.startMs = sqlite3_column_int64(s, 1);
            piece.endMs = sqlite3_column_int64(s, 2);
            piece.app = nodes[sqlite3_column_int64(s, 3)];
            if (sqlite3_column_type(s, 4) != SQLITE_NULL)
                piece.window = nodes[sqlite3_column_int64(s, 4)];
            piece.idle = sqlite3_column_int(s, 5) != 0;
            (sqlite3_column_int(s, 0) == After ? amend.after : amend.before).push_back(std::move(piece));
        }
        if (step != SQLITE_DONE)
            return Error{failure(QStringLiteral("amends")).error()};
    }
    sqlite3_reset(s);
    return found;
}

std::int64_t HistoryStore::largestAmendId()
{
    return integer("SELECT max(id) FROM amends").value_or(0);
}

Status HistoryStore::addAmendFile(const FileIdentity& file, const std::vector<std::int64_t>& amendIds)
{
    sqlite3_stmt* s = statement("INSERT OR IGNORE INTO amend_files(file, amend) VALUES(?1, ?2)");
    if (!s)
        return failure(QStringLiteral("amends"));
    const QByteArray name = file.toString().toUtf8();
    for (const std::int64_t id : amendIds) {
        sqlite3_reset(s);
        sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 2, id);
        if (sqlite3_step(s) != SQLITE_DONE)
            return failure(QStringLiteral("amends"));
    }
    sqlite3_reset(s);
    return Status::success();
}

Status HistoryStore::confirmAmends(const std::vector<std::int64_t>& amendIds)
{
    if (Status done = execForEach("UPDATE amends SET pending = 0 WHERE id = ?1", amendIds); !done.ok())
        return done;
    return execForEach("DELETE FROM amend_files WHERE amend = ?1", amendIds);
}

std::vector<std::int64_t> HistoryStore::amendsHeldBy(const FileIdentity& file)
{
    std::vector<std::int64_t> ids;
    sqlite3_stmt* s = statement("SELECT amend FROM amend_files WHERE file = ?1 ORDER BY amend");
    if (!s)
        return ids;
    const QByteArray name = file.toString().toUtf8();
    sqlite3_bind_text(s, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    while (sqlite3_step(s) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int64(s, 0));
    sqlite3_reset(s);
    return ids;
}

Status HistoryStore::settleAmends(const std::vector<std::int64_t>& heldIds)
{
    if (Status done = execForEach("UPDATE amends SET pending = 0 WHERE id = ?1", heldIds); !done.ok())
        return done;
    return exec("DELETE FROM amend_files");
}

} // namespace corvale
