// The preference window: its pages, its height with the scheduled export on
// and off, every control of "General" writing its setting at once, and
// settings changed elsewhere (here, or by `corvale settings` in another
// process) showing at once.

#include "files/DefaultSettings.h"
#include "files/PeriodicExport.h"
#include "shell/CsvExportActions.h"
#include "shell/PrefGeneralPage.h"
#include "shell/PrefWindow.h"
#include "shell/WeekdaySelector.h"
#include "tests/gui/PrefsTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <functional>

using namespace corvale;
using namespace corvale::testing;

namespace {

QTime storedTimeOfDay(const UserDefaults& defaults)
{
    return defaults.objectForKey(SettingsKeys::periodicSaveTime).toDate().toLocalTime().time();
}

std::uint32_t storedMask(const UserDefaults& defaults)
{
    return std::uint32_t(defaults.integerForKey(SettingsKeys::periodicDaysOfWeek));
}

} // namespace

class PrefWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesAndTheirSelection();
    void heightFollowsTheSchedule();
    void everyControlWritesItsSetting();
    void settingsChangedHereShow();
    void settingsChangedByAnotherProcessShow();
    void sundayAloneIsMaskOne();
    void exportActionsWriteCsv();
};

void PrefWindowTest::pagesAndTheirSelection()
{
    PrefsRig rig;
    PrefWindow* window = rig.setup->prefWindow();
    QVERIFY(!window->isVisible());
    QCOMPARE(window->prefTabView()->count(), 2);
    QCOMPARE(window->prefTabView()->widget(0)->objectName(), PrefWindow::kGeneralPage);
    QCOMPARE(window->prefTabView()->widget(1)->objectName(), PrefWindow::kMatchPage);
    rig.setup->editRules();
    QVERIFY(window->isVisible());
    QCOMPARE(window->selectedPage(), PrefWindow::kMatchPage);
    rig.setup->showPrefWindow();
    QCOMPARE(window->selectedPage(), PrefWindow::kGeneralPage);

    // The menu bar's keys, from another window.
    QWidget mainWindow;
    mainWindow.addAction(rig.setup->showPrefWindowAction());
    mainWindow.addAction(rig.setup->editRulesAction());
    window->hide();
    mainWindow.show();
    QVERIFY(QTest::qWaitForWindowExposed(&mainWindow));
    rig.setup->editRulesAction()->trigger();
    QCOMPARE(window->selectedPage(), PrefWindow::kMatchPage);
    window->hide();
    mainWindow.activateWindow();
    QTest::keySequence(&mainWindow, QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QVERIFY(window->isVisible());
    QCOMPARE(window->selectedPage(), PrefWindow::kGeneralPage);
}

void PrefWindowTest::heightFollowsTheSchedule()
{
    PrefsRig rig;
    PrefWindow* window = rig.setup->prefWindow();
    rig.setup->showPrefWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->move(120, 90);
    QTRY_COMPARE(window->pos(), QPoint(120, 90));
    const int top = window->frameGeometry().top();
    QWidget* details = window->bottomViewToResizeTo();
    QWidget* general = window->generalPage();

    QVERIFY(window->cut() >= details->sizeHint().height());
    QCOMPARE(window->height(), window->bigHeight() - window->cut());
    QVERIFY(!details->isVisible());

    const auto checkFits = [&](const char* state) {
        // Nothing above the cut is squeezed, and no empty band is left below.
        QVERIFY2(general->minimumSizeHint().height() <= general->height(), state);
        QVERIFY2(window->sizeHint().height() == window->height(), state);
        QVERIFY2(window->frameGeometry().top() == top, state);
    };
    checkFits("off");

    for (int round = 0; round < 2; ++round) {
        rig.defaults->setBool(SettingsKeys::saveTimerPeriodically, true);
        QCOMPARE(window->height(), window->bigHeight());
        QTRY_VERIFY(details->isVisible());
        checkFits("on");
        rig.defaults->setBool(SettingsKeys::saveTimerPeriodically, false);
        QCOMPARE(window->height(), window->bigHeight() - window->cut());
        QVERIFY(!details->isVisible());
        checkFits("off again");
    }

    // The Match page lives in the same height.
    rig.setup->editRules();
    QVERIFY(window->ruleTableView()->height() >= window->ruleTableView()->minimumHeight());
}

void PrefWindowTest::everyControlWritesItsSetting()
{
    PrefsRig rig;
    rig.setup->showPrefWindow();
    PrefGeneralPage* page = rig.setup->prefWindow()->generalPage();
    UserDefaults& defaults = *rig.defaults;
    FakeDocumentUI& ui = rig.document.ui;
    const QString elsewhere = rig.document.dir.filePath(QStringLiteral("elsewhere/Moved.cvd"));
    QDir().mkpath(rig.document.dir.filePath(QStringLiteral("elsewhere")));
    rig.database->saveSettingsToDiskAtURL().get();

    struct Case
    {
        const char* name;
        std::function<void()> act;
        std::function<bool()> written;
    };
    const std::vector<Case> cases = {
        {"idle detection off", [&] { page->idleDetection()->click(); },
         [&] {
             return !defaults.boolForKey(SettingsKeys::enableIdleDetection) &&
                    !page->minutesUntilIdle()->isEnabled();
         }},
        {"idle detection on", [&] { page->idleDetection()->click(); },
         [&] {
             return defaults.boolForKey(SettingsKeys::enableIdleDetection) &&
                    page->minutesUntilIdle()->isEnabled();
         }},
        {"minutes until idle", [&] { QTest::keyClick(page->minutesUntilIdle(), Qt::Key_Up); },
         [&] { return defaults.integerForKey(SettingsKeys::minutesUntilIdle) == 16; }},
        {"tray only", [&] { QTest::keyClick(page->displayMode(), Qt::Key_End); },
         [&] {
             return defaults.integerForKey(kCVPrefAppType) == 0 && defaults.boolForKey(kCVPrefShowMenuItem);
         }},
        {"taskbar only", [&] { QTest::keyClick(page->displayMode(), Qt::Key_Up); },
         [&] {
             return defaults.integerForKey(kCVPrefAppType) == 1 && !defaults.boolForKey(kCVPrefShowMenuItem);
         }},
        {"login item on", [&] { page->loginItemBox()->click(); },
         [&] { return rig.loginItem->isEnabled() && QFile::exists(rig.loginItem->entryPath()); }},
        {"login item off", [&] { page->loginItemBox()->click(); },
         [&] { return !QFile::exists(rig.loginItem->entryPath()); }},
        {"idle in the sum", [&] { page->includeIdle()->click(); },
         [&] { return defaults.boolForKey(SettingsKeys::includeIdleInSumofTimes); }},
        {"own time out of the sum", [&] { page->includeSelf()->click(); },
         [&] { return !defaults.boolForKey(SettingsKeys::includeSelfInSumofTimes); }},
        {"seconds when copying", [&] { page->includeSeconds()->click(); },
         [&] { return defaults.boolForKey(SettingsKeys::includeSecondsWhenCopyingTime); }},
        {"move the database",
         [&] {
             ui.savePanelAnswers.push_back(elsewhere);
             page->moveDatabase()->click();
         },
         [&] {
             return rig.database->pathDirectory() == elsewhere && QFile::exists(elsewhere) &&
                    page->databasePath()->toolTip() == elsewhere &&
                    page->defaultDatabaseLocation()->isEnabled();
         }},
        {"show the database", [&] { page->revealDatabase()->click(); },
         [&] { return ui.revealed == std::vector<QString>{elsewhere}; }},
        {"save a copy",
         [&] {
             ui.savePanelAnswers.push_back(rig.document.dir.filePath(QStringLiteral("Copy.cvd")));
             page->saveDatabaseCopy()->click();
         },
         [&] {
             const DatabaseReadResult copy =
                 DatabaseFile::read(rig.document.dir.filePath(QStringLiteral("Copy.cvd")));
             return copy.root.contains(QStringLiteral("Projects")) &&
                    rig.database->pathDirectory() == elsewhere;
         }},
        {"default location", [&] { page->defaultDatabaseLocation()->click(); },
         [&] {
             return rig.database->pathDirectory() == DatabaseController::defaultMainStoreURL() &&
                    !page->defaultDatabaseLocation()->isEnabled();
         }},
        {"schedule on", [&] { page->saveTimerPeriodically()->click(); },
         [&] {
             return defaults.boolForKey(SettingsKeys::saveTimerPeriodically) &&
                    rig.database->periodicExport().timerIsActive();
         }},
        {"time of day",
         [&] {
             page->periodicSaveTime()->setFocus();
             page->periodicSaveTime()->setTime(QTime(6, 45));
         },
         [&] { return storedTimeOfDay(defaults) == QTime(6, 45); }},
        {"database copy only", [&] { QTest::keyClick(page->periodicFormatType(), Qt::Key_Up); },
         [&] {
             return defaults.integerForKey(SettingsKeys::periodicFormatType) == PeriodicExport::DatabaseOnly;
         }},
        {"a weekday more", [&] { page->periodicDaysOfWeek()->segmentButton(1)->click(); },
         [&] { return storedMask(defaults) == (16u | 2u); }},
        {"scheduled folder",
         [&] {
             ui.openPanelAnswers.push_back(rig.document.dir.filePath(QStringLiteral("exports")));
             page->choosePeriodicSaveDirectory()->click();
         },
         [&] {
             return defaults.stringForKey(SettingsKeys::periodicSaveDirectory) ==
                        rig.document.dir.filePath(QStringLiteral("exports")) &&
                    page->periodicSaveDirectory()->toolTip() ==
                        rig.document.dir.filePath(QStringLiteral("exports"));
         }},
        {"schedule off", [&] { page->saveTimerPeriodically()->click(); },
         [&] {
             return !defaults.boolForKey(SettingsKeys::saveTimerPeriodically) &&
                    !rig.database->periodicExport().timerIsActive();
         }},
    };
    for (const Case& c : cases) {
        c.act();
        QVERIFY2(c.written(), c.name);
    }
    // Written to the file, for the next process.
    QCOMPARE(rig.corvaleSettings({SettingsKeys::periodicDaysOfWeek}),
             QStringLiteral("periodicDaysOfWeek = 18"));
    QCOMPARE(rig.corvaleSettings({SettingsKeys::minutesUntilIdle}), QStringLiteral("minutesUntilIdle = 16"));
}

void PrefWindowTest::settingsChangedHereShow()
{
    PrefsRig rig;
    PrefGeneralPage* page = rig.setup->prefWindow()->generalPage();
    UserDefaults& defaults = *rig.defaults;
    struct Case
    {
        const char* name;
        QString key;
        PlistValue value;
        std::function<bool()> shown;
    };
    const std::vector<Case> cases = {
        {"idle detection", SettingsKeys::enableIdleDetection, PlistValue(false),
         [&] { return !page->idleDetection()->isChecked() && !page->minutesUntilIdle()->isEnabled(); }},
        {"minutes", SettingsKeys::minutesUntilIdle, PlistValue(42),
         [&] { return page->minutesUntilIdle()->value() == 42; }},
        {"no taskbar", kCVPrefAppType, PlistValue(0),
         [&] { return page->displayMode()->currentIndex() == PrefGeneralPage::TrayOnly; }},
        {"neither shows the taskbar", kCVPrefShowMenuItem, PlistValue(false),
         [&] { return page->displayMode()->currentIndex() == PrefGeneralPage::TaskbarOnly; }},
        {"idle in the sum", SettingsKeys::includeIdleInSumofTimes, PlistValue(true),
         [&] { return page->includeIdle()->isChecked(); }},
        {"self in the sum", SettingsKeys::includeSelfInSumofTimes, PlistValue(false),
         [&] { return !page->includeSelf()->isChecked(); }},
        {"seconds", SettingsKeys::includeSecondsWhenCopyingTime, PlistValue(true),
         [&] { return page->includeSeconds()->isChecked(); }},
        {"schedule", SettingsKeys::saveTimerPeriodically, PlistValue(true),
         [&] { return page->saveTimerPeriodically()->isChecked(); }},
        {"time", SettingsKeys::periodicSaveTime, PlistValue(QDateTime(QDate(2026, 1, 5), QTime(7, 15))),
         [&] { return page->periodicSaveTime()->time() == QTime(7, 15); }},
        {"format", SettingsKeys::periodicFormatType, PlistValue(0),
         [&] { return page->periodicFormatType()->currentData().toInt() == PeriodicExport::CsvOnly; }},
        {"weekdays", SettingsKeys::periodicDaysOfWeek, PlistValue(1 | 64),
         [&] {
             return page->periodicDaysOfWeek()->selectedSegments() ==
                    PeriodicSchedule::WeekdaySegments{true, false, false, false, false, false, true};
         }},
        {"folder", SettingsKeys::periodicSaveDirectory, PlistValue(QStringLiteral("/srv/exports")),
         [&] { return page->periodicSaveDirectory()->text() == QStringLiteral("/srv/exports"); }},
    };
    for (const Case& c : cases) {
        QVERIFY2(!c.shown(), c.name);
        defaults.setObject(c.key, c.value);
        QVERIFY2(c.shown(), c.name);
    }
}

void PrefWindowTest::settingsChangedByAnotherProcessShow()
{
    PrefsRig rig;
    PrefWindow* window = rig.setup->prefWindow();
    PrefGeneralPage* page = window->generalPage();
    rig.setup->showPrefWindow();
    const int shortHeight = window->height();
    QCOMPARE(rig.corvaleSettings({SettingsKeys::includeIdleInSumofTimes, QStringLiteral("true")}),
             QStringLiteral("includeIdleInSumofTimes = true"));
    QTRY_VERIFY(page->includeIdle()->isChecked());
    rig.corvaleSettings({SettingsKeys::minutesUntilIdle, QStringLiteral("30")});
    QTRY_COMPARE(page->minutesUntilIdle()->value(), 30);
    rig.corvaleSettings({SettingsKeys::periodicSaveTime, QStringLiteral("08:30")});
    QTRY_COMPARE(page->periodicSaveTime()->time(), QTime(8, 30));
    rig.corvaleSettings({SettingsKeys::saveTimerPeriodically, QStringLiteral("yes")});
    QTRY_COMPARE(window->height(), window->bigHeight());
    QVERIFY(window->height() > shortHeight);
    QVERIFY(rig.database->periodicExport().timerIsActive());
    rig.corvaleSettings({QStringLiteral("--unset"), SettingsKeys::includeIdleInSumofTimes});
    QTRY_VERIFY(!page->includeIdle()->isChecked());
    // A change made here still reaches the file after the other process wrote it.
    page->includeSeconds()->click();
    QCOMPARE(rig.corvaleSettings({SettingsKeys::includeSecondsWhenCopyingTime}),
             QStringLiteral("includeSecondsWhenCopyingTime = true"));
    QCOMPARE(rig.corvaleSettings({SettingsKeys::minutesUntilIdle}), QStringLiteral("minutesUntilIdle = 30"));
}

void PrefWindowTest::sundayAloneIsMaskOne()
{
    PrefsRig rig;
    WeekdaySelector* weekdays = rig.setup->periodicDaysOfWeek();
    QVERIFY(weekdays->segmentButton(4)->isChecked()); // the default: Thursday
    weekdays->segmentButton(0)->click();
    weekdays->segmentButton(4)->click();
    QCOMPARE(storedMask(*rig.defaults), 1u);
    // Shown again as stored, whatever the buttons showed meanwhile.
    weekdays->setSelectedSegments({});
    rig.setup->showPrefWindow();
    QCOMPARE(weekdays->selectedSegments(),
             (PeriodicSchedule::WeekdaySegments{true, false, false, false, false, false, false}));
}

void PrefWindowTest::exportActionsWriteCsv()
{
    PrefsRig rig;
    QWidget window;
    CsvExportActions actions(*rig.database);
    window.addAction(actions.exportShown());
    window.addAction(actions.exportAll());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QString shown = rig.document.dir.filePath(QStringLiteral("shown.csv"));
    const QString all = rig.document.dir.filePath(QStringLiteral("all.csv"));
    rig.document.ui.savePanelAnswers = {shown, all};
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_E));
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QCOMPARE(rig.document.ui.savePanels.size(), std::size_t(2));
    QCOMPARE(rig.document.ui.savePanels[0].allowedSuffixes, QStringList{QStringLiteral("csv")});
    for (const QString& path : {shown, all})
        QVERIFY2(fileContents(path).startsWith("\xFF\xFE"), qPrintable(path));
}

QTEST_MAIN(PrefWindowTest)
#include "pref_window_test.moc"
