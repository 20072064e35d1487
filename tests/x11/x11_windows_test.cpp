// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeActivatorScreenCapture.h"
#include "platform/Clock.h"
#include "platform/x11/X11Desktop.h"
#include "tests/x11/X11DesktopFixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace corvale;
using namespace corvale::test;

namespace {

class X11Windows : public X11DesktopTest
{
protected:
    std::optional<WindowRecord> window(std::uint64_t number)
    {
        for (const WindowRecord& w : desktop->onScreenWindows()) {
            if (w.windowNumber == number)
                return w;
        }
        return std::nullopt;
    }
    std::optional<WindowRecord> windowOf(const QString& owner)
    {
        for (const WindowRecord& w : desktop->onScreenWindows()) {
            if (w.ownerName == owner)
                return w;
        }
        return std::nullopt;
    }
    int positionOf(const QString& owner)
    {
        const auto& windows = desktop->onScreenWindows();
        for (std::size_t i = 0; i < windows.size(); ++i) {
            if (windows[i].ownerName == owner)
                return static_cast<int>(i);
        }
        return -1;
    }
    bool activate(std::uint64_t window)
    {
        return runTool(QStringLiteral("xdotool"),
                       {QStringLiteral("windowactivate"), QString::number(window)});
    }
};

} // namespace

TEST(X11DesktopConnect, WithoutADisplayThereIsAClearError)
{
    application();
    const QByteArray display = qgetenv("DISPLAY");
    QString error;
    qunsetenv("DISPLAY");
    EXPECT_FALSE(X11Desktop::connect(&error));
    EXPECT_TRUE(error.contains(QStringLiteral("DISPLAY"))) << error.toStdString();
    qputenv("DISPLAY", ":4242");
    EXPECT_FALSE(X11Desktop::connect(&error));
    EXPECT_TRUE(error.contains(QStringLiteral(":4242"))) << error.toStdString();
    qputenv("DISPLAY", display);
}

TEST_F(X11Windows, XtermsAreFrontApplicationsAndWindowsComeFrontToBack)
{
    Xterm alpha(QStringLiteral("AlphaTerm"), QStringLiteral("Alpha notes"));
    Xterm beta(QStringLiteral("BetaTerm"), QStringLiteral("Beta (edited)"));
    ASSERT_TRUE(waitUntil(
        [&] { return windowOf(QStringLiteral("AlphaTerm")) && windowOf(QStringLiteral("BetaTerm")); }));
    const WindowRecord a = *windowOf(QStringLiteral("AlphaTerm"));
    const WindowRecord b = *windowOf(QStringLiteral("BetaTerm"));
    EXPECT_EQ(a.title, QStringLiteral("Alpha notes"));
    EXPECT_EQ(b.title, QStringLiteral("Beta (edited)"));
    EXPECT_EQ(a.ownerProcessId, alpha.processId());
    EXPECT_EQ(b.ownerProcessId, beta.processId());
    EXPECT_EQ(a.layer, 0);
    EXPECT_NE(a.windowNumber, b.windowNumber);

    ASSERT_TRUE(activate(a.windowNumber));
    ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("AlphaTerm"); }));
    const ActiveApplication front = desktop->activeApplication();
    EXPECT_EQ(front.processId, alpha.processId());
    EXPECT_TRUE(front.path.endsWith(QStringLiteral("/xterm"))) << front.path.toStdString();
    EXPECT_EQ(desktop->bundleNameForPath(front.path), QStringLiteral("xterm"));
    ASSERT_TRUE(waitUntil(
        [&] { return positionOf(QStringLiteral("AlphaTerm")) < positionOf(QStringLiteral("BetaTerm")); }));

    ASSERT_TRUE(activate(b.windowNumber));
    ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("BetaTerm"); }));
    EXPECT_TRUE(waitUntil(
        [&] { return positionOf(QStringLiteral("BetaTerm")) < positionOf(QStringLiteral("AlphaTerm")); }));
}

TEST_F(X11Windows, TheDesktopWithNoActiveWindowGivesNoName)
{
    {
        Xterm only(QStringLiteral("OnlyTerm"), QStringLiteral("Only"));
        ASSERT_TRUE(waitUntil([&] { return windowOf(QStringLiteral("OnlyTerm")).has_value(); }));
        ASSERT_TRUE(activate(windowOf(QStringLiteral("OnlyTerm"))->windowNumber));
        ASSERT_TRUE(
            waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("OnlyTerm"); }));
    }
    EXPECT_TRUE(waitUntil([&] { return desktop->activeApplication().name.isEmpty(); }));
    EXPECT_EQ(desktop->activeApplication().processId, 0);
}

TEST_F(X11Windows, TitlesInEveryEncodingArriveSanitised)
{
    TestClient client;
    const xcb_atom_t utf8 = client.atom("UTF8_STRING");
    const xcb_atom_t netWmName = client.atom("_NET_WM_NAME");
    const xcb_atom_t compound = client.atom("COMPOUND_TEXT");
    struct Case
    {
        const char* owner;
        xcb_atom_t property;
        xcb_atom_t type;
        std::string bytes;
        std::optional<QString> title;
    };
    const Case cases[] = {
        {"Latin1Title", XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Caf\xe9 cr\xe8me", QStringLiteral("Café crème")},
        {"BrokenUtf8", netWmName, utf8, "Bad\xff\xfe Name\n\x01", QStringLiteral("Bad\uFFFD\uFFFD Name")},
        {"CompoundTitle", XCB_ATOM_WM_NAME, compound,
         "Stra\xdf"
         "e \x1b%G\xe2\x82\xac\x1b%@",
         QStringLiteral("Straße €")},
        {"NoTitle", XCB_ATOM_NONE, XCB_ATOM_NONE, "", std::nullopt},
    };
    std::vector<xcb_window_t> windows;
    for (const Case& c : cases) {
        const xcb_window_t w = client.createWindow(c.owner);
        if (c.property != XCB_ATOM_NONE)
            client.setBytes(w, c.property, c.type, c.bytes);
        client.map(w);
        windows.push_back(w);
    }
    // _NET_WM_NAME wins over WM_NAME.
    client.setBytes(windows[0], netWmName, utf8, "Preferred");

    ASSERT_TRUE(waitUntil([&] {
        for (xcb_window_t w : windows) {
            if (!window(w))
                return false;
        }
        return window(windows[0])->title == QStringLiteral("Preferred");
    }));
    const QString ourExecutable = QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
    for (std::size_t i = 1; i < std::size(cases); ++i) {
        const WindowRecord record = *window(windows[i]);
        EXPECT_EQ(record.title, cases[i].title) << cases[i].owner;
        EXPECT_EQ(record.ownerName, QString::fromLatin1(cases[i].owner));
        // No _NET_WM_PID on these: the X server names our process.
        EXPECT_EQ(record.ownerProcessId, ::getpid()) << cases[i].owner;
    }
    ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("NoTitle"); }));
    EXPECT_EQ(desktop->activeApplication().path, ourExecutable);
}

TEST_F(X11Windows, LayerFollowsTheWindowType)
{
    TestClient client;
    const xcb_atom_t type = client.atom("_NET_WM_WINDOW_TYPE");
    const xcb_window_t dialog = client.createWindow("DialogWindow");
    client.setAtoms(dialog, type, {client.atom("_NET_WM_WINDOW_TYPE_DIALOG")});
    const xcb_window_t utility = client.createWindow("UtilityWindow");
    // The first type the window manager knows decides.
    client.setAtoms(utility, type,
                    {client.atom("_EXAMPLE_UNKNOWN_TYPE"), client.atom("_NET_WM_WINDOW_TYPE_UTILITY")});
    const xcb_window_t unknown = client.createWindow("UnknownType");
    client.setAtoms(unknown, type, {client.atom("_EXAMPLE_UNKNOWN_TYPE")});
    for (xcb_window_t w : {dialog, utility, unknown})
        client.map(w);
    ASSERT_TRUE(waitUntil([&] { return window(dialog) && window(utility) && window(unknown); }));
    EXPECT_EQ(window(dialog)->layer, 0);
    EXPECT_GT(window(utility)->layer, 0);
    EXPECT_EQ(window(unknown)->layer, 0);

    auto atoms = X11Atoms::intern(client.connection(), [] {});
    const std::pair<const char*, bool> raised[] = {
        {"_NET_WM_WINDOW_TYPE_NORMAL", false}, {"_NET_WM_WINDOW_TYPE_DOCK", true},
        {"_NET_WM_WINDOW_TYPE_DESKTOP", true}, {"_NET_WM_WINDOW_TYPE_TOOLBAR", true},
        {"_NET_WM_WINDOW_TYPE_MENU", true},    {"_NET_WM_WINDOW_TYPE_SPLASH", true},
        {"_NET_WM_WINDOW_TYPE_TOOLTIP", true},
    };
    for (const auto& [name, isRaised] : raised) {
        const xcb_atom_t a = client.atom(name);
        EXPECT_EQ(atoms.layerForWindowTypes(&a, 1) > 0, isRaised) << name;
    }
    EXPECT_EQ(atoms.layerForWindowTypes(nullptr, 0), 0);
}

TEST_F(X11Windows, UnmappedAndMinimisedWindowsAreNotOnScreen)
{
    TestClient client;
    const xcb_window_t w = client.createWindow("Vanishing");
    client.map(w);
    ASSERT_TRUE(waitUntil([&] { return window(w).has_value(); }));
    client.unmap(w);
    EXPECT_TRUE(waitUntil([&] { return !window(w); }));

    Xterm term(QStringLiteral("MinimisedTerm"), QStringLiteral("Soon hidden"));
    ASSERT_TRUE(waitUntil([&] { return windowOf(QStringLiteral("MinimisedTerm")).has_value(); }));
    const std::uint64_t id = windowOf(QStringLiteral("MinimisedTerm"))->windowNumber;
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"), QString::number(id)}));
    EXPECT_TRUE(waitUntil([&] { return !window(id); }));
}

TEST_F(X11Windows, APollWithNothingChangedMakesNoRoundTrip)
{
    Xterm term(QStringLiteral("QuietTerm"), QStringLiteral("Draft"));
    ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().name == QStringLiteral("QuietTerm"); }));
    // Let the window manager finish its own property changes.
    ASSERT_TRUE(waitUntil([&] {
        const std::uint64_t before = desktop->repliesAwaited();
        settle(200);
        desktop->activeApplication();
        desktop->onScreenWindows();
        return desktop->repliesAwaited() == before;
    }));
    const std::uint64_t before = desktop->repliesAwaited();
    const std::vector<WindowRecord> windows = desktop->onScreenWindows();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(desktop->activeApplication().name, QStringLiteral("QuietTerm"));
        EXPECT_EQ(desktop->onScreenWindows(), windows);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(desktop->repliesAwaited(), before);

    const std::uint64_t id = windowOf(QStringLiteral("QuietTerm"))->windowNumber;
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"), {QStringLiteral("set_window"), QStringLiteral("--name"),
                                                    QStringLiteral("Report (edited)"), QString::number(id)}));
    EXPECT_TRUE(waitUntil([&] { return window(id)->title == QStringLiteral("Report (edited)"); }));
    EXPECT_GT(desktop->repliesAwaited(), before);
}

TEST_F(X11Windows, IdleTimeComesInNanoseconds)
{
    ASSERT_TRUE(runTool(QStringLiteral("xdotool"),
                        {QStringLiteral("mousemove"), QStringLiteral("50"), QStringLiteral("60")}));
    const auto fresh = desktop->inputIdleNanoseconds();
    ASSERT_TRUE(fresh.has_value());
    EXPECT_LT(*fresh, 1'000'000'000u);
    settle(300);
    const auto later = desktop->inputIdleNanoseconds();
    ASSERT_TRUE(later.has_value());
    EXPECT_GE(*later, *fresh + 200'000'000u);
}

TEST_F(X11Windows, AWindowFocusedWithoutBeingRaisedIsTheFrontWindow)
{
    TestClient client;
    const xcb_window_t lower = client.createWindow("FocusClient");
    const xcb_window_t upper = client.createWindow("FocusClient");
    client.setBytes(lower, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Lower notes");
    client.setBytes(upper, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, "Upper draft");
    client.map(lower);
    client.map(upper);
    ASSERT_TRUE(waitUntil([&] { return window(lower) && window(upper); }));
    ASSERT_TRUE(activate(upper));
    ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().activeWindow == upper; }));

    // Focus follows the mouse, or a click that does not raise: the window
    // manager names the lower window active and leaves the stacking alone.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(client.connection())).data->root;
    xcb_change_property(client.connection(), XCB_PROP_MODE_REPLACE, root, client.atom("_NET_ACTIVE_WINDOW"),
                        XCB_ATOM_WINDOW, 32, 1, &lower);
    client.sync();
    ASSERT_TRUE(waitUntil([&] { return desktop->activeApplication().activeWindow == lower; }));
    const auto& windows = desktop->onScreenWindows();
    const auto at = [&](xcb_window_t w) {
        return std::find_if(windows.begin(), windows.end(),
                            [w](const WindowRecord& r) { return r.windowNumber == w; });
    };
    EXPECT_LT(at(upper), at(lower)) << "the upper window stays on top";

    const ActiveApplication front = desktop->activeApplication();
    TimeActivatorScreenCapture activator(nullptr, *desktop, systemClock(), qtScheduler());
    activator.fastUpdateWindowNameForPID(front.processId, front.activeWindow);
    ASSERT_TRUE(activator.lastUpdateWindowDict());
    EXPECT_EQ(activator.lastUpdateWindowDict()->windowNumber, lower);
    EXPECT_EQ(activator.windowUpdatingName(), QStringLiteral("Lower notes"));
}

TEST_F(X11Windows, TheDesktopsOwnWindowIsMarked)
{
    TestClient client;
    const xcb_window_t background = client.createWindow("DesktopIcons");
    client.setAtoms(background, client.atom("_NET_WM_WINDOW_TYPE"),
                    {client.atom("_NET_WM_WINDOW_TYPE_DESKTOP")});
    const xcb_window_t normal = client.createWindow("DesktopIcons");
    client.map(background);
    client.map(normal);
    ASSERT_TRUE(waitUntil([&] { return window(background) && window(normal); }));
    EXPECT_TRUE(window(background)->desktop);
    EXPECT_FALSE(window(normal)->desktop);
}
