// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Reading the database into the store, writing it back, and never writing
// over a file that could not be read.

#include "files/DatabaseSnapshot.h"
#include "plist/PlistXmlWriter.h"
#include "tests/core/DatabaseTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QDateTime kFixtureReset(QDate(2024, 1, 15), QTime(8, 30), Qt::UTC);

QStringList keysOf(const PlistDictionary& dictionary)
{
    QStringList keys;
    for (const auto& entry : dictionary)
        keys.append(entry.first);
    return keys;
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text of the snapshot as written piece by piece.
QByteArray streamed(const DatabaseSnapshot& snapshot)
{
    QByteArray text;
    PlistXmlWriter writer([&text](const char* data, std::size_t size) {
        text.append(data, static_cast<qsizetype>(size));
        return true;
    });
    snapshot.writeXml(writer);
    EXPECT_TRUE(writer.finish());
    return text;
}

TimeStoreApp* appNamed(const TimeTracker& tracker, const QString& name)
{
    for (const auto& app : tracker.fullTimeSet()) {
        if (app->name() == name)
            return app.get();
    }
    return nullptr;
}

} // namespace

TEST(DatabaseLoadTest, FilesOfTheCurrentAndTheFlatLayout)
{
    struct Case
    {
        const char* file;
        QStringList summary;
        bool resetDateFromFile;
    };
    const Case cases[] = {
        // Any "Version" marks the current layout.
        {"current-version-2.cvd", {"Editor=3600.5[Notes=60,Report=1800.25]", "Mail=42[]"}, true},
        // Binary, and no "LastResetDate": the moment of loading stays.
        {"current-no-reset-date.bin.cvd", {"Mail=42[]"}, false},
        // Numbers and numeric strings become applications; other values are skipped.
        {"flat.cvd", {"Editor=120[]", "Frac=1.5[]", "Mail=30[]"}, false},
        // Two frozen windows of one document both stay, beside the live one.
        {"frozen-same-name.cvd",
         {"Editor=500[Report (Frozen 1/2/24)=100,Report (Frozen 1/2/24)=200,Report=50]"},
         true},
    };
    for (const Case& c : cases) {
        DatabaseDocument document;
        document.clock.jumpWallClock(3600);
        const QDateTime loadedAt = document.clock.now();
        const std::optional<PlistDictionary> loaded =
            document.controller->loadDictionaryFromURL(databaseFixture(c.file));
        ASSERT_TRUE(loaded.has_value()) << c.file;
        EXPECT_EQ(document.summary(), c.summary) << c.file;
        EXPECT_EQ(document.tracker->lastResetDate(), c.resetDateFromFile ? kFixtureReset : loadedAt)
            << c.file;
        EXPECT_EQ(document.computeTicks, 1) << c.file;
    }
}

TEST(DatabaseLoadTest, FilesThatLeaveTheStoreAsItWas)
{
    for (const char* file : {"empty-dictionary.cvd", "root-array.cvd", "malformed.cvd", "missing.cvd"}) {
        DatabaseDocument document;
        document.tracker->addWindowWithName("Kept", 5);
        EXPECT_FALSE(document.controller->loadDictionaryFromURL(databaseFixture(file)).has_value()) << file;
        EXPECT_EQ(document.summary(), QStringList{"Kept=5[]"}) << file;
        EXPECT_EQ(document.computeTicks, 0) << file;
        // Files other than the main database are never protected or reported here.
        EXPECT_FALSE(document.controller->mainStoreIsUnreadable()) << file;
        EXPECT_TRUE(document.ui.errors.empty()) << file;
    }
}

TEST(DatabaseLoadTest, FlatFileWithAnAppsArrayStopsThere)
{
    DatabaseDocument document;
    EXPECT_FALSE(document.controller->loadDictionaryFromURL(databaseFixture("flat-apps-array.cvd")));
    EXPECT_EQ(document.summary(), QStringList{"Before=10[]"});
    EXPECT_EQ(document.computeTicks, 0);
}

TEST(DatabaseLoadTest, StoredUuidsRenamesAndFrozenFlagsSurvive)
{
    DatabaseDocument document;
    ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture("odd-uuid.cvd")));
    TimeStoreApp* shortApp = appNamed(*document.tracker, "Short");
    ASSERT_TRUE(shortApp);
    EXPECT_EQ(shortApp->uuid(), QByteArray("\x01\x02\x03"));
    ASSERT_EQ(shortApp->windowCount(), 1u);
    QByteArray twenty(20, '\0');
    for (int i = 0; i < 20; ++i)
        twenty[i] = char(i);
    EXPECT_EQ(shortApp->windows().front()->uuid(), twenty);
    EXPECT_EQ(document.registry->existingUUIDForName("TimeStoreWindowLong"), twenty);

    ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture("renamed.cvd")));
    TimeStoreApp* editor = appNamed(*document.tracker, "Editor");
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->renamedName(), "My Editor");
    EXPECT_EQ(editor->windows().front()->renamedName(), "Quarterly");
    EXPECT_EQ(appNamed(*document.tracker, "Short"), nullptr) << "a load replaces the store";
}

TEST(DatabaseLoadTest, TheRegistryIsWrittenOnceAtTheNextSaveNotAtTheLoad)
{
    DatabaseDocument document;
    const int before = document.registry->fileWriteCount();
    ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture("current-version-2.cvd")));
    EXPECT_EQ(document.registry->fileWriteCount() - before, 0);
    document.controller->saveSettingsToDiskAtURL();
    document.controller->saveSettingsToDiskAtURL();
    EXPECT_EQ(document.registry->fileWriteCount() - before, 1);
    CVUUIDManager reread(document.registry->filePath());
    EXPECT_EQ(reread.existingUUIDForName("TimeStoreWindowReport"), QByteArray(16, 'R'));
    EXPECT_EQ(reread.existingUUIDForName("TimeStoreAppMail"), QByteArray(16, 'M'));
}

TEST(DatabaseLoadTest, SaveWritesTheCurrentLayoutWithoutProjects)
{
    DatabaseDocument document;
    document.projects = PlistArray{PlistValue(PlistDictionary())};
    ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture("renamed.cvd")));
    ASSERT_TRUE(document.save().ok());

    const Result<PlistValue> written = Plist::readFile(document.mainPath());
    ASSERT_TRUE(written.ok());
    const PlistDictionary& root = written->toDictionary();
    EXPECT_EQ(keysOf(root), (QStringList{"Version", "Apps", "LastResetDate"}));
    EXPECT_EQ(root.find("LastResetDate")->toDate(), kFixtureReset);
    const PlistDictionary& entry = root.find("Apps")->toArray().at(0).toDictionary();
    EXPECT_EQ(keysOf(entry), (QStringList{"App", "Windows"}));
    const PlistDictionary& app = entry.find("App")->toDictionary();
    EXPECT_EQ(keysOf(app), (QStringList{"Name", "ActiveTime", "UUID", "Branched", "Renamed Name"}));
    EXPECT_TRUE(app.find("ActiveTime")->isReal());
    EXPECT_TRUE(app.find("UUID")->isData());
    EXPECT_TRUE(app.find("Branched")->isBoolean());
    EXPECT_EQ(app.find("Renamed Name")->toString(), "My Editor");

    // A copy at a chosen place carries the projects; named as the main file, it does not.
    const QString copy = document.dir.filePath("copy.cvd");
    ASSERT_TRUE(document.controller->saveSettingsToDiskAtURL(copy).get().ok());
    EXPECT_EQ(keysOf(Plist::readFile(copy)->toDictionary()),
              (QStringList{"Version", "Apps", "Projects", "LastResetDate"}));
    ASSERT_TRUE(document.controller->saveSettingsToDiskAtURL(document.mainPath()).get().ok());
    EXPECT_FALSE(Plist::readFile(document.mainPath())->toDictionary().contains("Projects"));
}

TEST(DatabaseLoadTest, AFlatFileIsWrittenBackInTheCurrentLayout)
{
    DatabaseDocument document;
    document.installMainDatabase("flat.cvd");
    ASSERT_TRUE(document.controller->loadDictionaryFromURL(document.mainPath()));
    ASSERT_TRUE(document.save().ok());
    DatabaseDocument reopened;
    QFile::copy(document.mainPath(), reopened.mainPath());
    ASSERT_TRUE(reopened.controller->loadDictionaryFromURL(reopened.mainPath()));
    EXPECT_TRUE(DatabaseFile::isCurrentLayout(Plist::readFile(reopened.mainPath())->toDictionary()));
    EXPECT_EQ(reopened.summary(), document.summary());
}

TEST(DatabaseLoadTest, AnUnreadableMainDatabaseIsMovedAsideBeforeTheFirstWrite)
{
    for (const char* file : {"malformed.cvd", "root-array.cvd", "flat-apps-array.cvd"}) {
        DatabaseDocument document;
        document.installMainDatabase(file);
        const QByteArray original = fileContents(document.mainPath());
        EXPECT_FALSE(document.controller->loadDictionaryFromURL(document.mainPath())) << file;
        EXPECT_TRUE(document.controller->mainStoreIsUnreadable()) << file;
        EXPECT_EQ(fileContents(document.mainPath()), original) << "nothing moves before a write";

        document.tracker->addWindowWithName("New", 1);
        ASSERT_TRUE(document.save().ok()) << file;
        const QString aside = document.mainPath() + ".unreadable-2024-03-07T143000";
        EXPECT_EQ(fileContents(aside), original) << file;
        EXPECT_TRUE(Plist::readFile(document.mainPath()).ok()) << file;
        EXPECT_FALSE(document.controller->mainStoreIsUnreadable()) << file;
        // Later saves write over the new file only.
        ASSERT_TRUE(document.save().ok());
        EXPECT_EQ(QDir(document.dir.filePath("data/Corvale")).entryList({"*.unreadable-*"}).size(), 1)
            << file;
    }
}

TEST(DatabaseLoadTest, UnreadableMainDatabaseIsReportedEmptyAndMissingAreNot)
{
    DatabaseDocument unreadable;
    unreadable.installMainDatabase("malformed.cvd");
    unreadable.controller->loadDictionaryFromURL(unreadable.mainPath());
    ASSERT_EQ(unreadable.ui.errors.size(), 1u);
    EXPECT_TRUE(unreadable.ui.errors[0].contains(unreadable.mainPath()));

    DatabaseDocument empty;
    empty.installMainDatabase("empty-dictionary.cvd");
    EXPECT_FALSE(empty.controller->loadDictionaryFromURL(empty.mainPath()));
    EXPECT_FALSE(empty.controller->mainStoreIsUnreadable());
    ASSERT_TRUE(empty.save().ok());
    EXPECT_TRUE(QDir(empty.dir.filePath("data/Corvale")).entryList({"*.unreadable-*"}).isEmpty());

    DatabaseDocument missing;
    EXPECT_FALSE(missing.controller->loadDictionaryFromURL(missing.mainPath()));
    EXPECT_TRUE(missing.ui.errors.empty() && empty.ui.errors.empty());
    EXPECT_FALSE(missing.controller->mainStoreIsUnreadable());
}

TEST(DatabaseLoadTest, AFailedSaveKeepsTheStoreAndTheNextOccasionWritesAgain)
{
    DatabaseDocument document;
    const QString blocker = document.dir.filePath("not-a-folder");
    QFile(blocker).open(QIODevice::WriteOnly);
    document.controller->overrideMainStoreURL(blocker + "/Primary Database.cvd");
    document.tracker->addWindowWithName("Editor", 10);

    const Status failed = document.save();
    ASSERT_FALSE(failed.ok());
    EXPECT_TRUE(failed.error().contains(blocker)) << failed.error().toStdString();
    EXPECT_FALSE(document.controller->waitForPendingWrite().ok());
    EXPECT_EQ(document.summary(), QStringList{"Editor=10[]"});

    QFile::remove(blocker);
    QDir().mkpath(blocker);
    EXPECT_TRUE(document.save().ok());
    EXPECT_TRUE(document.controller->waitForPendingWrite().ok());
}

TEST(DatabaseLoadTest, TheSnapshotWritesEveryNodeAsTheNodeItselfWould)
{
    DatabaseDocument document;
    ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture("renamed.cvd")));
    ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture("frozen-same-name.cvd")));
    TimeStoreApp* app = document.tracker->addWindowWithName("Without UUID", 2);
    app->setUuid(QByteArray());
    std::vector<const TimeStoreNode*> nodes;
    for (const auto& each : document.tracker->fullTimeSet()) {
        nodes.push_back(each.get());
        for (const auto& window : each->windows())
            nodes.push_back(window.get());
    }
    ASSERT_EQ(nodes.size(), 5u);
    for (const TimeStoreNode* node : nodes)
        EXPECT_EQ(DatabaseSnapshot::Node::of(*node).dictionary(), node->dictionaryRepresentation())
            << node->name().toStdString();
}

TEST(DatabaseLoadTest, ASearchShownDuringALoadShowsTheLoadedTimers)
{
    for (const char* file : {"current-version-2.cvd", "flat.cvd"}) {
        DatabaseDocument document;
        document.tracker->addWindowWithName("Mailbox", 5);
        document.tracker->setSearchString("Mail");
        ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture(file))) << file;
        const TimeStoreNodeList shown = document.tracker->timeSet();
        ASSERT_EQ(shown.size(), 1u) << file;
        EXPECT_EQ(shown.front()->name(), "Mail") << file;
    }
}

TEST(DatabaseLoadTest, TheSavedFileIsTheWholeTreeWrittenAtOnceByteForByte)
{
    // Written application by application, the file must be the one the whole
    // root dictionary gives: display names, foreign UUID lengths, no UUID,
    // frozen twins, no windows, projects or none, and more than one piece.
    struct Case
    {
        const char* fixture; // nullptr: an empty store
        bool manyWindows;
    };
    const Case cases[] = {
        {nullptr, false}, {"renamed.cvd", false}, {"odd-uuid.cvd", false}, {"frozen-same-name.cvd", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture ? c.fixture : "empty store");
        DatabaseDocument document;
        if (c.fixture)
            ASSERT_TRUE(document.controller->loadDictionaryFromURL(databaseFixture(c.fixture)));
        if (c.manyWindows) {
            TimeStoreApp* app = document.tracker->addWindowWithName("Without UUID", 2);
            app->setUuid(QByteArray());
            for (int i = 0; i < 2000; ++i)
                app->windowStoreForName(QStringLiteral("Document <%1> & notes").arg(i), std::nullopt);
        }
        for (const std::optional<PlistArray>& projects :
             {std::optional<PlistArray>(),
              std::optional<PlistArray>(PlistArray{PlistValue(PlistDictionary())})}) {
            const DatabaseSnapshot snapshot = DatabaseSnapshot::take(*document.tracker, projects);
            EXPECT_EQ(streamed(snapshot), Plist::toXml(PlistValue(snapshot.rootDictionary())));
        }
        ASSERT_TRUE(document.save().ok());
        EXPECT_EQ(fileBytes(document.mainPath()),
                  Plist::toXml(
                      PlistValue(DatabaseSnapshot::take(*document.tracker, std::nullopt).rootDictionary())));
    }
}
