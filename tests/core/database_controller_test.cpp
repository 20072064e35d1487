// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The database location and its three operations, the CSV exports, the
// clearing of all timers and the scheduled export.

#include "files/CsvExport.h"
#include "files/PeriodicExport.h"
#include "plist/SettingsKeys.h"
#include "tests/core/DatabaseTestSupport.h"
#include "tests/support/EventLoop.h"

#include <QDir>
#include <QFileInfo>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

// The schedule works in local time: pin the zone so that the dates below hold.
const bool kZonePinned = [] {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
}();

class AnnouncementLog : public PropertyObserver
{
public:
    void willChange(PropertyObservable*, const QString& property) override
    {
        events.append("will " + property);
    }
    void didChange(PropertyObservable*, const QString& property, const PropertyChange&) override
    {
        events.append("did " + property);
    }
    QStringList events;
};

QString supportFolder(DatabaseDocument& document)
{
    return document.dir.filePath("data/Corvale");
}

} // namespace

// --- Location ------------------------------------------------------------------

TEST(DatabaseLocationTest, DefaultAndRecordedPlaces)
{
    DatabaseDocument document;
    EXPECT_EQ(document.mainPath(), supportFolder(document) + "/Primary Database.cvd");
    EXPECT_EQ(DatabaseController::applicationSupportFolder(), supportFolder(document));

    DatabaseDocument recorded;
    recorded.defaults.setObject(SettingsKeys::mainStorePath,
                                PlistValue(recorded.dir.filePath("elsewhere.cvd")));
    DatabaseController controller(*recorded.tracker, recorded.defaults, recorded.ui);
    EXPECT_EQ(controller.mainStoreURL(), recorded.dir.filePath("elsewhere.cvd"));
    EXPECT_EQ(controller.pathDirectory(), recorded.dir.filePath("elsewhere.cvd"));
}

TEST(DatabaseLocationTest, ChoosingANewPlaceCopiesTheFileAndIsKeptForTheNextStart)
{
    DatabaseDocument document;
    document.tracker->addWindowWithName("Editor", 30);
    ASSERT_TRUE(document.save().ok());
    AnnouncementLog log;
    document.controller->addObserver(&log, DatabaseController::kPathDirectoryProperty);

    const QString chosen = document.dir.filePath("moved.cvd");
    document.ui.savePanelAnswers = {chosen};
    document.controller->chooseDatabaseDirectory();
    ASSERT_EQ(document.ui.savePanels.size(), 1u);
    EXPECT_EQ(document.ui.savePanels[0].message, "Set storage database location.");
    EXPECT_EQ(document.ui.savePanels[0].startPath, supportFolder(document) + "/Primary Database.cvd");
    EXPECT_EQ(document.ui.savePanels[0].allowedSuffixes, QStringList{"cvd"});
    EXPECT_EQ(document.controller->mainStoreURL(), chosen);
    EXPECT_EQ(document.defaults.stringForKey(SettingsKeys::mainStorePath), chosen);
    EXPECT_EQ(fileContents(chosen), fileContents(supportFolder(document) + "/Primary Database.cvd"));
    EXPECT_EQ(log.events, (QStringList{"will pathDirectory", "did pathDirectory"}));
    document.controller->removeObserver(&log);

    // The next start reads the new place.
    DatabaseController restarted(*document.tracker, document.defaults, document.ui);
    document.tracker->reset();
    ASSERT_TRUE(restarted.loadDictionaryFromURL(restarted.mainStoreURL()));
    EXPECT_EQ(document.summary(), QStringList{"Editor=30[]"});
}

TEST(DatabaseLocationTest, AnOccupiedPlaceOrACancelKeepsTheLocation)
{
    DatabaseDocument document;
    ASSERT_TRUE(document.save().ok());
    const QString occupied = document.dir.filePath("occupied.cvd");
    {
        QFile file(occupied);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("someone else's");
    }
    const QString before = document.mainPath();
    document.ui.savePanelAnswers = {occupied, std::nullopt};
    document.controller->chooseDatabaseDirectory();
    ASSERT_EQ(document.ui.errors.size(), 1u);
    EXPECT_TRUE(document.ui.errors[0].contains(occupied));
    EXPECT_EQ(fileContents(occupied), "someone else's");
    EXPECT_EQ(document.mainPath(), before);

    document.controller->chooseDatabaseDirectory();
    EXPECT_EQ(document.mainPath(), before);
    EXPECT_EQ(document.ui.errors.size(), 1u);
    EXPECT_FALSE(document.defaults.isStored(SettingsKeys::mainStorePath));
}

TEST(DatabaseLocationTest, ChoosingBeforeTheFirstWriteWritesTheStoreThere)
{
    DatabaseDocument document;
    document.tracker->addWindowWithName("Editor", 3);
    const QString chosen = document.dir.filePath("first.cvd");
    document.ui.savePanelAnswers = {chosen};
    document.controller->chooseDatabaseDirectory();
    EXPECT_TRUE(document.ui.errors.empty());
    EXPECT_EQ(document.mainPath(), chosen);
    EXPECT_TRUE(Plist::readFile(chosen).ok());
}

TEST(DatabaseLocationTest, RestoreAndReveal)
{
    DatabaseDocument document;
    document.controller->setMainStoreURL(document.dir.filePath("custom.cvd"));
    AnnouncementLog log;
    document.controller->addObserver(&log, DatabaseController::kPathDirectoryProperty);
    document.controller->restoreDefaultDatabaseLocation();
    document.controller->removeObserver(&log);
    EXPECT_EQ(document.mainPath(), DatabaseController::defaultMainStoreURL());
    EXPECT_EQ(log.events, (QStringList{"will pathDirectory", "did pathDirectory"}));
    EXPECT_FALSE(QFile::exists(document.mainPath())) << "nothing is copied or moved";

    document.controller->revealDatabaseInFinder();
    EXPECT_EQ(document.ui.revealed, std::vector<QString>{document.mainPath()});
}

// --- Writing -------------------------------------------------------------------

// A record kept beside the main database hears of each of its writes: just
// before the file is replaced, with the identity the new file will have, and
// after, with the outcome. Copies elsewhere are not the main database and are
// not told.
// Saves run in the background: one that fails is shown to the user once, and
// again only after a save of the file has succeeded since.
TEST(DatabaseWriteFailureTest, AFailedSaveIsShownOnceUntilASaveSucceeds)
{
    test::application();
    DatabaseDocument document;
    const QString blocked = document.dir.filePath("not a folder");
    {
        QFile file(blocked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    const QString good = document.mainPath();
    const auto saveAt = [&](const QString& path) {
        document.controller->overrideMainStoreURL(path);
        Status written = document.save();
        test::settle(50);
        return written;
    };
    EXPECT_FALSE(saveAt(blocked + "/db.cvd").ok());
    EXPECT_FALSE(saveAt(blocked + "/db.cvd").ok());
    ASSERT_EQ(document.ui.errors.size(), 1u);
    EXPECT_TRUE(
        document.ui.errors[0].startsWith("Corvale could not write the database; the previous file is kept."))
        << document.ui.errors[0].toStdString();
    EXPECT_TRUE(document.ui.errors[0].contains(blocked)) << "with the file and why";
    EXPECT_TRUE(saveAt(good).ok());
    EXPECT_FALSE(saveAt(blocked + "/db.cvd").ok());
    EXPECT_EQ(document.ui.errors.size(), 2u);
}

TEST(DatabaseSaveObserverTest, HearsOfMainDatabaseWritesBeforeAndAfterTheFile)
{
    struct Observer : DatabaseSaveObserver
    {
        explicit Observer(QString watched) : path(std::move(watched)) {}
        SaveHooks mainDatabaseWillSave() override
        {
            ++saves;
            return {[this](const FileIdentity& written) {
                        existedBefore.push_back(QFileInfo::exists(path));
                        identities.push_back(written);
                    },
                    [this](const Status& written) { outcomes.push_back(written.ok()); }};
        }
        QString path;
        int saves = 0;
        std::vector<bool> existedBefore;
        std::vector<FileIdentity> identities;
        std::vector<bool> outcomes;
    };
    DatabaseDocument document;
    Observer observer(document.mainPath());
    document.controller->setSaveObserver(&observer);
    EXPECT_TRUE(document.controller->saveSettingsToDiskAtURL().get().ok());
    EXPECT_TRUE(document.controller->saveSettingsToDiskAtURL(document.dir.filePath("copy.cvd")).get().ok());
    document.controller->waitForPendingWrite();
    EXPECT_EQ(observer.saves, 1);
    EXPECT_EQ(observer.existedBefore, std::vector<bool>{false});
    EXPECT_EQ(observer.outcomes, std::vector<bool>{true});
    ASSERT_EQ(observer.identities.size(), 1u);
    EXPECT_EQ(FileIdentity::ofPath(document.mainPath()), observer.identities[0])
        << "the file named is the file";
    document.controller->setSaveObserver(nullptr);
}

// --- Clearing ------------------------------------------------------------------

TEST(DatabaseClearTest, ClearingAsksThenEmptiesTheWholeStoreAndWritesIt)
{
    DatabaseDocument document;
    document.tracker->addWindowWithName("Editor", 30);
    document.tracker->addWindowWithName("Mail", 40);
    document.tracker->setSearchString("Mail");

    document.ui.confirmationAnswers = {false};
    document.controller->clearTimers();
    EXPECT_EQ(document.summary().size(), 2);
    EXPECT_FALSE(QFile::exists(document.mainPath()));
    ASSERT_EQ(document.ui.confirmations.size(), 1u);
    EXPECT_EQ(document.ui.confirmations[0].title, "Clear Timers");
    EXPECT_EQ(document.ui.confirmations[0].safeButton, "Cancel");
    EXPECT_EQ(document.ui.confirmations[0].destructiveButton, "Clear Timers");

    document.clock.advance(60);
    document.ui.confirmationAnswers = {true};
    document.controller->clearTimers();
    EXPECT_TRUE(document.summary().isEmpty()) << "timers hidden by the search go too";
    EXPECT_EQ(document.tracker->lastResetDate(), document.clock.now());
    EXPECT_TRUE(document.controller->waitForPendingWrite().ok());
    const PlistDictionary written = Plist::readFile(document.mainPath())->toDictionary();
    EXPECT_TRUE(written.find("Apps")->toArray().empty());
    EXPECT_EQ(written.find("LastResetDate")->toDate(), document.clock.now());
    EXPECT_EQ(document.computeTicks, 1);
    EXPECT_EQ(document.projectRefreshes, 1);
}

// --- CSV -----------------------------------------------------------------------

TEST(DatabaseCsvTest, ExportsTheChosenSetWithTheWholeTotal)
{
    DatabaseDocument document;
    document.tracker->addWindowWithName("Editor", 30);
    document.tracker->addWindowWithName("Mail", 40);
    document.tracker->addWindowWithName("Idle", 600);
    document.tracker->setSearchString("Mail");

    const QString shown = document.dir.filePath("shown.csv");
    const QString all = document.dir.filePath("all.csv");
    document.ui.savePanelAnswers = {shown, all, std::nullopt};
    document.controller->exportShownToCSV();
    document.controller->exportAllToCSV();
    document.controller->exportAllToCSV(); // cancelled
    EXPECT_EQ(document.ui.savePanels.size(), 3u);
    EXPECT_EQ(document.ui.savePanels[0].allowedSuffixes, QStringList{"csv"});

    EXPECT_EQ(fileContents(shown), CsvExport::csvData(document.tracker->timeSet(), 70));
    EXPECT_EQ(fileContents(all), CsvExport::csvData(document.controller->fullTimeSetList(), 70));
    EXPECT_TRUE(QString::fromUtf16(reinterpret_cast<const char16_t*>(fileContents(shown).constData() + 2))
                    .startsWith("Total,Per Application,,Per Window\n00:01:10,"));
    EXPECT_TRUE(document.ui.errors.empty());
}

TEST(DatabaseCsvTest, AFailedExportIsShown)
{
    DatabaseDocument document;
    document.ui.savePanelAnswers = {document.dir.filePath("missing-folder/out.csv")};
    document.controller->exportAllToCSV();
    ASSERT_EQ(document.ui.errors.size(), 1u);
    EXPECT_TRUE(document.ui.errors[0].startsWith("Error Exporting"));
    EXPECT_TRUE(document.ui.errors[0].contains("missing-folder/out.csv"));
}

// --- Scheduled export ----------------------------------------------------------

TEST(PeriodicExportTest, RunsOnTheChosenWeekdaysWithinTheHourAfterTheSetTime)
{
    DatabaseDocument document; // Thursday 14:30
    PeriodicExport& schedule = document.controller->periodicExport();
    schedule.updatedSaveTimerPeriodically();
    EXPECT_FALSE(schedule.timerIsActive()) << "off by default";

    document.defaults.setBool(SettingsKeys::saveTimerPeriodically, true);
    schedule.updatedSaveTimerPeriodically();
    EXPECT_TRUE(schedule.timerIsActive());
    document.tracker->addWindowWithName("Editor", 30);
    const QString folder = supportFolder(document);

    document.clock.advance(5 * 3600 - 1); // 19:29:59
    EXPECT_FALSE(QFile::exists(folder + "/2024-03-07.csv"));
    document.clock.advance(1); // 19:30, Thursday: mask 16 runs
    EXPECT_TRUE(QFile::exists(folder + "/2024-03-07.csv"));
    EXPECT_TRUE(Plist::readFile(folder + "/2024-03-07.cvd")->toDictionary().contains("Projects"));
    EXPECT_TRUE(document.summary().isEmpty());
    EXPECT_EQ(document.tracker->lastResetDate(), document.clock.now());

    // Friday to Wednesday fire without running; the next Thursday runs again.
    document.tracker->addWindowWithName("Mail", 5);
    document.clock.advance(6 * 86400);
    EXPECT_EQ(QDir(folder).entryList({"2024-*"}).size(), 2);
    EXPECT_EQ(document.summary(), QStringList{"Mail=5[]"});
    document.clock.advance(86400);
    EXPECT_TRUE(QFile::exists(folder + "/2024-03-14.csv"));
    EXPECT_TRUE(document.summary().isEmpty());

    document.defaults.setBool(SettingsKeys::saveTimerPeriodically, false);
    schedule.updatedSaveTimerPeriodically();
    EXPECT_FALSE(schedule.timerIsActive());
}

TEST(PeriodicExportTest, FormatTypesDecideTheFiles)
{
    struct Case
    {
        int type;
        bool csv;
        bool cvd;
    };
    for (const Case c :
         {Case{0, true, false}, Case{1, false, true}, Case{2, true, true}, Case{7, true, true}}) {
        DatabaseDocument document;
        document.defaults.setInteger(SettingsKeys::periodicFormatType, c.type);
        document.defaults.setObject(SettingsKeys::periodicSaveDirectory, PlistValue(document.dir.path()));
        document.tracker->addWindowWithName("Editor", 30);
        EXPECT_TRUE(document.controller->periodicExport().doPeriodicSave()) << c.type;
        EXPECT_EQ(QFile::exists(document.dir.filePath("2024-03-07.csv")), c.csv) << c.type;
        EXPECT_EQ(QFile::exists(document.dir.filePath("2024-03-07.cvd")), c.cvd) << c.type;
        EXPECT_TRUE(document.summary().isEmpty()) << c.type;
    }
}

TEST(PeriodicExportTest, AFailedWriteKeepsTheTimers)
{
    for (int type : {0, 1, 2}) {
        DatabaseDocument document;
        document.defaults.setInteger(SettingsKeys::periodicFormatType, type);
        document.defaults.setObject(SettingsKeys::periodicSaveDirectory,
                                    PlistValue(document.dir.filePath("no-such-folder")));
        document.tracker->addWindowWithName("Editor", 30);
        EXPECT_FALSE(document.controller->periodicExport().doPeriodicSave()) << type;
        EXPECT_EQ(document.summary(), QStringList{"Editor=30[]"}) << type;
        document.controller->waitForPendingWrite();
    }
}

TEST(PeriodicExportTest, WeekdaysAndFolderFromTheControls)
{
    DatabaseDocument document;
    PeriodicExport& schedule = document.controller->periodicExport();
    PeriodicSchedule::WeekdaySegments sundayOnly{};
    sundayOnly[0] = true;
    document.defaults.setBool(SettingsKeys::saveTimerPeriodically, true);
    schedule.setPeriodicDaysOfWeek(sundayOnly);
    EXPECT_EQ(document.defaults.integerForKey(SettingsKeys::periodicDaysOfWeek), 1);
    EXPECT_EQ(schedule.selectProperPeriodicDaysOfWeek(), sundayOnly);
    EXPECT_TRUE(schedule.timerIsActive()) << "storing the weekdays makes the timer again";

    AnnouncementLog log;
    document.controller->addObserver(&log, DatabaseController::kPeriodicSaveDirectoryProperty);
    document.ui.openPanelAnswers = {std::nullopt, document.dir.filePath("exports")};
    schedule.setPeriodicSaveDirectory();
    EXPECT_EQ(document.defaults.stringForKey(SettingsKeys::periodicSaveDirectory), supportFolder(document));
    EXPECT_TRUE(log.events.isEmpty());
    schedule.setPeriodicSaveDirectory();
    document.controller->removeObserver(&log);
    EXPECT_EQ(document.defaults.stringForKey(SettingsKeys::periodicSaveDirectory),
              document.dir.filePath("exports"));
    EXPECT_EQ(log.events, (QStringList{"will periodicSaveDirectory", "did periodicSaveDirectory"}));
    ASSERT_EQ(document.ui.openPanels.size(), 2u);
    EXPECT_TRUE(document.ui.openPanels[0].chooseDirectories);
    EXPECT_TRUE(document.ui.openPanels[0].canCreateDirectories);
    EXPECT_EQ(document.ui.openPanels[0].startDirectory, supportFolder(document));
}
