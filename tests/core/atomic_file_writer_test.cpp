// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The one write path of every file: all or nothing, through links, keeping
// the file's mode, and a failure named with the file and the system's reason.

#include "base/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace corvale;

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

unsigned modeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

QStringList entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

} // namespace

TEST(AtomicFileWriterTest, ReplacesThroughLinksKeepingTheModeAndNamesTheIdentityFirst)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    const QString link = dir.filePath("link");
    ASSERT_TRUE(AtomicFileWriter::writeFile(target, "old", 0600).ok());
    EXPECT_EQ(modeOf(target), 0600u);
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));

    AtomicFileWriter file(link);
    EXPECT_EQ(file.targetPath(), target);
    ASSERT_TRUE(file.open().ok());
    ASSERT_TRUE(file.write("new content"));
    const Result<FileIdentity> identity = file.flush();
    ASSERT_TRUE(identity.ok());
    EXPECT_EQ(contents(target), "old") << "nothing is replaced before the commit";
    ASSERT_TRUE(file.commit().ok());
    EXPECT_EQ(contents(target), "new content");
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays a link";
    EXPECT_EQ(modeOf(target), 0640u);
    EXPECT_EQ(FileIdentity::ofPath(target), *identity);
    EXPECT_EQ(entries(dir), (QStringList{"link", "target"}));
}

TEST(AtomicFileWriterTest, AFailedWriteLeavesTheOldFileAndNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("file");
    ASSERT_TRUE(AtomicFileWriter::writeFile(path, "old").ok());

    // Every write past the limit fails as on a full disk (EFBIG instead of ENOSPC).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limited = old;
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    const Status failed = AtomicFileWriter::writeFile(path, QByteArray(100000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().startsWith("cannot write " + path + ": ")) << failed.error().toStdString();
    EXPECT_FALSE(failed.error().contains("Unknown error")) << "the reason is the system's own";
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(dir), QStringList{"file"});

    // A write not committed is no write either.
    {
        AtomicFileWriter abandoned(path);
        ASSERT_TRUE(abandoned.open().ok());
        ASSERT_TRUE(abandoned.write("half"));
    }
    EXPECT_EQ(contents(path), "old");
    EXPECT_EQ(entries(dir), QStringList{"file"});
}

TEST(AtomicFileWriterTest, WhatCannotBeReplacedIsRefusedAtOnce)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const Status folder = AtomicFileWriter::writeFile(dir.filePath("folder"), "x");
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error().contains("Is a directory")) << folder.error().toStdString();
    const Status missing = AtomicFileWriter::writeFile(dir.filePath("no such folder/file"), "x");
    EXPECT_TRUE(missing.error().contains("No such file or directory")) << missing.error().toStdString();
    if (::geteuid() != 0) { // root may write anything
        const QString readOnly = dir.filePath("read-only");
        ASSERT_TRUE(AtomicFileWriter::writeFile(readOnly, "kept", 0400).ok());
        EXPECT_FALSE(AtomicFileWriter::writeFile(readOnly, "x").ok());
        EXPECT_EQ(contents(readOnly), "kept");
    }
}
