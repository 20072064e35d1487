// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// What another process writes to the settings file reaches this process's
// change handlers when the file is read again; what this process had not
// written yet survives the read.

#include "plist/UserDefaults.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

// Written as another program writes it: bytes on disk, not through this
// process's QSettings (which shares one cache per file within a process).
void writeBehindOurBack(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
    file.close();
    // A write within the same second must still look changed.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(5), QFileDevice::FileModificationTime);
}

} // namespace

TEST(SettingsReloadTest, ChangesOnDiskReachTheHandlers)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvale.conf");
    UserDefaults defaults(path);
    defaults.setInteger("minutesUntilIdle", 15);
    defaults.setBool("includeIdleInSumofTimes", true);
    ASSERT_TRUE(defaults.synchronize());
    QStringList heard;
    defaults.addChangeHandler([&](const QString& key) { heard << key; });

    EXPECT_TRUE(defaults.reloadFromDisk().isEmpty()); // nothing changed
    EXPECT_TRUE(heard.isEmpty());

    writeBehindOurBack(path, "[General]\nminutesUntilIdle=integer:20\nsaveTimerPeriodically=bool:true\n");
    QStringList changed = defaults.reloadFromDisk();
    changed.sort();
    EXPECT_EQ(changed, (QStringList{"includeIdleInSumofTimes", "minutesUntilIdle", "saveTimerPeriodically"}));
    heard.sort();
    EXPECT_EQ(heard, changed);
    EXPECT_EQ(defaults.integerForKey("minutesUntilIdle"), 20);
    EXPECT_TRUE(defaults.boolForKey("saveTimerPeriodically"));
    EXPECT_FALSE(defaults.isStored("includeIdleInSumofTimes"));
}

TEST(SettingsReloadTest, ChangesNotYetWrittenHereSurvive)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Corvale.conf");
    UserDefaults defaults(path);
    defaults.setInteger("minutesUntilIdle", 15);
    ASSERT_TRUE(defaults.synchronize());
    defaults.setBool("includeSecondsWhenCopyingTime", true); // pending
    writeBehindOurBack(path, "[General]\nminutesUntilIdle=integer:30\n");
    EXPECT_EQ(defaults.reloadFromDisk(), QStringList{"minutesUntilIdle"});
    EXPECT_TRUE(defaults.boolForKey("includeSecondsWhenCopyingTime"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray onDisk = file.readAll();
    EXPECT_TRUE(onDisk.contains("includeSecondsWhenCopyingTime=bool:true")) << onDisk.constData();
    EXPECT_TRUE(onDisk.contains("minutesUntilIdle=integer:30")) << onDisk.constData();
}

TEST(SettingsReloadTest, AStoreInMemoryHasNothingToRead)
{
    UserDefaults defaults;
    defaults.setInteger("minutesUntilIdle", 3);
    EXPECT_TRUE(defaults.reloadFromDisk().isEmpty());
}
