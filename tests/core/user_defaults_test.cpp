// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/AppPaths.h"
#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/SettingsValueCodec.h"
#include "plist/UserDefaults.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimeZone>
#include <ctime>
#include <gtest/gtest.h>
#include <vector>

using namespace corvale;

namespace {

class UserDefaultsTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString path() const { return dir.filePath(QStringLiteral("config/Corvale/Corvale.conf")); }

    static void writeFile(const QString& filePath, const QByteArray& contents)
    {
        QFile file(filePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
};

PlistDictionary sampleRuleset()
{
    PlistDictionary safari;
    safari.insert(QStringLiteral("Block"), PlistValue(false));
    safari.insert(QStringLiteral("Rename"), PlistValue(QStringLiteral("Web \"browser\"\nline two")));
    safari.insert(QStringLiteral("EnableRename"), PlistValue(true));
    safari.insert(QStringLiteral("Categories"), PlistValue(QStringLiteral("Work, Ré")));
    PlistDictionary editor;
    editor.insert(QStringLiteral("Active"), PlistValue(false));
    PlistDictionary rules;
    // Deliberately not in sorted order: the order must survive.
    rules.insert(QStringLiteral("Zed"), PlistValue(editor));
    rules.insert(QStringLiteral("Safari"), PlistValue(safari));
    rules.insert(QString(), PlistValue(PlistDictionary()));
    return rules;
}

} // namespace

TEST_F(UserDefaultsTest, FirstLaunchReadsRegisteredDefaultsWithoutWritingThem)
{
    {
        UserDefaults defaults(path());
        DefaultSettings::registerDefaultSettings(defaults, QStringLiteral("/data/Corvale"));
        using namespace SettingsKeys;
        EXPECT_EQ(defaults.objectForKey(minutesUntilIdle), PlistValue(15));
        EXPECT_TRUE(defaults.boolForKey(enableIdleDetection));
        EXPECT_FALSE(defaults.boolForKey(includeIdleInSumofTimes));
        EXPECT_TRUE(defaults.boolForKey(includeSelfInSumofTimes));
        EXPECT_FALSE(defaults.boolForKey(saveTimerPeriodically));
        EXPECT_EQ(defaults.integerForKey(periodicFormatType), 2);
        EXPECT_EQ(defaults.integerForKey(periodicDaysOfWeek), 16);
        EXPECT_EQ(defaults.stringForKey(periodicSaveDirectory), QStringLiteral("/data/Corvale"));
        EXPECT_EQ(defaults.integerForKey(kCVPrefAppType), 1);
        EXPECT_TRUE(defaults.boolForKey(kCVPrefShowMenuItem));
        EXPECT_FALSE(defaults.boolForKey(followWindowRenames));
        EXPECT_EQ(defaults.objectForKey(startTimerAtLaunch), PlistValue(false));
        EXPECT_TRUE(defaults.objectForKey(periodicSaveTime).isDate());
        EXPECT_EQ(defaults.objectForKey(privateTitlePatterns),
                  PlistValue(PlistArray{PlistValue(QStringLiteral("Private Browsing")),
                                        PlistValue(QStringLiteral("Incognito")),
                                        PlistValue(QStringLiteral("InPrivate"))}));
        EXPECT_EQ(defaults.registeredDefaults().size(), 14u);

        // Keys without a default read as absent.
        for (const QString& key :
             {startCorvaleOnNextLaunch, kCVWasTimerRunning, includeSecondsWhenCopyingTime, mainStorePath,
              topLevelExpandedUUIDs, ruleset}) {
            EXPECT_TRUE(defaults.objectForKey(key).isNone()) << key.toStdString();
            EXPECT_FALSE(defaults.boolForKey(key));
            EXPECT_EQ(defaults.integerForKey(key), 0);
            EXPECT_FALSE(defaults.isStored(key));
        }
        EXPECT_FALSE(defaults.isStored(minutesUntilIdle));
        EXPECT_TRUE(defaults.synchronize());
    }
    UserDefaults reread(path());
    EXPECT_FALSE(reread.isStored(SettingsKeys::minutesUntilIdle));
    EXPECT_TRUE(reread.objectForKey(SettingsKeys::minutesUntilIdle).isNone());
}

TEST_F(UserDefaultsTest, ClassInitialisationCreatesTheExportFolderItPointsAt)
{
    const QString dataHome = dir.filePath(QStringLiteral("fresh home/data"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
    UserDefaults defaults;
    DefaultSettings::initializeControllerClass(defaults);
    const QString folder = defaults.stringForKey(SettingsKeys::periodicSaveDirectory);
    EXPECT_EQ(folder, dataHome + QStringLiteral("/Corvale"));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(defaults.storedKeys().isEmpty());
    qunsetenv("XDG_DATA_HOME");
}

TEST_F(UserDefaultsTest, DefaultSaveTimeIsSevenInTheEveningLocalTime)
{
    const PlistValue stored(DefaultSettings::defaultPeriodicSaveTime());
    const QDateTime local = stored.toDate().toLocalTime();
    EXPECT_EQ(local.date(), QDate(2001, 1, 1));
    EXPECT_EQ(local.time(), QTime(19, 0));
    // No local mean time: in Berlin 19:00 is 18:00 UTC, as every reader sees it.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    EXPECT_EQ(PlistValue(DefaultSettings::defaultPeriodicSaveTime()).toDate().toUTC().time(), QTime(18, 0));
    qunsetenv("TZ");
    tzset();
}

TEST_F(UserDefaultsTest, EveryTypeComesBackFromTheFileWithItsType)
{
    const QDateTime when(QDate(2026, 3, 27), QTime(18, 30, 15, 250), QTimeZone::utc());
    const PlistArray uuids = {PlistValue(QByteArray::fromHex("00112233445566778899aabbccddeeff")),
                              PlistValue(QByteArray("\x01\x02\x03", 3)), PlistValue(QByteArray())};
    const std::vector<std::pair<QString, PlistValue>> values = {
        {QStringLiteral("aBool"), PlistValue(true)},
        {QStringLiteral("anInteger"), PlistValue(std::int64_t{-9007199254740993})},
        {QStringLiteral("numericString"), PlistValue(QStringLiteral("15"))},
        {QStringLiteral("taggedLookingString"), PlistValue(QStringLiteral("integer:3"))},
        {QStringLiteral("emptyString"), PlistValue(QString())},
        {QStringLiteral("aReal"), PlistValue(0.1 + 0.2)},
        {QStringLiteral("aDate"), PlistValue(when)},
        {QStringLiteral("someData"), PlistValue(QByteArray("\0\xff", 2))},
        {SettingsKeys::topLevelExpandedUUIDs, PlistValue(uuids)},
        {SettingsKeys::ruleset, PlistValue(sampleRuleset())},
        {QStringLiteral("Key with spaces/and slash"), PlistValue(1)},
    };
    {
        UserDefaults defaults(path());
        for (const auto& [key, value] : values)
            defaults.setObject(key, value);
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults reread(path());
    for (const auto& [key, value] : values) {
        const PlistValue back = reread.objectForKey(key);
        EXPECT_EQ(back.type(), value.type()) << key.toStdString();
        EXPECT_EQ(back, value) << key.toStdString();
    }
    const PlistValue ruleset = reread.objectForKey(SettingsKeys::ruleset);
    const PlistDictionary& rules = ruleset.toDictionary();
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_EQ(rules.entries()[0].first, QStringLiteral("Zed"));
    EXPECT_EQ(rules.entries()[1].first, QStringLiteral("Safari"));
    EXPECT_EQ(reread.objectForKey(QStringLiteral("aDate")).toDate().time().msec(), 250);
}

TEST_F(UserDefaultsTest, StoredValueHidesTheDefaultUntilRemoved)
{
    UserDefaults defaults(path());
    DefaultSettings::registerDefaultSettings(defaults, QStringLiteral("/x"));
    defaults.setInteger(SettingsKeys::minutesUntilIdle, 5);
    EXPECT_TRUE(defaults.isStored(SettingsKeys::minutesUntilIdle));
    EXPECT_EQ(defaults.integerForKey(SettingsKeys::minutesUntilIdle), 5);
    defaults.removeObject(SettingsKeys::minutesUntilIdle);
    EXPECT_FALSE(defaults.isStored(SettingsKeys::minutesUntilIdle));
    EXPECT_EQ(defaults.integerForKey(SettingsKeys::minutesUntilIdle), 15);
    // A stored false is not the default true.
    defaults.setBool(kCVPrefShowMenuItem, false);
    EXPECT_FALSE(defaults.boolForKey(kCVPrefShowMenuItem));
}

TEST_F(UserDefaultsTest, ChangeHandlersHearEveryRealChange)
{
    UserDefaults defaults; // in memory
    std::vector<QString> heard;
    const int token = defaults.addChangeHandler([&](const QString& key) { heard.push_back(key); });
    int laterCalls = 0;
    // A handler may register another while it runs.
    defaults.addChangeHandler([&](const QString&) {
        if (laterCalls == 0)
            defaults.addChangeHandler([&](const QString&) { ++laterCalls; });
        ++laterCalls;
    });

    defaults.setBool(kCVWasTimerRunning, true);
    defaults.setBool(kCVWasTimerRunning, true); // same value: no change
    defaults.setInteger(SettingsKeys::minutesUntilIdle, 3);
    defaults.removeObject(SettingsKeys::minutesUntilIdle);
    defaults.removeObject(SettingsKeys::minutesUntilIdle); // nothing to remove
    defaults.setObject(SettingsKeys::ruleset, PlistValue(sampleRuleset()));
    EXPECT_EQ(heard, (std::vector<QString>{kCVWasTimerRunning, SettingsKeys::minutesUntilIdle,
                                           SettingsKeys::minutesUntilIdle, SettingsKeys::ruleset}));
    EXPECT_GT(laterCalls, 4);

    defaults.removeChangeHandler(token);
    defaults.setBool(kCVWasTimerRunning, false);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(UserDefaultsTest, FailedWriteIsReportedAndTheNextOneCatchesUp)
{
    // A regular file where the settings folder should be makes the write fail.
    const QString blocker = dir.filePath(QStringLiteral("blocked"));
    writeFile(blocker, "not a folder");
    const QString filePath = blocker + QStringLiteral("/Corvale.conf");
    UserDefaults defaults(filePath);
    defaults.setInteger(SettingsKeys::minutesUntilIdle, 7);
    EXPECT_FALSE(defaults.synchronize());
    EXPECT_EQ(defaults.integerForKey(SettingsKeys::minutesUntilIdle), 7); // kept in memory

    ASSERT_TRUE(QFile::remove(blocker));
    defaults.setBool(kCVWasTimerRunning, true);
    EXPECT_TRUE(defaults.synchronize());
    UserDefaults reread(filePath);
    EXPECT_EQ(reread.integerForKey(SettingsKeys::minutesUntilIdle), 7);
    EXPECT_TRUE(reread.boolForKey(kCVWasTimerRunning));
}

TEST_F(UserDefaultsTest, HandEditedAndMalformedValues)
{
    QDir().mkpath(QFileInfo(path()).path());
    writeFile(path(), "[General]\n"
                      "minutesUntilIdle=20\n"
                      "enableIdleDetection=no\n"
                      "includeSelfInSumofTimes=yes\n"
                      "periodicFormatType=integer:zero\n"
                      "Ruleset=plist:<not a plist\n"
                      "periodicSaveDirectory=string:~/exports\n");
    UserDefaults defaults(path());
    DefaultSettings::registerDefaultSettings(defaults, QStringLiteral("/x"));
    EXPECT_EQ(defaults.integerForKey(SettingsKeys::minutesUntilIdle), 20);
    EXPECT_FALSE(defaults.boolForKey(SettingsKeys::enableIdleDetection));
    EXPECT_TRUE(defaults.boolForKey(SettingsKeys::includeSelfInSumofTimes));
    // Unreadable values read as if nothing were stored.
    EXPECT_EQ(defaults.integerForKey(SettingsKeys::periodicFormatType), 2);
    EXPECT_TRUE(defaults.objectForKey(SettingsKeys::ruleset).isNone());
    EXPECT_EQ(defaults.stringForKey(SettingsKeys::periodicSaveDirectory), QStringLiteral("~/exports"));
}

TEST_F(UserDefaultsTest, TheStandardFileFollowsTheConfigHome)
{
    const QString configHome = dir.filePath(QStringLiteral("xdg"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome));
    UserDefaults standard(UserDefaults::standardSettingsPath());
    standard.setBool(kCVWasTimerRunning, true);
    ASSERT_TRUE(standard.synchronize());
    EXPECT_TRUE(QFile::exists(configHome + QStringLiteral("/Corvale/Corvale.conf")));
}

// The settings file stays the INI file QSettings reads and writes: the same
// bytes for the same values, and every value QSettings wrote reads back.
TEST_F(UserDefaultsTest, TheFileIsTheOneQSettingsWritesAndReads)
{
    const std::vector<std::pair<QString, QString>> values = {
        {QStringLiteral("plain"), QStringLiteral("string:plain")},
        {QStringLiteral("spaces"), QStringLiteral(" lead and trail ")},
        {QStringLiteral("separators"), QStringLiteral("a;b,c=d")},
        {QStringLiteral("escapes"), QStringLiteral("q\"uote back\\slash tab\there nl\nx cr\ry")},
        {QStringLiteral("controls"), QString::fromUtf8("ctl\x01"
                                                       "1a\x02"
                                                       "f\x1f"
                                                       "0\x7f")},
        {QStringLiteral("nul"), QStringLiteral("a") + QChar(0) + QStringLiteral("1")},
        {QStringLiteral("at"), QStringLiteral("@at")},
        {QStringLiteral("wrapped"), QStringLiteral("@String(x)")},
        {QStringLiteral("unicode"), QString::fromUtf8("Ré € 𝄞")},
        {QStringLiteral("empty"), QString()},
        {QString::fromUtf8("key with spaces ü €;"), QStringLiteral("1")},
        {QStringLiteral("Zsection/key"), QStringLiteral("in a section")},
        {QStringLiteral("General/key"), QStringLiteral("in a section named General")},
        {QStringLiteral("Ruleset"), QStringLiteral("plist:<?xml version=\"1.0\"?>\n<plist/>\n")},
    };
    const QString ours = dir.filePath(QStringLiteral("ours.conf"));
    const QString theirs = dir.filePath(QStringLiteral("theirs.conf"));
    {
        UserDefaults defaults(ours);
        QSettings settings(theirs, QSettings::IniFormat);
        for (const auto& [key, text] : values) {
            defaults.setObject(key, PlistValue(text));
            settings.setValue(key, SettingsValueCodec::encode(PlistValue(text)));
        }
        ASSERT_TRUE(defaults.synchronize());
    }
    QFile ourFile(ours);
    QFile theirFile(theirs);
    ASSERT_TRUE(ourFile.open(QIODevice::ReadOnly) && theirFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(ourFile.readAll().toStdString(), theirFile.readAll().toStdString());

    UserDefaults reread(theirs);
    for (const auto& [key, text] : values)
        EXPECT_EQ(reread.stringForKey(key), text) << key.toStdString();
}

// Rules whose names differ only in characters XML cannot hold stay two rules,
// and keep those characters; rules without any are written as before.
TEST_F(UserDefaultsTest, NamesXmlCannotHoldSurviveTheFileAndNeverCollapse)
{
    PlistDictionary block;
    block.insert(QStringLiteral("Block"), PlistValue(true));
    PlistDictionary rename;
    rename.insert(QStringLiteral("Rename"), PlistValue(QStringLiteral("a\\u0001 b") + QChar(0xFFFE)));
    PlistDictionary rules;
    rules.insert(QStringLiteral("Term") + QChar(1), PlistValue(block));
    rules.insert(QStringLiteral("Term") + QChar(2), PlistValue(rename));
    rules.insert(QStringLiteral("Term") + QChar(0xD800), PlistValue(block));
    rules.insert(QStringLiteral("Plain\\name"), PlistValue(rename));
    {
        UserDefaults defaults(path());
        defaults.setObject(SettingsKeys::ruleset, PlistValue(rules));
        defaults.setObject(QStringLiteral("plainRules"), PlistValue(block));
        ASSERT_TRUE(defaults.synchronize());
    }
    UserDefaults reread(path());
    EXPECT_EQ(reread.objectForKey(SettingsKeys::ruleset), PlistValue(rules));
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("plainRules=\"plist:<?xml")) << text.constData();
    EXPECT_TRUE(text.contains("Ruleset=\"escaped-plist:<?xml")) << text.constData();

    // A file written before, with character references, reads as it did.
    writeFile(path(), "[General]\nRuleset=\"plist:<plist><dict><key>Term&#1;</key><true/>"
                      "<key>Term&#2;</key><false/></dict></plist>\"\n");
    UserDefaults older(path());
    const PlistValue olderRules = older.objectForKey(SettingsKeys::ruleset);
    ASSERT_TRUE(olderRules.isDictionary());
    EXPECT_EQ(olderRules.toDictionary().size(), 2u);
}
