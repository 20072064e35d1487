// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Opening a database file imports it into the one store: after a question,
// with a backup of the current timers under a name no earlier backup has.

#include "files/CVDocumentController.h"
#include "tests/core/DatabaseTestSupport.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;
using ImportResult = CVDocumentController::ImportResult;

namespace {

class ImportTest : public ::testing::Test
{
protected:
    ImportResult open(const QString& path, bool replace)
    {
        document.ui.confirmationAnswers = {replace};
        std::optional<ImportResult> result;
        documents.openDocumentWithContentsOfURL(path, true, [&](ImportResult r) { result = r; });
        EXPECT_TRUE(result.has_value()) << "the completion is always called";
        return result.value_or(ImportResult::Cancelled);
    }
    QString backup(const QString& suffix = QString())
    {
        return document.dir.filePath("data/Corvale/Primary Database - Import Backup" + suffix + ".cvd");
    }
    QStringList summaryOf(const QString& path)
    {
        DatabaseDocument reader;
        reader.controller->loadDictionaryFromURL(path);
        return reader.summary();
    }

    DatabaseDocument document;
    CVDocumentController documents{*document.controller, document.ui};
};

} // namespace

TEST_F(ImportTest, TheQuestionAndACancel)
{
    document.tracker->addWindowWithName("Editor", 30);
    document.projects = {PlistValue(QStringLiteral("current"))};
    EXPECT_EQ(open(databaseFixture("with-projects.cvd"), false), ImportResult::Cancelled);
    ASSERT_EQ(document.ui.confirmations.size(), 1u);
    const Confirmation& question = document.ui.confirmations[0];
    EXPECT_EQ(question.title, "Replacing timers");
    EXPECT_EQ(question.safeButton, "Cancel");
    EXPECT_EQ(question.destructiveButton, "Replace");
    EXPECT_TRUE(question.informativeText.startsWith("Importing timers will replace all current timers."));
    EXPECT_EQ(document.summary(), QStringList{"Editor=30[]"});
    EXPECT_EQ(document.projects, PlistArray{PlistValue(QStringLiteral("current"))});
    EXPECT_FALSE(QFile::exists(backup()));
    EXPECT_EQ(&documents.currentDocument(), document.controller.get());
    EXPECT_EQ(&documents.makeUntitledDocumentOfType("com.corvale.standard.times"), document.controller.get());
}

TEST_F(ImportTest, ReplaceTakesTheTimersAndTheProjectsAndKeepsABackup)
{
    document.tracker->addWindowWithName("Editor", 30);
    ASSERT_TRUE(document.save().ok());
    document.tracker->addWindowWithName("Unsaved", 7); // not yet in the main file

    EXPECT_EQ(open(databaseFixture("with-projects.cvd"), true), ImportResult::Imported);
    EXPECT_EQ(document.summary(), QStringList{"Mail=42[]"});
    ASSERT_EQ(document.projects.size(), 1u);
    EXPECT_EQ(document.projects[0].toDictionary().find("Label")->toString(), "Work");
    EXPECT_EQ(summaryOf(backup()), (QStringList{"Editor=30[]", "Unsaved=7[]"}));
    EXPECT_TRUE(Plist::readFile(backup())->toDictionary().contains("Projects"));

    // A file without projects leaves the project list as it is.
    EXPECT_EQ(open(databaseFixture("current-version-2.cvd"), true), ImportResult::Imported);
    EXPECT_EQ(document.projects.size(), 1u);
}

TEST_F(ImportTest, EveryImportKeepsItsOwnBackup)
{
    document.tracker->addWindowWithName("Start", 1);
    const char* imports[] = {"with-projects.cvd", "renamed.cvd", "flat.cvd"};
    for (const char* file : imports)
        ASSERT_EQ(open(databaseFixture(file), true), ImportResult::Imported) << file;

    EXPECT_EQ(summaryOf(backup()), QStringList{"Start=1[]"});
    EXPECT_EQ(summaryOf(backup(" 2")), QStringList{"Mail=42[]"});
    EXPECT_EQ(summaryOf(backup(" 3")), QStringList{"Editor=90[Report=30]"});
    EXPECT_FALSE(QFile::exists(backup(" 4")));
    EXPECT_EQ(document.summary(), (QStringList{"Editor=120[]", "Frac=1.5[]", "Mail=30[]"}));
}

TEST_F(ImportTest, AFileThatIsNoDatabaseChangesNothing)
{
    document.tracker->addWindowWithName("Editor", 30);
    document.projects = {PlistValue(QStringLiteral("current"))};
    for (const char* file :
         {"malformed.cvd", "root-array.cvd", "empty-dictionary.cvd", "flat-apps-array.cvd", "missing.cvd"}) {
        EXPECT_EQ(open(databaseFixture(file), true), ImportResult::Unreadable) << file;
        EXPECT_EQ(document.summary(), QStringList{"Editor=30[]"}) << file;
    }
    // Property lists from which no timer can be read: the registry file (the
    // flat layout, every entry skipped) and a database whose entries are all unusable.
    PlistDictionary registryFile;
    registryFile.insert(QStringLiteral("TimeStoreAppEditor"), PlistValue(QByteArray(16, 'E')));
    PlistDictionary noApps;
    noApps.insert(QStringLiteral("Version"), PlistValue(QStringLiteral("1.5")));
    noApps.insert(QStringLiteral("Apps"),
                  PlistValue(PlistArray{PlistValue(QStringLiteral("x")), PlistValue(PlistDictionary())}));
    for (const auto& [name, root] :
         {std::pair{"registry.plist", registryFile}, std::pair{"no-apps.cvd", noApps}}) {
        const QString path = document.dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Plist::toXml(PlistValue(root)));
        file.close();
        EXPECT_EQ(open(path, true), ImportResult::Unreadable) << name;
        EXPECT_EQ(document.summary(), QStringList{"Editor=30[]"}) << name;
    }
    EXPECT_EQ(document.projects.size(), 1u);
    EXPECT_EQ(document.ui.errors.size(), 7u);
    EXPECT_TRUE(document.ui.confirmations.empty()) << "read first: nothing to ask about";
    EXPECT_FALSE(QFile::exists(backup()));
}

// Several files at once: one question, about the last, which alone is
// imported (each import would replace the one before it).
TEST_F(ImportTest, SeveralFilesAtOnceAskOnceAndImportTheLast)
{
    document.tracker->addWindowWithName("Editor", 30);
    document.ui.confirmationAnswers = {true};
    std::optional<ImportResult> result;
    documents.openDocumentsWithContentsOfURLs({databaseFixture("malformed.cvd"),
                                               databaseFixture("with-projects.cvd"),
                                               databaseFixture("renamed.cvd")},
                                              [&](ImportResult r) { result = r; });
    EXPECT_EQ(result, ImportResult::Imported);
    ASSERT_EQ(document.ui.confirmations.size(), 1u);
    EXPECT_TRUE(document.ui.confirmations[0].informativeText.startsWith(
        "Replace the timers with those of \"renamed.cvd\", the last of 3 files?"))
        << document.ui.confirmations[0].informativeText.toStdString();
    EXPECT_EQ(document.summary(), summaryOf(databaseFixture("renamed.cvd")));
    EXPECT_TRUE(QFile::exists(backup()));
    EXPECT_FALSE(QFile::exists(backup(" 2"))) << "one import, one backup";
    EXPECT_TRUE(document.ui.errors.empty()) << "the files before the last are not read";
}

TEST_F(ImportTest, NoBackupNoImport)
{
    const QString blocker = document.dir.filePath("not-a-folder");
    QFile(blocker).open(QIODevice::WriteOnly);
    document.controller->overrideMainStoreURL(blocker + "/Primary Database.cvd");
    document.tracker->addWindowWithName("Editor", 30);
    EXPECT_EQ(open(databaseFixture("with-projects.cvd"), true), ImportResult::BackupFailed);
    EXPECT_EQ(document.summary(), QStringList{"Editor=30[]"});
    ASSERT_EQ(document.ui.errors.size(), 1u);
    EXPECT_TRUE(document.ui.errors[0].contains(blocker));
}

TEST_F(ImportTest, ImportingWhileTheTimerRunsGivesOneNodePerApplication)
{
    document.desktop.switchToApplication({QStringLiteral("Mail"), QString(), 7});
    document.tracker->setIsRunning(true);
    document.clock.advance(5);
    ASSERT_EQ(open(databaseFixture("with-projects.cvd"), true), ImportResult::Imported);
    EXPECT_TRUE(document.tracker->isRunning());
    ASSERT_EQ(document.tracker->fullTimeSet().size(), 1u);
    EXPECT_EQ(document.tracker->activeStoreApp(), document.tracker->fullTimeSet().front().get());
}
