// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The display modes on the main window: the toolbar pop-up's face and items
// follow the mode and switch it; with the taskbar presence off the menu bar
// hides but its commands stay on their keys; a desktop without a tray keeps
// the window in the taskbar and says so in the window.

#include "app/WindowDisplayModes.h"
#include "mainwindow/CVWindow.h"
#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "shell/DisplayModeController.h"
#include "shell/StatusMenuHost.h"
#include "shell/StatusMenuModel.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

class NoMenuHost : public StatusMenuHost
{
public:
    std::vector<ProjectRecord> projects() const override { return {}; }
    TimeStoreNodeList applicationObjects() const override { return {}; }
    std::shared_ptr<TimeStoreCategory> timeStoreCategoryForProjectDict(const ProjectRecord&) override
    {
        return nullptr;
    }
    QString totalTimeStringForAllObjects(int) const override { return QString(); }
    bool isRunning() const override { return false; }
    void toggleCounting() override {}
    void setWindowStateShown(bool) override {}
    void showPrefWindow() override {}
    void showAboutBox() override {}
    void terminate() override {}
};

class DisplayModesWindow : public ::testing::Test
{
protected:
    DisplayModesWindow()
    {
        DefaultSettings::registerDefaultSettings(defaults, QStringLiteral("/nonexistent"));
        view.setController(&modes);
    }
    void launch(int appType, bool tray)
    {
        defaults.setInteger(kCVPrefAppType, appType);
        defaults.setBool(kCVPrefShowMenuItem, tray);
        modes.applyAtStartup();
        modes.applicationDidFinishLaunching();
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    QLabel* trayNote() const
    {
        for (QLabel* label : window.statusBar()->findChildren<QLabel*>()) {
            if (label->text().contains(QStringLiteral("tray")))
                return label;
        }
        return nullptr;
    }

    UserDefaults defaults;
    NoMenuHost host;
    StatusMenuModel menuModel{host};
    CVWindow window;
    int raised = 0;
    WindowDisplayModes view{window, menuModel, [this] { ++raised; }};
    DisplayModeController modes{defaults, view};
};

TEST_F(DisplayModesWindow, ThePopUpFollowsTheModeAndSwitchesIt)
{
    launch(1, false);
    EXPECT_EQ(view.dockItem().text(), QStringLiteral("Hide Taskbar Entry"));
    EXPECT_FALSE(view.dockItem().isEnabled()) << "the last presentation cannot be switched off";
    EXPECT_TRUE(view.menuItem().isEnabled());
    EXPECT_TRUE(window.findChildren<QToolButton*>().contains(&view.popUp())) << "in the toolbar";
    EXPECT_EQ(view.popUp().toolButtonStyle(), Qt::ToolButtonTextUnderIcon) << "labelled as its neighbours";
    EXPECT_FALSE(view.popUp().text().isEmpty());

    view.menuItem().trigger();
    EXPECT_TRUE(defaults.boolForKey(kCVPrefShowMenuItem));
    EXPECT_EQ(view.menuItem().text(), QStringLiteral("Hide Tray Icon"));
    EXPECT_TRUE(view.dockItem().isEnabled());
}

TEST_F(DisplayModesWindow, WithoutTheTaskbarPresenceTheMenuBarHidesAndItsKeysStillWork)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP()
            << "this platform has a tray; the menu-bar-only case needs one to hide the taskbar entry";
    // Without a tray the taskbar presence stays, so ask for it directly.
    launch(1, false);
    view.setTaskbarPresence(false);
    EXPECT_FALSE(window.menuBar()->isVisible());
    QSignalSpy found(window.actions().find, &QAction::triggered);
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(found.count(), 1) << "Ctrl+F reaches its command with the menu bar hidden";

    view.setTaskbarPresence(true);
    EXPECT_TRUE(window.menuBar()->isVisible());
    QTest::keyClick(&window, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(found.count(), 2) << "and once, not twice, with it shown again";
}

TEST_F(DisplayModesWindow, ADesktopWithoutATrayKeepsTheWindowInTheTaskbarAndSaysSo)
{
    if (QSystemTrayIcon::isSystemTrayAvailable())
        GTEST_SKIP() << "this platform has a tray";
    launch(0, true);
    EXPECT_TRUE(window.menuBar()->isVisible()) << "the taskbar presence stays";
    EXPECT_EQ(view.tray(), nullptr);
    ASSERT_NE(trayNote(), nullptr);
    EXPECT_TRUE(trayNote()->isVisible());
    EXPECT_EQ(defaults.integerForKey(kCVPrefAppType), 0) << "the settings are kept for a desktop with a tray";
    EXPECT_TRUE(defaults.boolForKey(kCVPrefShowMenuItem));
}

} // namespace
