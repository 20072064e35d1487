// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The preference window: its pages, its height with the scheduled export on
// and off, every control of "General" writing its setting at once, and
// settings changed elsewhere (here, or by `corvale settings` in another
// process) showing at once.

#include "files/PeriodicExport.h"
#include "plist/DefaultSettings.h"
#include "shell/DisplayModeController.h"
#include "shell/PrefGeneralPage.h"
#include "shell/PrefWindow.h"
#include "shell/WeekdaySelector.h"
#include "tests/gui/PrefsTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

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

TEST(PrefWindowTest, PagesAndTheirSelection)
{
    PrefsRig rig;
    PrefWindow* window = rig.setup->prefWindow();
    ASSERT_TRUE(!window->isVisible());
    ASSERT_EQ(window->prefTabView()->count(), 2);
    ASSERT_EQ(window->prefTabView()->widget(0)->objectName(), PrefWindow::kGeneralPage);
    ASSERT_EQ(window->prefTabView()->widget(1)->objectName(), PrefWindow::kMatchPage);
    rig.setup->editRules();
    ASSERT_TRUE(window->isVisible());
    ASSERT_EQ(window->selectedPage(), PrefWindow::kMatchPage);
    rig.setup->showPrefWindow();
    ASSERT_EQ(window->selectedPage(), PrefWindow::kGeneralPage);
}

TEST(PrefWindowTest, HeightFollowsTheSchedule)
{
    PrefsRig rig;
    PrefWindow* window = rig.setup->prefWindow();
    rig.setup->showPrefWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    window->move(120, 90);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->pos() == QPoint(120, 90); }));
    const int top = window->frameGeometry().top();
    QWidget* details = window->bottomViewToResizeTo();
    QWidget* general = window->generalPage();

    ASSERT_TRUE(window->cut() >= details->sizeHint().height());
    ASSERT_EQ(window->height(), window->bigHeight() - window->cut());
    ASSERT_TRUE(!details->isVisible());

    const auto checkFits = [&](const char* state) {
        // Nothing above the cut is squeezed, and no empty band is left below.
        ASSERT_TRUE(general->minimumSizeHint().height() <= general->height()) << state;
        ASSERT_TRUE(window->sizeHint().height() == window->height()) << state;
        ASSERT_TRUE(window->frameGeometry().top() == top) << state;
    };
    checkFits("off");

    for (int round = 0; round < 2; ++round) {
        rig.defaults->setBool(SettingsKeys::saveTimerPeriodically, true);
        ASSERT_EQ(window->height(), window->bigHeight());
        ASSERT_TRUE(QTest::qWaitFor([&] { return bool(details->isVisible()); }));
        checkFits("on");
        rig.defaults->setBool(SettingsKeys::saveTimerPeriodically, false);
        ASSERT_EQ(window->height(), window->bigHeight() - window->cut());
        ASSERT_TRUE(!details->isVisible());
        checkFits("off again");
    }

    // The Match page lives in the same height.
    rig.setup->editRules();
    ASSERT_TRUE(window->ruleTableView()->height() >= window->ruleTableView()->minimumHeight());
}

TEST(PrefWindowTest, EveryControlWritesItsSetting)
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
        {"the timer at every start", [&] { page->startTimerBox()->click(); },
         [&] { return defaults.boolForKey(SettingsKeys::startTimerAtLaunch); }},
        {"idle in the sum", [&] { page->includeIdle()->click(); },
         [&] { return defaults.boolForKey(SettingsKeys::includeIdleInSumofTimes); }},
        {"own time out of the sum", [&] { page->includeSelf()->click(); },
         [&] { return !defaults.boolForKey(SettingsKeys::includeSelfInSumofTimes); }},
        {"seconds when copying", [&] { page->includeSeconds()->click(); },
         [&] { return defaults.boolForKey(SettingsKeys::includeSecondsWhenCopyingTime); }},
        {"a new title renames the timer", [&] { page->followRenames()->click(); },
         [&] { return defaults.boolForKey(SettingsKeys::followWindowRenames); }},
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
        ASSERT_TRUE(c.written()) << c.name;
    }
    // Written to the file, for the next process.
    ASSERT_EQ(rig.corvaleSettings({SettingsKeys::periodicDaysOfWeek}),
              QStringLiteral("periodicDaysOfWeek = Monday, Thursday"));
    ASSERT_EQ(rig.corvaleSettings({SettingsKeys::minutesUntilIdle}), QStringLiteral("minutesUntilIdle = 16"));
}

// What the application shows of itself, as the display modes set it.
class ShownPresentation : public DisplayModeView
{
public:
    bool isSystemTrayAvailable() const override { return true; }
    void setTaskbarPresence(bool shown) override { taskbar = shown; }
    void setStatusItemShown(bool shown) override { tray = shown; }
    void activateApplication() override {}
    void setWindowStateShown(bool) override {}
    void showDisplayModeMenu(const DisplayModeMenuState&) override {}
    void showTrayUnavailable(bool) override {}

    bool taskbar = false;
    bool tray = false;
};

TEST(PrefWindowTest, EveryDisplayModeChosenAppliesAtOnceFromEveryOther)
{
    PrefsRig rig;
    ShownPresentation shown;
    DisplayModeController modes(*rig.defaults, shown);
    modes.applyAtStartup();
    modes.applicationDidFinishLaunching();
    rig.setup->showPrefWindow();
    QComboBox* combo = rig.setup->prefWindow()->generalPage()->displayMode();
    const auto choose = [&](int mode) {
        combo->setCurrentIndex(mode);
        Q_EMIT combo->activated(mode);
    };
    using Page = PrefGeneralPage;
    for (int from : {Page::TaskbarAndTray, Page::TaskbarOnly, Page::TrayOnly}) {
        for (int to : {Page::TaskbarAndTray, Page::TaskbarOnly, Page::TrayOnly}) {
            choose(from);
            choose(to);
            EXPECT_EQ(shown.taskbar, to != Page::TrayOnly) << from << " to " << to;
            EXPECT_EQ(shown.tray, to != Page::TaskbarOnly) << from << " to " << to;
            EXPECT_EQ(combo->currentIndex(), to) << "the choice stays as made";
        }
    }
}

TEST(PrefWindowTest, SettingsChangedHereShow)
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
        {"renames", SettingsKeys::followWindowRenames, PlistValue(true),
         [&] { return page->followRenames()->isChecked(); }},
        {"schedule", SettingsKeys::saveTimerPeriodically, PlistValue(true),
         [&] { return page->saveTimerPeriodically()->isChecked(); }},
        {"time", SettingsKeys::periodicSaveTime, PlistValue(QDateTime(QDate(2026, 1, 5), QTime(7, 15))),
         [&] { return page->periodicSaveTime()->time() == QTime(7, 15); }},
        {"format", SettingsKeys::periodicFormatType, PlistValue(0),
         [&] { return page->periodicFormatType()->currentData().toInt() == PeriodicExport::CsvOnly; }},
        {"unknown format reads as both", SettingsKeys::periodicFormatType, PlistValue(7),
         [&] { return page->periodicFormatType()->currentData().toInt() == PeriodicExport::CsvAndDatabase; }},
        {"weekdays", SettingsKeys::periodicDaysOfWeek, PlistValue(1 | 64),
         [&] {
             return page->periodicDaysOfWeek()->selectedSegments() ==
                    PeriodicSchedule::WeekdaySegments{true, false, false, false, false, false, true};
         }},
        {"folder", SettingsKeys::periodicSaveDirectory, PlistValue(QStringLiteral("/srv/exports")),
         [&] { return page->periodicSaveDirectory()->text() == QStringLiteral("/srv/exports"); }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(!c.shown()) << c.name;
        defaults.setObject(c.key, c.value);
        ASSERT_TRUE(c.shown()) << c.name;
    }
}

TEST(PrefWindowTest, SettingsChangedByAnotherProcessShow)
{
    PrefsRig rig;
    PrefWindow* window = rig.setup->prefWindow();
    PrefGeneralPage* page = window->generalPage();
    rig.setup->showPrefWindow();
    const int shortHeight = window->height();
    ASSERT_EQ(rig.corvaleSettings({SettingsKeys::includeIdleInSumofTimes, QStringLiteral("true")}),
              QStringLiteral("includeIdleInSumofTimes = true"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(page->includeIdle()->isChecked()); }));
    rig.corvaleSettings({SettingsKeys::minutesUntilIdle, QStringLiteral("30")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->minutesUntilIdle()->value() == 30; }));
    rig.corvaleSettings({SettingsKeys::periodicSaveTime, QStringLiteral("08:30")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->periodicSaveTime()->time() == QTime(8, 30); }));
    rig.corvaleSettings({SettingsKeys::saveTimerPeriodically, QStringLiteral("yes")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->height() == window->bigHeight(); }));
    ASSERT_TRUE(window->height() > shortHeight);
    ASSERT_TRUE(rig.database->periodicExport().timerIsActive());
    rig.corvaleSettings({QStringLiteral("--unset"), SettingsKeys::includeIdleInSumofTimes});
    ASSERT_TRUE(QTest::qWaitFor([&] { return bool(!page->includeIdle()->isChecked()); }));
    // A change made here still reaches the file after the other process wrote it.
    page->includeSeconds()->click();
    ASSERT_EQ(rig.corvaleSettings({SettingsKeys::includeSecondsWhenCopyingTime}),
              QStringLiteral("includeSecondsWhenCopyingTime = true"));
    ASSERT_EQ(rig.corvaleSettings({SettingsKeys::minutesUntilIdle}), QStringLiteral("minutesUntilIdle = 30"));
}

TEST(PrefWindowTest, WhereWindowsStayInTheTaskbarTheTrayOnlyChoiceIsGreyedAndTheSettingKept)
{
    PrefsRig rig(QString(), false);
    rig.defaults->setInteger(kCVPrefAppType, 0); // tray only, from an X11 session
    rig.setup->showPrefWindow();
    QComboBox* modes = rig.setup->prefWindow()->generalPage()->displayMode();
    auto* model = qobject_cast<QStandardItemModel*>(modes->model());
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(model->item(PrefGeneralPage::TrayOnly)->isEnabled());
    EXPECT_EQ(model->item(PrefGeneralPage::TrayOnly)->toolTip(), DisplayModeController::taskbarStaysReason());
    EXPECT_TRUE(model->item(PrefGeneralPage::TaskbarOnly)->isEnabled());
    EXPECT_EQ(modes->currentIndex(), PrefGeneralPage::TrayOnly) << "the stored setting, shown as it is";
    QTest::keyClick(modes, Qt::Key_Up);
    EXPECT_EQ(modes->currentIndex(), PrefGeneralPage::TaskbarOnly);
    QTest::keyClick(modes, Qt::Key_End);
    EXPECT_NE(modes->currentIndex(), PrefGeneralPage::TrayOnly) << "the greyed choice cannot be made";
    EXPECT_EQ(rig.defaults->integerForKey(kCVPrefAppType), 1);

    PrefsRig x11;
    x11.setup->showPrefWindow();
    auto* x11Model =
        qobject_cast<QStandardItemModel*>(x11.setup->prefWindow()->generalPage()->displayMode()->model());
    EXPECT_TRUE(x11Model->item(PrefGeneralPage::TrayOnly)->isEnabled());
}

TEST(PrefWindowTest, SundayAloneIsMaskOne)
{
    PrefsRig rig;
    WeekdaySelector* weekdays = rig.setup->periodicDaysOfWeek();
    ASSERT_TRUE(weekdays->segmentButton(4)->isChecked()); // the default: Thursday
    weekdays->segmentButton(0)->click();
    weekdays->segmentButton(4)->click();
    ASSERT_EQ(storedMask(*rig.defaults), 1u);
    // Shown again as stored, whatever the buttons showed meanwhile.
    weekdays->setSelectedSegments({});
    rig.setup->showPrefWindow();
    ASSERT_EQ(weekdays->selectedSegments(),
              (PeriodicSchedule::WeekdaySegments{true, false, false, false, false, false, false}));
}
