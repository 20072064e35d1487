// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The database layout and its reader, against files written by plistlib
// (scripts/make-database-fixtures.py).

#include "Classes/DatabaseNodeRecord.h"
#include "files/DatabaseFile.h"
#include "files/DatabaseFileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(CORVALE_TEST_DATA "/database/") + QString::fromUtf8(name);
}

QStringList keysOf(const PlistDictionary& dictionary)
{
    QStringList keys;
    for (const auto& entry : dictionary)
        keys.append(entry.first);
    return keys;
}

void touch(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

} // namespace

TEST(DatabaseFileTest, ComposeWritesProjectsOnlyWhenGiven)
{
    const QDateTime reset(QDate(2024, 5, 6), QTime(7, 8, 9), Qt::UTC);
    const PlistDictionary main = DatabaseFile::compose({}, reset, std::nullopt);
    EXPECT_EQ(keysOf(main), (QStringList{"Version", "Apps", "LastResetDate"}));
    EXPECT_EQ(main.find("Version")->toString(), "1.5");
    EXPECT_TRUE(main.find("Apps")->isArray());
    EXPECT_EQ(main.find("LastResetDate")->toDate(), reset);

    const PlistDictionary copy = DatabaseFile::compose({}, reset, PlistArray{});
    EXPECT_EQ(keysOf(copy), (QStringList{"Version", "Apps", "Projects", "LastResetDate"}));
    EXPECT_TRUE(copy.find("Projects")->isArray());
}

TEST(DatabaseFileTest, ReadOutcomes)
{
    struct Case
    {
        const char* file;
        DatabaseReadOutcome outcome;
    };
    const Case cases[] = {
        {"current-version-2.cvd", DatabaseReadOutcome::Loaded},
        {"current-no-reset-date.bin.cvd", DatabaseReadOutcome::Loaded},
        {"flat.cvd", DatabaseReadOutcome::Loaded},
        {"empty-dictionary.cvd", DatabaseReadOutcome::Empty},
        {"root-array.cvd", DatabaseReadOutcome::Unreadable},
        {"malformed.cvd", DatabaseReadOutcome::Unreadable},
        {"no-such-file.cvd", DatabaseReadOutcome::Missing},
    };
    for (const Case& c : cases) {
        const DatabaseReadResult result = DatabaseFile::read(fixture(c.file));
        EXPECT_EQ(result.outcome, c.outcome) << c.file;
        EXPECT_EQ(result.error.isEmpty(), c.outcome != DatabaseReadOutcome::Unreadable) << c.file;
    }
    // A folder where the file should be cannot be read as one.
    QTemporaryDir dir;
    EXPECT_EQ(DatabaseFile::read(dir.path()).outcome, DatabaseReadOutcome::Unreadable);
}

TEST(DatabaseFileTest, OnlyThePresenceOfVersionMarksTheCurrentLayout)
{
    EXPECT_TRUE(DatabaseFile::isCurrentLayout(DatabaseFile::read(fixture("current-version-2.cvd")).root));
    EXPECT_FALSE(DatabaseFile::isCurrentLayout(DatabaseFile::read(fixture("flat.cvd")).root));
}

TEST(DatabaseFileTest, FlatLayoutTakesNumbersAndNumericStringsAndSkipsTheRest)
{
    const FlatLayout flat = DatabaseFile::readFlatLayout(DatabaseFile::read(fixture("flat.cvd")).root);
    ASSERT_EQ(flat.entries.size(), 3u);
    EXPECT_EQ(flat.entries[0].name, "Editor");
    EXPECT_EQ(flat.entries[0].seconds, 120);
    EXPECT_EQ(flat.entries[1].name, "Mail");
    EXPECT_EQ(flat.entries[1].seconds, 30);
    EXPECT_EQ(flat.entries[2].name, "Frac");
    EXPECT_EQ(flat.entries[2].seconds, 1.5);
    EXPECT_EQ(flat.skippedKeys, (QStringList{"Broken", "Flag"}));
    EXPECT_FALSE(flat.stoppedAtAppsArray);

    const FlatLayout stopped =
        DatabaseFile::readFlatLayout(DatabaseFile::read(fixture("flat-apps-array.cvd")).root);
    EXPECT_TRUE(stopped.stoppedAtAppsArray);
    ASSERT_EQ(stopped.entries.size(), 1u);
    EXPECT_EQ(stopped.entries[0].name, "Before");
}

TEST(DatabaseFileTest, FlatLayoutSeconds)
{
    struct Case
    {
        PlistValue value;
        std::optional<double> seconds;
    };
    const Case cases[] = {
        {PlistValue(7), 7.0},
        {PlistValue(-3.5), -3.5}, // the node makes it 0
        {PlistValue(QStringLiteral(" 12.25 ")), 12.25},
        {PlistValue(QStringLiteral("12 apples")), std::nullopt},
        {PlistValue(QStringLiteral("")), std::nullopt},
        {PlistValue(QStringLiteral("nan")), std::nullopt},
        {PlistValue(QStringLiteral("inf")), std::nullopt},
        {PlistValue(true), std::nullopt},
        {PlistValue(QByteArray("12")), std::nullopt},
        {PlistValue(PlistArray{}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DatabaseNodeRecord::readSeconds(c.value), c.seconds) << Plist::toXml(c.value).toStdString();
}

TEST(DatabaseFileNamesTest, ImportBackupsNeverReplaceAnEarlierOne)
{
    QTemporaryDir dir;
    const QString main = dir.filePath("Primary Database.cvd");
    const QString first = DatabaseFileNames::nextImportBackupPath(main);
    EXPECT_EQ(first, dir.filePath("Primary Database - Import Backup.cvd"));
    touch(first);
    const QString second = DatabaseFileNames::nextImportBackupPath(main);
    EXPECT_EQ(second, dir.filePath("Primary Database - Import Backup 2.cvd"));
    touch(second);
    EXPECT_EQ(DatabaseFileNames::nextImportBackupPath(main),
              dir.filePath("Primary Database - Import Backup 3.cvd"));

    // A dangling link is taken too: writing through it would land somewhere else.
    ASSERT_TRUE(
        QFile::link(dir.filePath("elsewhere"), dir.filePath("Primary Database - Import Backup 3.cvd")));
    EXPECT_EQ(DatabaseFileNames::nextImportBackupPath(main),
              dir.filePath("Primary Database - Import Backup 4.cvd"));

    EXPECT_EQ(DatabaseFileNames::nextImportBackupPath(dir.filePath("times")),
              dir.filePath("times - Import Backup"));
}

TEST(DatabaseFileNamesTest, UnreadableFileNameIsDatedAndFree)
{
    QTemporaryDir dir;
    const QString main = dir.filePath("Primary Database.cvd");
    const QDateTime when(QDate(2026, 12, 18), QTime(15, 9, 20));
    const QString aside = DatabaseFileNames::unreadableAsidePath(main, when);
    EXPECT_EQ(aside, main + ".unreadable-2026-12-18T150920");
    touch(aside);
    EXPECT_EQ(DatabaseFileNames::unreadableAsidePath(main, when), aside + "-2");
}
