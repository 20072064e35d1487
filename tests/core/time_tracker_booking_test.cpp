// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Scripted desktop scenarios: the tracker books exact ManualClock seconds to
// the front application and its front window.

#include "Classes/TimeActivatorScreenCapture.h"
#include "engine_test_support.h"
#include "files/TimeTrackerArchive.h"

#include <functional>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const ActiveApplication kScreenSaver{QStringLiteral("ScreenSaverEngine"), QString(), 900};
const ActiveApplication kLoginWindow{QStringLiteral("loginwindow"), QString(), 901};

// Every scenario starts with the Editor in front showing "Draft" (window
// 1001) and the tracker running, at a tick.
class Booking : public ::testing::Test
{
protected:
    Booking() : ticker(*rig.tracker)
    {
        rig.bringToFront(kEditor, QStringLiteral("Draft"));
        rig.tracker->timeActivator().createComputeTimerForController(&ticker);
        rig.tracker->setIsRunning(true);
    }

public:
    void setTitle(int windowIndex, const QString& title)
    {
        rig.desktop.setWindowTitle(EngineRig::windowNumber(kEditor, windowIndex), title);
    }

protected:
    EngineRig rig;
    DirectTicker ticker;
};

struct Scenario
{
    const char* name;
    std::function<void(Booking&, EngineRig&)> script;
    std::vector<Expected> expected;
    QStringList editorWindows = {}; // empty: not checked
};

const QString E = QStringLiteral("Editor");
const QString B = QStringLiteral("Browser");
const QString I = QStringLiteral("Idle");
const QString Draft = QStringLiteral("Draft");

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class BookingScenario : public Booking, public ::testing::WithParamInterface<Scenario>
{
};

TEST_P(BookingScenario, BooksExactSeconds)
{
    const Scenario& scenario = GetParam();
    scenario.script(*this, rig);
    expectBooked(rig, scenario.expected, scenario.name);
    if (!scenario.editorWindows.isEmpty()) {
        EXPECT_EQ(rig.windowNames(E), scenario.editorWindows) << scenario.name;
    }
}

const Scenario kScenarios[] = {
    {"one tick books a tenth of a second to window and application",
     [](Booking&, EngineRig& r) { r.wait(0.1); },
     {{E, {}, 0.1}, {E, Draft, 0.1}}},
    {"a switch at a tick moves the time to the new front application",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.bringToFront(kBrowser, QStringLiteral("News"));
         r.wait(2.0);
     },
     {{E, {}, 1.0}, {E, Draft, 1.0}, {B, {}, 2.0}, {B, QStringLiteral("News"), 2.0}}},
    {"a switch between ticks books nothing of the part before it",
     [](Booking&, EngineRig& r) {
         r.wait(1.05);
         r.bringToFront(kBrowser, QStringLiteral("News"));
         r.wait(1.95);
     },
     {{E, {}, 1.0}, {E, Draft, 1.0}, {B, {}, 1.95}, {B, QStringLiteral("News"), 1.95}}},
    {"a new title in the same window is a switch to the document of that title",
     [](Booking& t, EngineRig& r) {
         r.wait(1.0);
         t.setTitle(1, QStringLiteral("Report (edited)"));
         r.wait(1.0);
     },
     {{E, {}, 2.0}, {E, Draft, 1.0}, {E, QStringLiteral("Report"), 1.0}},
     {Draft, QStringLiteral("Report")}},
    {"tabs of one window keep their own times, also when shown again",
     [](Booking& t, EngineRig& r) {
         r.wait(10.0);
         t.setTitle(1, QStringLiteral("Budget 2027.ods"));
         r.wait(5.0);
         t.setTitle(1, QStringLiteral("Letter to bank.odt"));
         r.wait(3.0);
         t.setTitle(1, Draft);
         r.wait(2.0);
     },
     {{E, {}, 20.0},
      {E, Draft, 12.0},
      {E, QStringLiteral("Budget 2027.ods"), 5.0},
      {E, QStringLiteral("Letter to bank.odt"), 3.0}},
     {QStringLiteral("Budget 2027.ods"), Draft, QStringLiteral("Letter to bank.odt")}},
    {"with followWindowRenames a new title renames the document",
     [](Booking& t, EngineRig& r) {
         r.defaults.setBool(SettingsKeys::followWindowRenames, true);
         r.wait(1.0);
         t.setTitle(1, QStringLiteral("Report (edited)"));
         r.wait(1.0);
     },
     {{E, {}, 2.0}, {E, QStringLiteral("Report"), 2.0}},
     {QStringLiteral("Report")}},
    {"another window of the same application is another document",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.putWindowOnTop(kEditor, QStringLiteral("Notes"), 2);
         r.wait(1.0);
     },
     {{E, {}, 2.0}, {E, Draft, 1.0}, {E, QStringLiteral("Notes"), 1.0}},
     {Draft, QStringLiteral("Notes")}},
    {"back to a window already seen finds its node by window number",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.putWindowOnTop(kEditor, QStringLiteral("Notes"), 2);
         r.wait(1.0);
         r.desktop.raiseWindow(EngineRig::windowNumber(kEditor, 1));
         r.wait(1.0);
     },
     {{E, {}, 3.0}, {E, Draft, 2.0}, {E, QStringLiteral("Notes"), 1.0}},
     {Draft, QStringLiteral("Notes")}},
    {"a title change in another process's window renames nothing",
     [](Booking&, EngineRig& r) {
         r.putWindowOnTop(kBrowser, QStringLiteral("News"));
         r.desktop.raiseWindow(EngineRig::windowNumber(kEditor, 1));
         r.wait(1.0);
         r.desktop.setWindowTitle(EngineRig::windowNumber(kBrowser, 1), QStringLiteral("Sport"));
         r.wait(1.0);
     },
     {{E, {}, 2.0}, {E, Draft, 2.0}, {B, {}, -1}},
     {Draft}},
    {"a new title the application holds already moves no time between documents",
     [](Booking& t, EngineRig& r) {
         r.wait(30.0);
         r.putWindowOnTop(kEditor, QStringLiteral("A"), 2);
         r.wait(5.0);
         t.setTitle(2, Draft);
         r.wait(1.0);
     },
     {{E, {}, 36.0}, {E, Draft, 31.0}, {E, QStringLiteral("A"), 5.0}},
     {QStringLiteral("A"), Draft}},
    {"with followWindowRenames renaming into a name the application holds joins the two documents",
     [](Booking& t, EngineRig& r) {
         r.defaults.setBool(SettingsKeys::followWindowRenames, true);
         r.wait(30.0);
         r.putWindowOnTop(kEditor, QStringLiteral("A"), 2);
         r.wait(5.0);
         t.setTitle(2, Draft);
         r.wait(1.0);
     },
     {{E, {}, 36.0}, {E, Draft, 36.0}},
     {Draft}},
    {"while stopped the same rename changes nothing",
     [](Booking& t, EngineRig& r) {
         r.wait(30.0);
         r.putWindowOnTop(kEditor, QStringLiteral("A"), 2);
         r.wait(5.0);
         r.tracker->setIsRunning(false);
         t.setTitle(2, Draft);
         r.wait(1.0);
     },
     {{E, {}, 35.0}, {E, Draft, 30.0}, {E, QStringLiteral("A"), 5.0}},
     {QStringLiteral("A"), Draft}},
    {"nothing in front books to the pseudo application Desktop, not to the one before",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.desktop.windows().clear(); // the Editor quit
         r.desktop.switchToApplication({});
         r.wait(2.0);
         r.bringToFront(kBrowser, QStringLiteral("News"));
         r.wait(1.0);
     },
     {{E, {}, 1.0}, {E, Draft, 1.0}, {QStringLiteral("Desktop"), {}, 2.0}, {B, {}, 1.0}}},
    {"nothing in front books to the application of the desktop's own window",
     [](Booking&, EngineRig& r) {
         WindowRecord background =
             FakeDesktop::window(500, 5001, QStringLiteral("Desktop"), QStringLiteral("Pcmanfm"), 1);
         background.desktop = true;
         r.desktop.windows().push_back(background);
         r.desktop.windows().push_back(
             FakeDesktop::window(500, 5002, QStringLiteral("Files"), QStringLiteral("Pcmanfm")));
         r.wait(1.0);
         r.desktop.switchToApplication({});
         r.wait(1.0);
         // The desktop clicked: its own window is the active one, which is no document.
         r.desktop.switchToApplication({QStringLiteral("Pcmanfm"), QString(), 500, 5001});
         r.wait(1.0);
     },
     {{E, {}, 1.0},
      {QStringLiteral("Pcmanfm"), {}, 2.0},
      {QStringLiteral("Pcmanfm"), QStringLiteral("Files"), -1},
      {QStringLiteral("Desktop"), {}, -1}}},
    {"a focused window below another of its application is the front window",
     [](Booking&, EngineRig& r) {
         r.putWindowOnTop(kEditor, QStringLiteral("Notes"), 2);
         r.putWindowOnTop(kEditor, Draft, 1); // Draft stays on top
         ActiveApplication focused = kEditor;
         focused.activeWindow = EngineRig::windowNumber(kEditor, 2);
         r.desktop.switchToApplication(focused);
         r.wait(2.0);
         // A focused palette is no document: the topmost normal window is.
         r.desktop.windows().insert(
             r.desktop.windows().begin(),
             FakeDesktop::window(kEditor.processId, 1009, QStringLiteral("Colours"), E, 3));
         focused.activeWindow = 1009;
         r.desktop.setActiveApplication(focused);
         r.wait(1.0);
     },
     {{E, {}, 3.0}, {E, Draft, 1.0}, {E, QStringLiteral("Notes"), 2.0}},
     {Draft, QStringLiteral("Notes")}},
    {"windows of an unknown process never join a pseudo application or the one before",
     [](Booking&, EngineRig& r) {
         r.desktop.windows().insert(
             r.desktop.windows().begin(),
             FakeDesktop::window(0, 7, QStringLiteral("Mystery"), QStringLiteral("remote")));
         r.wait(1.0);
         r.desktop.switchToApplication(kLoginWindow);
         r.wait(2.0);
         r.desktop.switchToApplication({});
         r.wait(3.0);
     },
     {{E, {}, 1.0},
      {I, {}, 2.0},
      {I, QStringLiteral("Mystery"), -1},
      {QStringLiteral("Desktop"), {}, 3.0},
      {QStringLiteral("Desktop"), QStringLiteral("Mystery"), -1},
      {E, QStringLiteral("Mystery"), -1}},
     {Draft}},
    {"a window without a title is named after its owner",
     [](Booking&, EngineRig& r) {
         r.bringToFront(kTerminal, std::nullopt);
         r.wait(1.0);
     },
     {{QStringLiteral("Terminal"), {}, 1.0}, {QStringLiteral("Terminal"), QStringLiteral("Terminal"), 1.0}}},
    {"a title that gives no document books the application alone",
     [](Booking&, EngineRig& r) {
         r.bringToFront(kBrowser, QStringLiteral("(3) Inbox"));
         r.wait(1.0);
     },
     {{B, {}, 1.0}}},
    {"screen saver and lock screen book to Idle",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.desktop.switchToApplication(kScreenSaver);
         r.wait(2.0);
         r.desktop.switchToApplication(kLoginWindow);
         r.wait(3.0);
         r.bringToFront(kEditor, Draft);
         r.wait(1.0);
     },
     {{E, {}, 2.0},
      {E, Draft, 2.0},
      {I, {}, 5.0},
      {QStringLiteral("ScreenSaverEngine"), {}, -1},
      {QStringLiteral("loginwindow"), {}, -1}}},
    {"wall-clock steps book nothing extra and nothing negative",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.clock.jumpWallClock(3600);
         r.wait(1.0);
         r.clock.jumpWallClock(-7200);
         r.wait(1.0);
     },
     {{E, {}, 3.0}, {E, Draft, 3.0}}},
    {"an hour stopped books nothing",
     [](Booking&, EngineRig& r) {
         r.wait(1.0);
         r.tracker->setIsRunning(false);
         r.wait(3600);
         r.tracker->setIsRunning(true);
         r.wait(1.0);
     },
     {{E, {}, 2.0}, {E, Draft, 2.0}}},
};

INSTANTIATE_TEST_SUITE_P(Desktop, BookingScenario, ::testing::ValuesIn(kScenarios));

TEST_F(Booking, TicksLostWhileRunningBookTheGapAtTheNextTick)
{
    rig.wait(1.0);
    rig.tracker->timeActivator().destroyComputeTimer();
    rig.wait(10.0);
    EXPECT_NEAR(rig.appSeconds(E), 1.0, 1e-9);
    rig.tracker->timeActivator().createComputeTimerForController(&ticker);
    rig.wait(0.1);
    EXPECT_NEAR(rig.appSeconds(E), 11.1, 1e-9);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 11.1, 1e-9);
}

TEST_F(Booking, AFreezeBetweenTicksBooksEverySecondOnce)
{
    rig.wait(1.0);
    rig.clock.advance(0.05); // halfway to the next tick
    rig.tracker->branchNode(rig.window(E, Draft));
    rig.wait(9.95);
    double windows = 0;
    for (const auto& w : rig.app(E)->windows())
        windows += w->activeTime();
    EXPECT_NEAR(rig.appSeconds(E), 11.0, 1e-6);
    EXPECT_NEAR(windows, 11.0, 1e-6);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 10.0, 1e-6); // the fresh node counts from the last tick
}

TEST_F(Booking, TitleChangesWriteNoRegistryFile)
{
    const int before = rig.registry.manager().fileWriteCount();
    for (const bool follow : {false, true}) {
        rig.defaults.setBool(SettingsKeys::followWindowRenames, follow);
        for (int i = 0; i < 20; ++i) {
            setTitle(1, QStringLiteral("Tab %1").arg(i % 3));
            rig.wait(0.1);
        }
    }
    // The registry follows the database at its next save, once.
    EXPECT_EQ(rig.registry.manager().fileWriteCount(), before);
}

TEST_F(Booking, WithoutARegisteredControllerPollsGoOnButBookNothing)
{
    rig.tracker->timeActivator().destroyComputeTimer();
    const int readsBefore = rig.desktop.windowListReads();
    setTitle(1, QStringLiteral("Report"));
    rig.wait(1.0);
    EXPECT_GE(rig.desktop.windowListReads() - readsBefore, 10);
    // The new title reached the running tracker; no tick booked anything.
    EXPECT_EQ(rig.windowNames(E), (QStringList{Draft, QStringLiteral("Report")}));
    EXPECT_NEAR(rig.appSeconds(E), 0.0, 1e-9);
}

TEST_F(Booking, ANewApplicationAsksTheProjectsToRefresh)
{
    NotificationCounter refresh(rig.notifications, kCorvaleRefreshProjectsNotification);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.bringToFront(kEditor, Draft);
    EXPECT_EQ(refresh.posts.size(), 1u); // the Browser node; the Editor was known
}

TEST_F(Booking, ResetEmptiesTheStoreAndTheFrontApplicationReturnsWithItsUuid)
{
    rig.wait(5.0);
    const QByteArray editorUuid = rig.app(E)->uuid();
    const QDateTime before = rig.tracker->lastResetDate();
    RecordingObserver observer;
    rig.tracker->addObserver(&observer, QStringLiteral("timeSet"));
    rig.tracker->addObserver(&observer, QStringLiteral("lastResetDate"));
    rig.wait(1.0);

    rig.tracker->reset();

    ASSERT_EQ(rig.tracker->fullTimeSet().size(), 1u);
    EXPECT_EQ(rig.app(E)->uuid(), editorUuid);
    EXPECT_EQ(rig.appSeconds(E), 0.0);
    EXPECT_EQ(rig.windowSeconds(E, Draft), 0.0);
    EXPECT_GT(rig.tracker->lastResetDate(), before);
    const auto trace = observer.trace();
    EXPECT_EQ(trace.front(), QStringLiteral("will timeSet"));
    EXPECT_NE(std::find(trace.begin(), trace.end(), QStringLiteral("did lastResetDate")), trace.end());
    rig.wait(1.0);
    EXPECT_NEAR(rig.appSeconds(E), 1.0, 1e-9);
    rig.tracker->removeObserver(&observer);
}

TEST_F(Booking, ResetWhileStoppedLeavesTheStoreEmpty)
{
    rig.wait(1.0);
    rig.tracker->setIsRunning(false);
    rig.tracker->reset();
    EXPECT_TRUE(rig.tracker->fullTimeSet().empty());
    EXPECT_EQ(rig.tracker->activeStoreApp(), nullptr);
    EXPECT_EQ(rig.tracker->activeStoreWindow(), nullptr);
}

TEST_F(Booking, RemovingTheActiveApplicationPicksTheFrontApplicationAgain)
{
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(2.0);
    rig.bringToFront(kEditor, Draft);
    rig.wait(1.0);
    const QByteArray editorUuid = rig.app(E)->uuid();

    rig.tracker->removeUUIDs({editorUuid});

    // A new Editor node, from the registry's UUID of its name, counts on.
    ASSERT_NE(rig.app(E), nullptr);
    EXPECT_EQ(rig.appSeconds(E), 0.0);
    EXPECT_EQ(rig.tracker->activeStoreApp(), rig.app(E));
    EXPECT_EQ(rig.tracker->fullTimeSet().size(), 2u);
    rig.wait(1.0);
    EXPECT_NEAR(rig.appSeconds(E), 1.0, 1e-9);
    EXPECT_NEAR(rig.appSeconds(B), 2.0, 1e-9);
}

TEST_F(Booking, RemovingTheActiveApplicationWhileStoppedLeavesNoActiveNodeBehind)
{
    rig.wait(1.0);
    rig.tracker->setIsRunning(false);
    rig.tracker->removeUUIDs({rig.app(E)->uuid()});
    EXPECT_TRUE(rig.tracker->fullTimeSet().empty());
    EXPECT_EQ(rig.tracker->activeStoreApp(), nullptr);
    // Its window went with it and must not stay active.
    EXPECT_EQ(rig.tracker->activeStoreWindow(), nullptr);
    setTitle(1, QStringLiteral("Other"));
    rig.wait(1.0);
    EXPECT_TRUE(rig.tracker->fullTimeSet().empty());
}

TEST_F(Booking, RemovingTheActiveWindowReportsTheFrontWindowAgain)
{
    rig.wait(1.0);
    rig.tracker->removeUUIDs({rig.window(E, Draft)->uuid()});
    ASSERT_NE(rig.window(E, Draft), nullptr); // made again for the front window
    EXPECT_EQ(rig.windowSeconds(E, Draft), 0.0);
    EXPECT_NEAR(rig.appSeconds(E), 1.0, 1e-9);
    rig.wait(1.0);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), 1.0, 1e-9);
}

} // namespace

namespace {

bool shownNodesAreInTheStore(const TimeTracker& tracker)
{
    for (const auto& shown : tracker.timeSet()) {
        bool found = false;
        for (const auto& app : tracker.fullTimeSet())
            found = found || app->uuid() == shown->uuid();
        if (!found)
            return false;
    }
    return true;
}

TEST_F(Booking, AFilteredViewDoesNotKeepShowingClearedOrRemovedTimers)
{
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(1.0);
    rig.tracker->setSearchString(QStringLiteral("r")); // Editor, Browser
    ASSERT_EQ(rig.tracker->timeSet().size(), 2u);

    rig.tracker->removeUUIDs({rig.app(E)->uuid()});
    EXPECT_TRUE(shownNodesAreInTheStore(*rig.tracker));
    EXPECT_EQ(rig.tracker->timeSet().size(), 1u);

    rig.tracker->reset();
    EXPECT_TRUE(shownNodesAreInTheStore(*rig.tracker));
}

} // namespace

// A tick that finds nothing changed takes shortcuts (no copy of the title, no
// lookup of the application by name, the front application asked once). The
// change that ends a long quiet run must still be booked from its own tick.
struct QuietRunEnd
{
    const char* name;
    std::function<void(Booking&, EngineRig&)> change;
    Expected afterOneTick;
    double draftSeconds; // Draft's time after that tick
};

void PrintTo(const QuietRunEnd& c, std::ostream* out)
{
    *out << c.name;
}

class AfterQuietTicks : public Booking, public ::testing::WithParamInterface<QuietRunEnd>
{
};

TEST_P(AfterQuietTicks, TheChangeIsSeenOnTheTickItHappens)
{
    rig.wait(10.0);
    ASSERT_NEAR(rig.windowSeconds(E, Draft), 10.0, 1e-9);
    GetParam().change(*this, rig);
    rig.wait(0.1);
    const Expected& expected = GetParam().afterOneTick;
    EXPECT_NEAR(rig.seconds(expected.app, expected.window), expected.seconds, 1e-9);
    EXPECT_NEAR(rig.windowSeconds(E, Draft), GetParam().draftSeconds, 1e-9);
    // The tick's 0.1 s went to the application in front after the change.
    EXPECT_NEAR(rig.appSeconds(E), expected.app == E ? 10.1 : 10.0, 1e-9);
}

const QuietRunEnd kQuietRunEnds[] = {
    {"a new title in the front window",
     [](Booking& t, EngineRig&) { t.setTitle(1, QStringLiteral("Report")); },
     {E, QStringLiteral("Report"), 0.1},
     10.0},
    {"the same title in a string of its own changes nothing",
     [](Booking& t, EngineRig&) { t.setTitle(1, QStringLiteral("Dr") + QStringLiteral("aft")); },
     {E, Draft, 10.1},
     10.1},
    {"another window of the application raised",
     [](Booking&, EngineRig& r) { r.putWindowOnTop(kEditor, QStringLiteral("Notes"), 2); },
     {E, QStringLiteral("Notes"), 0.1},
     10.0},
    {"another application in front, not announced",
     [](Booking&, EngineRig& r) {
         r.putWindowOnTop(kBrowser, QStringLiteral("News"));
         r.desktop.setActiveApplication(kBrowser);
     },
     {B, QStringLiteral("News"), 0.1},
     10.0},
};

INSTANTIATE_TEST_SUITE_P(Tick, AfterQuietTicks, ::testing::ValuesIn(kQuietRunEnds));

TEST_F(Booking, AnApplicationLoadedUnderTheActiveNameTakesTheNextTick)
{
    // The later entry of a name is the one its reports find, also for the
    // application in front while nothing else changes.
    rig.wait(1.0);
    TimeStoreApp* before = rig.app(E);
    TimeTrackerArchive::setArrayRepresentation(*rig.tracker,
                                               TimeTrackerArchive::arrayRepresentation(*rig.tracker));
    TimeStoreApp* loaded = rig.app(E);
    ASSERT_NE(loaded, before);
    const double loadedSeconds = loaded->activeTime();
    rig.wait(0.1);
    EXPECT_NEAR(loaded->activeTime(), loadedSeconds + 0.1, 1e-9);
    EXPECT_NEAR(before->activeTime(), 1.0, 1e-9);
}
