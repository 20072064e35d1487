// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history file itself: private to the user, a corrupt or locked file
// refused with a message naming it and never removed, a locked file's batch
// kept and written once the lock is gone, and pruning.

#include "history/HistoryStore.h"
#include "history/HistoryWorker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace corvale;

namespace {

constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

HistoryInterval interval(std::int64_t id, std::int64_t start, std::int64_t end)
{
    HistoryInterval made;
    made.id = id;
    made.startMs = start;
    made.endMs = end;
    made.app = {QByteArray("\x01\x02", 2), QStringLiteral("Editor"), QStringLiteral("Editor")};
    made.window = {QByteArray("\x03", 1), QStringLiteral("Draft"), QStringLiteral("My draft")};
    return made;
}

class HistoryFile : public ::testing::Test
{
protected:
    QString path() const { return dir.filePath(HistoryStore::kFileName); }
    std::unique_ptr<HistoryStore> open()
    {
        auto store = HistoryStore::open(path());
        EXPECT_TRUE(store.ok()) << store.error().toStdString();
        return store ? std::move(*store) : nullptr;
    }
    QTemporaryDir dir;
};

TEST_F(HistoryFile, IsPrivateAndKeepsIntervalsWithTheirNames)
{
    auto store = open();
    ASSERT_TRUE(store->begin().ok());
    ASSERT_TRUE(store->put(interval(1, 1000, 5000)).ok());
    ASSERT_TRUE(store->put(interval(1, 1000, 9000)).ok()) << "the same id is replaced";
    ASSERT_TRUE(store->commit().ok());
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const auto read = HistoryStore::open(path(), HistoryStore::Mode::ReadOnly);
    ASSERT_TRUE(read.ok());
    const auto intervals = *(*read)->intervals(0, kAll);
    ASSERT_EQ(intervals.size(), 1u);
    EXPECT_EQ(intervals[0].endMs, 9000);
    EXPECT_EQ(intervals[0].window.shownName, QStringLiteral("My draft"));
    EXPECT_EQ(intervals[0].app.uuid, QByteArray("\x01\x02", 2));
    // Cut to the range asked for.
    EXPECT_EQ((*(*read)->intervals(2000, 3000))[0].durationMs(), 1000);
}

TEST_F(HistoryFile, ACorruptFileIsRefusedWithItsNameAndKeptAsItWas)
{
    const QByteArray garbage = QByteArray("not a database at all ").repeated(100);
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(garbage);
    }
    for (const auto mode : {HistoryStore::Mode::ReadWrite, HistoryStore::Mode::ReadOnly}) {
        const auto store = HistoryStore::open(path(), mode);
        ASSERT_FALSE(store.ok());
        EXPECT_TRUE(store.error().contains(path())) << store.error().toStdString();
    }
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

// Files that are not ours to write: each refused in both modes with its name
// and the reason in words, and left byte for byte.
TEST_F(HistoryFile, NewerForeignAndDamagedFilesAreRefusedInWordsAndLeftAsTheyAre)
{
    const auto sqlite = [this](const char* sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    const auto bytes = [this] {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    struct Case
    {
        const char* what;
        std::function<void()> make;
        const char* readWrite; // what the refusal says
        const char* readOnly;  // nullptr: reading is fine
    };
    const Case cases[] = {
        {"a newer Corvale's",
         [&] { sqlite("CREATE TABLE intervals(x); CREATE TABLE days(y); PRAGMA user_version = 99;"); },
         "format version 99, which a newer Corvale writes", "format version 99"},
        {"another program's", [&] { sqlite("CREATE TABLE invoices(x); CREATE TABLE customers(y);"); },
         "is not a Corvale history: it holds the tables invoices, customers", "is not a Corvale history"},
        {"with a damaged page",
         [&] {
             {
                 auto store = open();
                 ASSERT_TRUE(store->begin().ok());
                 for (int i = 1; i <= 3000; ++i)
                     ASSERT_TRUE(store->put(interval(i, i * 1000, i * 1000 + 500)).ok());
                 ASSERT_TRUE(store->commit().ok());
             } // closed: the log is folded into the file
             QFile file(path());
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_GT(file.size(), 20 * 4096);
             file.seek(10 * 4096);
             file.write(QByteArray(4096, '\x5a'));
         },
         "is damaged", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(path() + QLatin1String(suffix));
        c.make();
        const QByteArray before = bytes();
        const auto written = HistoryStore::open(path());
        ASSERT_FALSE(written.ok());
        EXPECT_TRUE(written.error().startsWith(path())) << written.error().toStdString();
        EXPECT_TRUE(written.error().contains(QLatin1String(c.readWrite))) << written.error().toStdString();
        const auto read = HistoryStore::open(path(), HistoryStore::Mode::ReadOnly);
        EXPECT_EQ(read.ok(), c.readOnly == nullptr);
        if (c.readOnly)
            EXPECT_TRUE(read.error().contains(QLatin1String(c.readOnly))) << read.error().toStdString();
        EXPECT_EQ(bytes(), before);
    }

    // A file of before the format version is ours, and gets the version.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(path() + QLatin1String(suffix));
    sqlite("CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER) WITHOUT ROWID;");
    auto upgraded = open();
    ASSERT_TRUE(upgraded);
    sqlite3_stmt* version = nullptr;
    upgraded.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &version, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(version), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(version, 0), 1);
    sqlite3_finalize(version);
    sqlite3_close(db);
}

// Someone removes the log or the file while a tracker writes, or puts another
// file in its place, and then the tracker is killed: what it committed before
// and after is all in the file the next start reads.
TEST_F(HistoryFile, AFileOrLogTakenAwayWhileWritingIsNoticedAndNothingCommittedIsLost)
{
    const QString other = dir.filePath(QStringLiteral("other file"));
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the log removed", [&] { QFile::remove(path() + QStringLiteral("-wal")); }},
        {"the shared memory removed", [&] { QFile::remove(path() + QStringLiteral("-shm")); }},
        {"the file removed", [&] { QFile::remove(path()); }},
        {"the file replaced",
         [&] {
             QFile file(other);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("someone else's file");
             file.close();
             ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path()).constData()),
                       0);
         }},
    };
    for (const auto& [what, takeAway] : cases) {
        SCOPED_TRACE(what);
        for (const QString& name : QDir(dir.path()).entryList(QDir::Files))
            QFile::remove(dir.filePath(name));
        const pid_t tracker = ::fork();
        ASSERT_GE(tracker, 0);
        if (tracker == 0) {
            auto store = HistoryStore::open(path());
            for (int batch = 0; batch < 2 && store; ++batch) {
                (*store)->begin();
                for (int i = 1; i <= 10; ++i)
                    (*store)->put(
                        interval(batch * 10 + i, (batch * 10 + i) * 1000, (batch * 10 + i) * 1000 + 500));
                (*store)->commit();
                if (batch == 0)
                    takeAway();
            }
            std::raise(SIGKILL); // no clean-up: as a tracker killed
        }
        int status = 0;
        ASSERT_EQ(::waitpid(tracker, &status, 0), tracker);
        ASSERT_TRUE(WIFSIGNALED(status));
        auto store = HistoryStore::open(path()); // checked whole
        ASSERT_TRUE(store.ok()) << store.error().toStdString();
        EXPECT_EQ((*store)->intervals(0, kAll)->size(), 20u);
        if (std::string(what) == "the file replaced") {
            const QStringList aside =
                QDir(dir.path()).entryList({HistoryStore::kFileName + QStringLiteral(".replaced-*")});
            ASSERT_EQ(aside.size(), 1) << "the other file is kept";
            QFile kept(dir.filePath(aside[0]));
            ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
            EXPECT_EQ(kept.readAll(), "someone else's file");
        }
    }
}

TEST_F(HistoryFile, ALockedFileKeepsTheBatchUntilTheLockIsGoneAndSaysSoOnceEachWay)
{
    open(); // made with its tables
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    std::mutex mutex;
    std::vector<QString> reports;
    {
        auto store = HistoryStore::open(path());
        ASSERT_TRUE(store.ok());
        (*store)->setBusyTimeout(20);
        HistoryWorker worker(
            std::move(*store),
            [&](const QString& failure) {
                std::lock_guard lock(mutex);
                reports.push_back(failure);
            },
            std::chrono::milliseconds(50));
        worker.post([](HistoryStore& s) { return s.put(interval(1, 0, 1000)); });
        worker.post([](HistoryStore& s) { return s.put(interval(2, 1000, 2000)); });
        worker.waitUntilIdle();
        {
            std::lock_guard lock(mutex);
            ASSERT_EQ(reports.size(), 1u);
            EXPECT_TRUE(reports[0].contains(path()) && reports[0].contains(QStringLiteral("locked")))
                << reports[0].toStdString();
        }
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        for (int i = 0; i < 200; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::lock_guard lock(mutex);
            if (reports.size() == 2)
                break;
        }
        worker.waitUntilIdle();
    }
    sqlite3_close(other);
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_TRUE(reports[1].isEmpty()) << "writing works again";
    EXPECT_EQ(open()->intervals(0, kAll)->size(), 2u) << "both batches, in order";
}

TEST_F(HistoryFile, PruneRemovesWhatLiesBeforeAndShortensWhatCrossesIt)
{
    auto store = open();
    ASSERT_TRUE(store->begin().ok());
    for (const auto& i : {interval(1, 0, 1000), interval(2, 1000, 3000), interval(3, 3000, 4000)})
        ASSERT_TRUE(store->put(i).ok());
    ASSERT_TRUE(store->commit().ok());
    EXPECT_EQ(*store->pruneBefore(2000), 2);
    const auto left = *store->intervals(0, kAll);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0].startMs, 2000);
    EXPECT_EQ(left[0].endMs, 3000);
}

TEST_F(HistoryFile, TheSavedThroughMomentNeverGoesBack)
{
    auto store = open();
    ASSERT_TRUE(store->setSavedThrough(5000).ok());
    ASSERT_TRUE(store->setSavedThrough(3000).ok());
    EXPECT_EQ(store->savedThrough(), 5000);
}

} // namespace
