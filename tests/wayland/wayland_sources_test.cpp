// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The Wayland layer's logic without a compositor: the toplevel list fed as a
// compositor's events feed it, the choice of sources from what a session
// offers, and the idle time from idle/resumed notices.

#include "platform/wayland/IdleEstimate.h"
#include "platform/wayland/SourceSelector.h"
#include "platform/wayland/ToplevelList.h"

#include <gtest/gtest.h>

using namespace corvale;

namespace {

Toplevel window(std::uint64_t id, const char* appId, const char* title, bool activated)
{
    Toplevel t;
    t.id = id;
    t.appId = QString::fromLatin1(appId);
    t.title = QString::fromLatin1(title);
    t.activated = activated;
    return t;
}

} // namespace

TEST(ToplevelList, aFocusChangeSettlesOnceWithTheNewFrontAndNoMomentWithout)
{
    ToplevelList list;
    list.update(window(1, "foot", "Alpha", true));
    list.update(window(2, "XTerm", "Beta", false));
    ASSERT_TRUE(list.settle());
    EXPECT_EQ(list.frontApplication().name, QStringLiteral("foot"));

    // One batch: the old window's done (nothing activated) comes before the new one's.
    list.update(window(1, "foot", "Alpha", false));
    list.update(window(2, "XTerm", "Beta", true));
    ASSERT_TRUE(list.settle());
    const ActiveApplication front = list.frontApplication();
    EXPECT_EQ(front.name, QStringLiteral("XTerm"));
    const auto& windows = list.windows();
    ASSERT_EQ(windows.size(), 2u);
    // Front first, and found under the front application's process id.
    EXPECT_EQ(windows[0].title, QStringLiteral("Beta"));
    EXPECT_EQ(windows[0].ownerProcessId, front.processId);
    EXPECT_EQ(windows[1].title, QStringLiteral("Alpha"));
    EXPECT_FALSE(list.settle()) << "nothing new since";
}

TEST(ToplevelList, applicationsWithoutProcessIdsGetDistinctStandInsThatNoProcessHas)
{
    ToplevelList list;
    list.update(window(1, "foot", "One", false));
    list.update(window(2, "foot", "Two", false));
    list.update(window(3, "firefox", "Three", true));
    Toplevel real = window(4, "gedit", "Four", false);
    real.processId = 4242;
    list.update(real);
    list.settle();
    std::map<std::uint64_t, std::int64_t> owner;
    for (const WindowRecord& r : list.windows())
        owner[r.windowNumber] = r.ownerProcessId;
    EXPECT_EQ(owner[1], owner[2]) << "one application, one id";
    EXPECT_NE(owner[1], owner[3]);
    EXPECT_LT(owner[1], 0);
    EXPECT_LT(owner[3], 0);
    EXPECT_EQ(owner[4], 4242);
    EXPECT_EQ(list.frontApplication().processId, owner[3]);
}

TEST(ToplevelList, closingTheFrontWindowLeavesNothingInFrontAndAnEmptyTitleIsNone)
{
    ToplevelList list;
    list.update(window(1, "foot", "", true));
    list.settle();
    EXPECT_FALSE(list.windows()[0].title.has_value());
    list.remove(1);
    EXPECT_TRUE(list.settle());
    EXPECT_FALSE(list.hasFront());
    EXPECT_TRUE(list.frontApplication().name.isEmpty());
    EXPECT_TRUE(list.windows().empty());
}

TEST(SourceSelector, picksByWhatTheSessionOffersInOrder)
{
    const QString wlr = QStringLiteral("zwlr_foreign_toplevel_manager_v1");
    const QString ext = QStringLiteral("ext_idle_notifier_v1");
    const QString kde = QStringLiteral("org_kde_kwin_idle");
    struct Case
    {
        const char* what;
        SessionOffer offer;
        PlatformChoice platform;
        FrontSource front;
        IdleSource idle;
        int notWatched;
    };
    auto offer = [](QSet<QString> globals, bool kwin, bool gnome, bool mutter, bool x11,
                    bool wayland = true) {
        SessionOffer o;
        o.waylandGlobals = std::move(globals);
        o.kwinScripting = kwin;
        o.kwinScriptInstalled = kwin;
        o.gnomeExtension = gnome;
        o.mutterIdleMonitor = mutter;
        o.x11 = x11;
        o.waylandDisplay = wayland;
        return o;
    };
    const Case cases[] = {
        {"sway 1.7", offer({wlr, kde}, false, false, false, true), PlatformChoice::Automatic,
         FrontSource::WlrForeignToplevel, IdleSource::KdeIdle, 0},
        {"newer wlroots prefer ext idle", offer({wlr, ext, kde}, false, false, false, false),
         PlatformChoice::Automatic, FrontSource::WlrForeignToplevel, IdleSource::ExtIdleNotify, 0},
        {"KDE Plasma", offer({ext, kde}, true, false, false, true), PlatformChoice::Automatic,
         FrontSource::KWinScript, IdleSource::ExtIdleNotify, 0},
        {"GNOME", offer({}, false, true, true, true), PlatformChoice::Automatic,
         FrontSource::GnomeShellExtension, IdleSource::MutterIdleMonitor, 0},
        // Xwayland windows only, said; idle from the compositor, which sees all input.
        {"GNOME, extension gone", offer({}, false, false, true, true), PlatformChoice::Automatic,
         FrontSource::X11, IdleSource::MutterIdleMonitor, 1},
        {"Plasma without the script", offer({ext, kde}, false, false, false, true), PlatformChoice::Automatic,
         FrontSource::X11, IdleSource::ExtIdleNotify, 1},
        {"Xwayland on weston: no idle either", offer({}, false, false, false, true),
         PlatformChoice::Automatic, FrontSource::X11, IdleSource::None, 2},
        {"weston: nothing fits", offer({}, false, false, false, false), PlatformChoice::Automatic,
         FrontSource::None, IdleSource::None, 1},
        {"wlroots without idle: said, X11 idle not used", offer({wlr}, false, false, false, true),
         PlatformChoice::Automatic, FrontSource::WlrForeignToplevel, IdleSource::None, 1},
        {"--platform x11 on sway", offer({wlr, kde}, false, false, false, true), PlatformChoice::X11,
         FrontSource::X11, IdleSource::X11, 0},
        {"--platform wayland on weston with Xwayland", offer({}, false, false, false, true),
         PlatformChoice::Wayland, FrontSource::None, IdleSource::None, 1},
        {"plain X11", offer({}, false, false, false, true, false), PlatformChoice::Automatic,
         FrontSource::X11, IdleSource::X11, 0},
        {"nothing at all", offer({}, false, false, false, false, false), PlatformChoice::Automatic,
         FrontSource::None, IdleSource::None, 1},
    };
    for (const Case& c : cases) {
        const SourceChoice choice = chooseSources(c.offer, c.platform);
        EXPECT_EQ(choice.front, c.front) << c.what;
        EXPECT_EQ(choice.idle, c.idle) << c.what;
        EXPECT_EQ(choice.notWatched.size(), c.notWatched)
            << c.what << ": " << choice.notWatched.join('|').toStdString();
    }
}

TEST(SourceSelector, theMessageWhenNothingFitsNamesWhatIsMissing)
{
    SessionOffer weston;
    weston.waylandDisplay = true;
    const QString message = chooseSources(weston).notWatched.value(0);
    EXPECT_TRUE(message.contains(QStringLiteral("zwlr_foreign_toplevel_manager_v1")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("org.kde.KWin"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("GNOME Shell extension"))) << message.toStdString();

    SessionOffer kwinWithoutScript = weston;
    kwinWithoutScript.kwinScripting = true;
    EXPECT_TRUE(chooseSources(kwinWithoutScript)
                    .notWatched.value(0)
                    .contains(QStringLiteral("install-desktop-integration")));
}

TEST(IdleEstimate, countsFromTheLastInputOnceIdleAndZeroOnceActive)
{
    const std::uint64_t second = 1000000000;
    IdleEstimate idle(5 * second);
    EXPECT_EQ(idle.idleNanoseconds(100 * second), 0u) << "active until told otherwise";
    idle.idled(100 * second); // no input since 95 s
    EXPECT_EQ(idle.idleNanoseconds(100 * second), 5 * second);
    EXPECT_EQ(idle.idleNanoseconds(160 * second), 65 * second);
    idle.resumed();
    EXPECT_EQ(idle.idleNanoseconds(161 * second), 0u);
    IdleEstimate early(5 * second);
    early.idled(2 * second); // before the clock's fifth second
    EXPECT_EQ(early.idleNanoseconds(3 * second), 3 * second);
}
