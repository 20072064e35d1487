// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Background database writes: atomic replacement, failures named and never
// reported as success, and one write at a time.

#include "files/DatabaseWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <latch>
#include <sys/resource.h>

using namespace corvale;

namespace {

PlistValue rootWithApps(int count)
{
    PlistArray apps;
    for (int i = 0; i < count; ++i) {
        PlistDictionary app;
        app.insert("Name", PlistValue(QStringLiteral("Application number %1").arg(i)));
        app.insert("ActiveTime", PlistValue(double(i)));
        apps.push_back(PlistValue(app));
    }
    PlistDictionary root;
    root.insert("Version", PlistValue(QStringLiteral("1.5")));
    root.insert("Apps", PlistValue(apps));
    return PlistValue(root);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Makes every write past the limit fail as on a full disk (EFBIG instead of
// ENOSPC: the same failed write(2) for QSaveFile). Root is not exempt.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

TEST(DatabaseWriterTest, WritesTheSnapshotAsAPropertyList)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.cvd");
    DatabaseWriter writer;
    EXPECT_TRUE(writer.write(path, rootWithApps(3)).get().ok());
    EXPECT_TRUE(writer.waitForPendingWrite().ok());
    Result<PlistValue> read = Plist::readFile(path);
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    EXPECT_EQ(*read, rootWithApps(3));
}

TEST(DatabaseWriterTest, UnwritableFolderFailsWithTheFileAndTheReasonAndTheNextWriteWorks)
{
    QTemporaryDir dir;
    const QString notAFolder = dir.filePath("plain-file");
    {
        QFile file(notAFolder);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString badPath = notAFolder + "/db.cvd";
    DatabaseWriter writer;
    const Status failed = writer.write(badPath, rootWithApps(1)).get();
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(badPath)) << failed.error().toStdString();
    const Status waited = writer.waitForPendingWrite();
    EXPECT_FALSE(waited.ok());
    EXPECT_EQ(waited.error(), failed.error());

    // The failure is reported once; the next occasion writes again.
    const QString goodPath = dir.filePath("db.cvd");
    EXPECT_TRUE(writer.write(goodPath, rootWithApps(1)).get().ok());
    EXPECT_TRUE(writer.waitForPendingWrite().ok());
    EXPECT_TRUE(Plist::readFile(goodPath).ok());
}

TEST(DatabaseWriterTest, FullDiskKeepsTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("db.cvd");
    DatabaseWriter writer;
    ASSERT_TRUE(writer.write(path, rootWithApps(2)).get().ok());
    const QByteArray before = contents(path);
    ASSERT_LT(before.size(), 4096);

    Status failed;
    {
        FileSizeLimit limit(4096);
        failed = writer.write(path, rootWithApps(2000)).get();
    }
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(path)) << failed.error().toStdString();
    EXPECT_FALSE(failed.error().contains("Unknown error")) << "the reason is the system's own";
    EXPECT_EQ(contents(path), before);
    // No half-written temporary file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"db.cvd"});

    EXPECT_FALSE(writer.waitForPendingWrite().ok());
    EXPECT_TRUE(writer.write(path, rootWithApps(2000)).get().ok());
    EXPECT_EQ(*Plist::readFile(path), rootWithApps(2000));
}

TEST(DatabaseWriterTest, WritesRunOneAtATimeAndAQueuedWriteIsSuperseded)
{
    std::latch release(1);
    std::atomic<int> running{0};
    std::atomic<int> overlap{0};
    std::vector<std::pair<QString, std::int64_t>> written; // touched by the worker only
    DatabaseWriter writer([&](const QString& path, const PlistValue& root) {
        if (running.fetch_add(1) > 0)
            ++overlap;
        release.wait();
        written.emplace_back(path, root.toInteger());
        --running;
        return Status::success();
    });

    DatabaseWriter::Outcome first = writer.write("a", PlistValue(1));
    // Give the worker time to take the first job, so the next ones queue behind it.
    while (running.load() == 0)
        std::this_thread::yield();
    DatabaseWriter::Outcome second = writer.write("a", PlistValue(2));
    writer.write("b", PlistValue(3));
    DatabaseWriter::Outcome third = writer.write("a", PlistValue(4));
    release.count_down();

    EXPECT_TRUE(writer.waitForPendingWrite().ok());
    EXPECT_EQ(overlap.load(), 0);
    const std::vector<std::pair<QString, std::int64_t>> expected{{"a", 1}, {"a", 4}, {"b", 3}};
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(first.get().ok());
    EXPECT_TRUE(second.get().ok());
    EXPECT_TRUE(third.get().ok());
}

TEST(DatabaseWriterTest, DestructionWaitsForQueuedWrites)
{
    QTemporaryDir dir;
    {
        DatabaseWriter writer;
        for (int i = 0; i < 5; ++i)
            writer.write(dir.filePath(QString::number(i)), rootWithApps(50));
    }
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(*Plist::readFile(dir.filePath(QString::number(i))), rootWithApps(50)) << i;
}
