// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The history file: every booked interval, the names of its nodes as they
// were, and the moment through which the database file holds the bookings.
// SQLite in WAL mode with synchronous=NORMAL, private to the user (0600).
// One connection; use it from one thread at a time. Each commit reaches the
// file itself (a checkpoint), and a file or log removed or replaced under a
// writing connection is noticed at the next begin or commit: the file is
// made again from what the connection holds (another one found at its place
// is kept aside) and opened anew, with a word on standard error.

#include "base/FileIdentity.h"
#include "base/Result.h"
#include "history/HistoryInterval.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvale {

class HistoryStore
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static inline const QString kFileName = QStringLiteral("History.sqlite");
    // "History.sqlite" in the folder of the database file.
    static QString pathBesideDatabase(const QString& databasePath);

    // The layout of the tables; a file of a later version is a newer
    // Corvale's, which this one does not read.
    static constexpr int kFormatVersion = 1;

    enum class Mode
    {
        ReadWrite, // creates the file (0600) and its tables when missing
        ReadOnly,  // a missing file is an error; nothing is written
        // A copy that nobody writes while it is open (a published snapshot):
        // read without locks and without a log beside it.
        Snapshot,
    };
    // A corrupt, foreign, newer or locked file is an error naming the file
    // and the reason; the file is never removed or replaced. Opening to
    // write checks the whole file first (quick_check); reading works in a
    // folder nobody may write too.
    static Result<std::unique_ptr<HistoryStore>> open(const QString& path, Mode mode = Mode::ReadWrite);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    const QString& path() const { return m_path; }
    // How long a statement waits for another process's lock before it fails.
    void setBusyTimeout(int milliseconds);

    // --- Writing (each in the transaction the caller opened, or its own) ----
    Status begin();
    Status commit();
    void rollback();
    // Inserts the interval, or replaces the one of the same id.
    Status put(const HistoryInterval& interval);
    // Everything booked from the moment on was idle time: those intervals
    // become the idle application's, without a window; one across the moment
    // is split there, its later part taking the id given.
    Status moveToIdle(std::int64_t momentMs, const HistoryNode& idleApp, std::int64_t splitId);
    // The database file holds every booking up to the moment.
    Status setSavedThrough(std::int64_t momentMs);
    // A write of the database that holds the bookings up to the moment is
    // about to put the file in place: should the process end before its
    // completion is recorded, the database file being this one tells that
    // it completed. Every such save is kept until one is confirmed.
    Status addPendingSave(const FileIdentity& file, std::int64_t throughMs);
    // The save that holds the bookings up to the moment completed: the moment
    // is saved through, and the pending saves up to it are gone.
    Status confirmSave(std::int64_t throughMs);
    // At start-up, with no save of an earlier run under way any more: the
    // file holds the bookings through the moment given (the pending save it
    // is, if any), and no pending save can complete now.
    Status settlePendingSaves(std::optional<std::int64_t> heldThroughMs);
    // Removes what lies before the moment; an interval across it keeps its
    // later part. Answers the intervals removed or shortened.
    Result<std::int64_t> pruneBefore(std::int64_t momentMs);

    // A copy of the whole history as it is now, written to a new file at the
    // path with SQLite's online backup: a file of its own (no log beside it,
    // no space left by deleted rows), of kFormatVersion, private (0600) and
    // flushed to the disk. The caller removes it when this fails.
    Status writeSnapshot(const QString& path);

    // --- Reading --------------------------------------------------------------
    // Reads every page: a failure names what is damaged.
    Status quickCheck();
    // A whole file's reach: how many intervals, from when to when, how long in all.
    struct Extent
    {
        std::int64_t intervals = 0;
        std::optional<std::int64_t> firstStartMs;
        std::optional<std::int64_t> lastEndMs;
        std::int64_t totalMs = 0;
    };
    Result<Extent> extent();
    // A mark that changes with every change of the intervals (a new one, a
    // longer one, one moved to idle, a prune).
    Result<QByteArray> changeMark();
    std::optional<std::int64_t> savedThrough();
    struct PendingSave
    {
        FileIdentity file;
        std::int64_t throughMs;
    };
    std::vector<PendingSave> pendingSaves();
    // The one pending save that files of an earlier layout name by the time
    // its write started.
    struct OlderPendingSave
    {
        std::int64_t throughMs;
        std::int64_t startedMs;
        bool operator==(const OlderPendingSave&) const = default;
    };
    std::optional<OlderPendingSave> olderPendingSave();
    std::int64_t largestId();
    // The longest interval there ever was.
    std::int64_t longestMs();
    std::optional<std::int64_t> latestEnd();
    std::optional<std::int64_t> earliestStart();
    // The intervals that overlap [from, to), cut to it, in order of start.
    Result<std::vector<HistoryInterval>> intervals(std::int64_t fromMs, std::int64_t toMs);

    // An interval as stored: its nodes by their row in nodeTable() (0: none).
    struct Row
    {
        std::int64_t id = 0;
        std::int64_t startMs = 0;
        std::int64_t endMs = 0;
        std::int64_t app = 0;
        std::int64_t window = 0;
        bool idle = false;
    };
    // Every node the intervals name, by row. The nodes are few beside the
    // intervals (one per name an application or window ever had).
    Result<std::unordered_map<std::int64_t, HistoryNode>> nodeTable();
    // Hands each interval that overlaps [from, to) to the visitor as it is
    // read, cut to the range, in order of start: nothing is gathered here, so
    // a report over years holds only what it sums.
    Status scan(std::int64_t fromMs, std::int64_t toMs, const std::function<void(const Row&)>& visit);

private:
    HistoryStore(sqlite3* db, QString path);
    static Result<std::unique_ptr<HistoryStore>> connect(const QString& path, Mode mode, bool immutable);
    Status checkTables();
    // The schema and the log, then notes the files this connection has open.
    Status prepareForWriting(std::int64_t version);
    // At each transaction's begin and commit: the files are still the
    // connection's, or they are made so.
    Status checkFiles();
    // A new connection to the path, ready to write.
    Status reconnect();
    void close();
    Status exec(const char* sql);
    Status failure(const QString& what) const;
    sqlite3_stmt* statement(const char* sql);
    Result<std::int64_t> nodeId(const HistoryNode& node);
    std::optional<std::int64_t> integer(const char* sql);
    Status setMeta(const char* key, std::int64_t value, bool onlyForward);

    sqlite3* m_db;
    QString m_path;
    int m_busyTimeoutMs;
    // The file, its log and its shared memory as the connection opened them
    // (nothing for a file opened to read).
    struct OpenFiles
    {
        std::optional<FileIdentity> main;
        std::optional<FileIdentity> log;
        std::optional<FileIdentity> sharedMemory;
    };
    OpenFiles m_files;
    bool m_writing = false;
    std::unordered_map<const char*, sqlite3_stmt*> m_statements;
    // (uuid, name, shown name) -> row of the nodes table
    std::unordered_map<std::string, std::int64_t> m_nodeIds;
};

} // namespace corvale
