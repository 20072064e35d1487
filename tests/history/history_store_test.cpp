// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history file itself: private to the user, a corrupt or locked file
// refused with a message naming it and never removed, a locked file's batch
// kept and written once the lock is gone, and pruning.

#include "history/HistoryStore.h"
#include "history/HistoryWorker.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>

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
