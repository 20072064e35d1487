// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The taskbar presence ("Dock icon") and the tray icon ("menu-bar item"):
// the start-up, the transitions of the toolbar pop-up, the rule that one
// presentation always stays, and a desktop without a tray.

#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "shell/DisplayModeController.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

class RecordingView : public DisplayModeView
{
public:
    bool isSystemTrayAvailable() const override { return trayAvailable; }
    bool canLeaveTaskbar() const override { return leavesTaskbar; }
    void setTaskbarPresence(bool shown) override { taskbar = shown; }
    void setStatusItemShown(bool shown) override { tray = shown; }
    void activateApplication() override { ++activations; }
    void setWindowStateShown(bool shown) override { windowRaises += shown ? 1 : 0; }
    void showDisplayModeMenu(const DisplayModeMenuState& state) override { menu = state; }
    void showTrayUnavailable(bool unavailable) override { trayNotice = unavailable; }

    bool trayAvailable = true;
    bool leavesTaskbar = true;
    bool taskbar = false;
    bool tray = false;
    bool trayNotice = false;
    int activations = 0;
    int windowRaises = 0;
    DisplayModeMenuState menu;
};

enum Mode
{
    DockOnly,
    MenuOnly,
    Both
};

struct Rig
{
    explicit Rig(Mode mode, bool trayAvailable = true, bool leavesTaskbar = true)
    {
        view.leavesTaskbar = leavesTaskbar;
        DefaultSettings::registerDefaultSettings(defaults, QStringLiteral("/nonexistent"));
        defaults.setInteger(kCVPrefAppType, mode == MenuOnly ? 0 : 1);
        defaults.setBool(kCVPrefShowMenuItem, mode != DockOnly);
        view.trayAvailable = trayAvailable;
        modes.applyAtStartup();
        modes.applicationDidFinishLaunching();
        view.activations = view.windowRaises = 0;
    }
    Mode mode() const
    {
        const bool dock = defaults.integerForKey(kCVPrefAppType) == 1;
        const bool menu = defaults.boolForKey(kCVPrefShowMenuItem);
        EXPECT_TRUE(dock || menu) << "never both hidden";
        return dock && menu ? Both : dock ? DockOnly : MenuOnly;
    }

    UserDefaults defaults;
    RecordingView view;
    DisplayModeController modes{defaults, view};
};

struct Transition
{
    Mode from;
    bool dockItem; // else the tray item
    Mode to;
    bool raisesWindow;
};

class Transitions : public ::testing::TestWithParam<Transition>
{
};

TEST_P(Transitions, FollowTheTable)
{
    const Transition t = GetParam();
    Rig rig(t.from);
    if (t.dockItem)
        rig.modes.toggleDockIcon();
    else
        rig.modes.toggleMenuItem();
    EXPECT_EQ(rig.mode(), t.to);
    EXPECT_EQ(rig.view.taskbar, t.to != MenuOnly);
    EXPECT_EQ(rig.view.tray, t.to != DockOnly);
    EXPECT_EQ(rig.view.windowRaises > 0, t.raisesWindow) << "a taskbar switch after launch raises the window";
}

INSTANTIATE_TEST_SUITE_P(DisplayModes, Transitions,
                         ::testing::Values(Transition{Both, true, MenuOnly, true},
                                           Transition{Both, false, DockOnly, false},
                                           // Disabled in the pop-up; invoked anyway the taskbar stays.
                                           Transition{DockOnly, true, DockOnly, true},
                                           Transition{DockOnly, false, Both, false},
                                           Transition{MenuOnly, true, Both, true},
                                           // Disabled in the pop-up; invoked anyway the tray stays.
                                           Transition{MenuOnly, false, MenuOnly, false}));

TEST(DisplayModes, ThePopUpShowsTheModeAndDisablesTheLastPresentation)
{
    struct Case
    {
        Mode mode;
        const char* face;
        bool dockEnabled;
        bool menuEnabled;
        const char* dockTitle;
        const char* menuTitle;
    };
    for (const Case& c :
         {Case{DockOnly, "Display-Dock", false, true, "Hide Taskbar Entry", "Show Tray Icon"},
          Case{MenuOnly, "Display-Menubar", true, false, "Show Taskbar Entry", "Hide Tray Icon"},
          Case{Both, "Display-Both", true, true, "Hide Taskbar Entry", "Hide Tray Icon"}}) {
        Rig rig(c.mode);
        EXPECT_EQ(rig.view.menu.faceImage, QString::fromLatin1(c.face));
        EXPECT_EQ(rig.view.menu.dockItemEnabled, c.dockEnabled) << c.face;
        EXPECT_EQ(rig.view.menu.menuItemEnabled, c.menuEnabled) << c.face;
        EXPECT_EQ(rig.view.menu.dockItemTitle, QString::fromLatin1(c.dockTitle));
        EXPECT_EQ(rig.view.menu.menuItemTitle, QString::fromLatin1(c.menuTitle));
    }
}

TEST(DisplayModes, NeitherAtStartIsTurnedIntoTheTaskbarOnly)
{
    UserDefaults defaults;
    DefaultSettings::registerDefaultSettings(defaults, QStringLiteral("/nonexistent"));
    defaults.setInteger(kCVPrefAppType, 0);
    defaults.setBool(kCVPrefShowMenuItem, false);
    RecordingView view;
    DisplayModeController modes(defaults, view);
    modes.applyAtStartup();
    EXPECT_EQ(defaults.integerForKey(kCVPrefAppType), 1);
    EXPECT_TRUE(view.taskbar);
    modes.applicationDidFinishLaunching();
    EXPECT_FALSE(view.tray);
    EXPECT_EQ(view.windowRaises, 0) << "nothing is raised during the launch";
}

TEST(DisplayModes, WithoutATrayTheTaskbarStaysAndTheTraySettingIsKept)
{
    Rig rig(MenuOnly, false);
    EXPECT_TRUE(rig.view.taskbar);
    EXPECT_FALSE(rig.view.tray);
    EXPECT_TRUE(rig.view.trayNotice) << "the window tells why the setting is not honoured";
    EXPECT_EQ(rig.mode(), MenuOnly) << "kept for a session that has a tray";

    // The panel comes up later.
    rig.view.trayAvailable = true;
    rig.modes.systemTrayAvailabilityChanged();
    EXPECT_FALSE(rig.view.taskbar);
    EXPECT_TRUE(rig.view.tray);
    EXPECT_FALSE(rig.view.trayNotice);
}

TEST(DisplayModes, WhereWindowsCannotLeaveTheTaskbarItStaysGreyedWithTheReasonAndTheSettingIsKept)
{
    Rig rig(MenuOnly, true, false); // a tray-only setting from an X11 session, now on Wayland
    EXPECT_TRUE(rig.view.taskbar) << "the compositor keeps the window in the taskbar";
    EXPECT_TRUE(rig.view.tray);
    EXPECT_FALSE(rig.view.menu.dockItemEnabled);
    EXPECT_EQ(rig.view.menu.dockItemToolTip, DisplayModeController::taskbarStaysReason());
    EXPECT_EQ(rig.view.menu.dockItemTitle, QStringLiteral("Hide Taskbar Entry")) << "as it is shown";
    EXPECT_EQ(rig.view.menu.faceImage, DisplayModeController::kBothImage);
    EXPECT_TRUE(rig.view.menu.menuItemEnabled) << "the tray can still go, the taskbar stays";
    rig.modes.toggleDockIcon();
    EXPECT_EQ(rig.mode(), MenuOnly) << "kept for an X11 session";
    rig.modes.toggleMenuItem();
    EXPECT_EQ(rig.mode(), DockOnly) << "the tray goes; the taskbar entry it stood beside stays";
    EXPECT_TRUE(rig.view.taskbar);
    EXPECT_FALSE(rig.view.tray);

    Rig both(Both, true, false);
    both.modes.toggleDockIcon();
    EXPECT_EQ(both.mode(), Both);
    EXPECT_TRUE(both.view.taskbar);
    both.modes.toggleMenuItem();
    EXPECT_EQ(both.mode(), DockOnly);
    EXPECT_FALSE(both.view.menu.dockItemEnabled);

    EXPECT_FALSE(DisplayModeController::platformLetsWindowsLeaveTaskbar(QStringLiteral("wayland")));
    EXPECT_FALSE(DisplayModeController::platformLetsWindowsLeaveTaskbar(QStringLiteral("wayland-egl")));
    EXPECT_TRUE(DisplayModeController::platformLetsWindowsLeaveTaskbar(QStringLiteral("xcb")));
}

} // namespace
