// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "platform/Clock.h"
#include "time_store_test_support.h"

#include <gtest/gtest.h>
#include <random>

using namespace corvale;
using corvale::testing::RecordingObserver;
using corvale::testing::TemporaryRegistry;

namespace {

PlistDictionary windowDictionary(const QString& name, double seconds, const QByteArray& uuid, bool branched)
{
    PlistDictionary d;
    d.insert(TimeStoreNode::kNameKey, PlistValue(name));
    d.insert(TimeStoreNode::kActiveTimeKey, PlistValue(seconds));
    d.insert(TimeStoreNode::kUUIDKey, PlistValue(uuid));
    d.insert(TimeStoreNode::kBranchedKey, PlistValue(branched));
    return d;
}

PlistDictionary shownName(const QString& name)
{
    PlistDictionary r;
    r.insert(TimeStoreNode::kNameKey, PlistValue(name));
    return r;
}

// Holds posted work until the test runs the next turn.
class QueuedScheduler : public Scheduler
{
public:
    std::unique_ptr<ScheduledTimer> schedule(double, double, bool, std::function<void()>) override
    {
        return nullptr;
    }
    void post(std::function<void()> callback) override { m_posted.push_back(std::move(callback)); }
    void runPending()
    {
        std::vector<std::function<void()>> due;
        due.swap(m_posted);
        for (auto& callback : due)
            callback();
    }

private:
    std::vector<std::function<void()>> m_posted;
};

bool holds(const TimeStoreApp& app, const TimeStoreWindow* window)
{
    for (const auto& w : app.windows()) {
        if (w.get() == window)
            return true;
    }
    return false;
}

class TimeStoreAppTest : public ::testing::Test
{
protected:
    TemporaryRegistry registry;
    TimeStoreApp app{registry.manager(), QStringLiteral("Editor")};
};

} // namespace

TEST_F(TimeStoreAppTest, LeafUntilTwoWindows)
{
    EXPECT_TRUE(app.isLeaf());
    EXPECT_TRUE(app.isApp());
    EXPECT_TRUE(app.children().has_value());
    EXPECT_TRUE(app.children()->empty());
    app.windowStoreForName(QStringLiteral("One"), std::nullopt);
    EXPECT_TRUE(app.isLeaf());
    app.windowStoreForName(QStringLiteral("Two"), std::nullopt);
    EXPECT_FALSE(app.isLeaf());
    EXPECT_EQ(app.children()->size(), 2u);
}

TEST_F(TimeStoreAppTest, FindsByElementFirstThenByNameElseCreates)
{
    RecordingObserver observer;
    app.addObserver(&observer, QStringLiteral("children"));
    app.addObserver(&observer, QStringLiteral("isLeaf"));

    EXPECT_EQ(app.windowStoreForName(QString(), 7), nullptr);
    EXPECT_EQ(app.windowStoreForName(QStringLiteral(""), 7), nullptr);
    EXPECT_EQ(app.windowCount(), 0u);

    TimeStoreWindow* report = app.windowStoreForName(QStringLiteral("Report"), 7);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(report->windowElement(), std::uint64_t{7});
    EXPECT_EQ(report->application(), &app);
    EXPECT_EQ(observer.trace(),
              (std::vector<QString>{"will children", "will isLeaf", "did isLeaf", "did children"}));

    // The element wins over the name: no window "Draft" is made.
    observer.events.clear();
    EXPECT_EQ(app.windowStoreForName(QStringLiteral("Draft"), 7), report);
    EXPECT_EQ(app.windowCount(), 1u);
    EXPECT_TRUE(observer.events.empty());

    // By name: the window takes the new element; no element keeps the old one.
    EXPECT_EQ(app.windowStoreForName(QStringLiteral("Report"), 9), report);
    EXPECT_EQ(report->windowElement(), std::uint64_t{9});
    EXPECT_EQ(app.windowStoreForName(QStringLiteral("Report"), std::nullopt), report);
    EXPECT_EQ(report->windowElement(), std::uint64_t{9});
    // The element it gave up no longer finds it.
    TimeStoreWindow* other = app.windowStoreForName(QStringLiteral("Other"), 7);
    EXPECT_NE(other, report);
    app.removeObserver(&observer);
}

TEST_F(TimeStoreAppTest, RenameOntoAnExistingNameLeavesOneEntry)
{
    TimeStoreWindow* a = app.windowStoreForName(QStringLiteral("A"), 1);
    TimeStoreWindow* b = app.windowStoreForName(QStringLiteral("B"), 2);
    b->addTimeInterval(30);
    const auto keepB = std::static_pointer_cast<TimeStoreWindow>(b->shared_from_this());

    a->setName(QStringLiteral("B"));
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("B")), a);
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("A")), nullptr);
    EXPECT_EQ(app.windowCount(), 1u);
    EXPECT_FALSE(holds(app, b));
    EXPECT_EQ(keepB->application(), nullptr);
    EXPECT_FALSE(keepB->hasObservers());
    // The replaced window's element no longer leads to it.
    EXPECT_EQ(app.windowStoreForName(QStringLiteral("C"), 2)->name(), QStringLiteral("C"));
    // Later renames of the survivor still re-file it.
    a->setName(QStringLiteral("D"));
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("D")), a);
}

TEST_F(TimeStoreAppTest, AFrozenWindowIsFiledByUuidAndNeverFoundAgain)
{
    TimeStoreWindow* report = app.windowStoreForName(QStringLiteral("Report"), 5);
    const QByteArray oldUuid = report->uuid();
    report->setBranched(true);
    report->setName(QStringLiteral("Report (Frozen 4/3/24)"));
    report->setRenamedNameFormatted(shownName(QStringLiteral("Report")));
    report->setUuid(QByteArray(16, 'n'));
    report->clearWindowElement();

    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("Report")), nullptr);
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("Report (Frozen 4/3/24)")), nullptr);
    TimeStoreWindow* fresh = app.windowStoreForName(QStringLiteral("Report"), 5);
    EXPECT_NE(fresh, report);
    EXPECT_EQ(app.windowCount(), 2u);
    // The registry entry went with the frozen name, so the fresh window's UUID is new.
    EXPECT_NE(fresh->uuid(), oldUuid);
    EXPECT_EQ(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreWindowReport (Frozen 4/3/24)")),
              oldUuid);

    // A frozen window renamed onto a live window's name leaves the live one filed.
    report->setName(QStringLiteral("Report"));
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("Report")), fresh);
    EXPECT_EQ(app.windowCount(), 2u);
    fresh->setName(QStringLiteral("Report v2"));
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("Report v2")), fresh);
}

TEST_F(TimeStoreAppTest, WindowsFromAFileKeepFrozenTwinsApart)
{
    app.addChildFromDictionary(PlistDictionary());
    app.addChildFromDictionary(windowDictionary(QString(), 3, QByteArray("u0"), false));
    EXPECT_EQ(app.windowCount(), 0u);
    EXPECT_FALSE(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreWindow")));

    app.addChildFromDictionary(windowDictionary(QStringLiteral("Doc (Frozen)"), 10, QByteArray("u1"), true));
    app.addChildFromDictionary(windowDictionary(QStringLiteral("Doc (Frozen)"), 20, QByteArray("u2"), true));
    app.addChildFromDictionary(windowDictionary(QStringLiteral("Doc"), 30, QByteArray("u3"), false));
    EXPECT_EQ(app.windowCount(), 3u);
    // Under one key, the later window replaces the earlier.
    app.addChildFromDictionary(windowDictionary(QStringLiteral("Doc"), 40, QByteArray("u4"), false));
    EXPECT_EQ(app.windowCount(), 3u);
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("Doc"))->activeTime(), 40.0);
    for (const auto& w : app.windows())
        EXPECT_FALSE(w->windowElement());
}

TEST_F(TimeStoreAppTest, RemoveUUIDsTakesEveryMatchAndAnnouncesOnce)
{
    TimeStoreWindow* a = app.windowStoreForName(QStringLiteral("A"), 1);
    TimeStoreWindow* b = app.windowStoreForName(QStringLiteral("B"), 2);
    app.windowStoreForName(QStringLiteral("C"), 3);
    app.addChildFromDictionary(windowDictionary(QStringLiteral("F"), 1, QByteArray("frozen"), true));
    RecordingObserver observer;
    app.addObserver(&observer, QStringLiteral("children"));

    app.removeUUIDs({QByteArray("nothing")});
    EXPECT_TRUE(observer.events.empty());

    app.removeUUIDs({a->uuid(), b->uuid(), QByteArray("frozen")});
    EXPECT_EQ(observer.trace(), (std::vector<QString>{"will children", "did children"}));
    ASSERT_EQ(app.windowCount(), 1u);
    EXPECT_EQ(app.windows().front()->name(), QStringLiteral("C"));
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("A")), nullptr);
    // Gone from the element index too: element 1 now makes a new window.
    EXPECT_EQ(app.windowStoreForName(QStringLiteral("New"), 1)->name(), QStringLiteral("New"));
    // A frozen window of the removed UUID's key can be filed again.
    app.addChildFromDictionary(windowDictionary(QStringLiteral("F"), 1, QByteArray("frozen"), true));
    EXPECT_EQ(app.windowCount(), 3u);
    app.removeObserver(&observer);
}

TEST_F(TimeStoreAppTest, TakeWindowHandsItOver)
{
    app.windowStoreForName(QStringLiteral("A"), 1)->addTimeInterval(30);
    app.windowStoreForName(QStringLiteral("B"), 2);
    EXPECT_EQ(app.takeWindowFiledUnderName(QStringLiteral("missing")), nullptr);
    std::shared_ptr<TimeStoreWindow> taken = app.takeWindowFiledUnderName(QStringLiteral("A"));
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->activeTime(), 30.0);
    EXPECT_EQ(taken->application(), nullptr);
    EXPECT_EQ(app.windowCount(), 1u);
    // Detached: its changes no longer touch the application.
    taken->setName(QStringLiteral("B"));
    taken->setWindowElement(2);
    EXPECT_EQ(app.windowFiledUnderName(QStringLiteral("B"))->name(), QStringLiteral("B"));
    EXPECT_NE(app.windowFiledUnderName(QStringLiteral("B")), taken.get());
    EXPECT_NE(app.windowStoreForName(QStringLiteral("B"), 2), taken.get());
}

TEST_F(TimeStoreAppTest, WindowsMayOutliveTheirApplication)
{
    std::shared_ptr<TimeStoreWindow> survivor;
    {
        TimeStoreApp shortLived(registry.manager(), QStringLiteral("Brief"));
        TimeStoreWindow* w = shortLived.windowStoreForName(QStringLiteral("Doc"), 3);
        survivor = std::static_pointer_cast<TimeStoreWindow>(w->shared_from_this());
    }
    EXPECT_EQ(survivor->application(), nullptr);
    EXPECT_FALSE(survivor->hasObservers());
    survivor->setWindowElement(4);
    survivor->setName(QStringLiteral("Renamed"));
    EXPECT_EQ(survivor->windowElement(), std::uint64_t{4});
}

// The element index must answer exactly what a scan of the windows would:
// a window holding the element if there is one, else a lookup by name.
TEST_F(TimeStoreAppTest, ElementIndexAgreesWithAScanUnderRandomChanges)
{
    std::mt19937 random(1234);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    for (int step = 0; step < 3000; ++step) {
        const QString name = QStringLiteral("W%1").arg(pick(40));
        const std::uint64_t element = static_cast<std::uint64_t>(pick(30));
        const auto& windows = app.windows();
        switch (pick(6)) {
        case 0:
        case 1: {
            bool held = false;
            for (const auto& w : windows)
                held = held || w->windowElement() == element;
            TimeStoreWindow* found = app.windowStoreForName(name, element);
            ASSERT_NE(found, nullptr);
            if (held) {
                ASSERT_EQ(found->windowElement(), element);
            } else {
                ASSERT_EQ(found->name(), name);
            }
            break;
        }
        case 2:
            if (!windows.empty())
                windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))]->setWindowElement(
                    element);
            break;
        case 3:
            if (!windows.empty())
                windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))]->setName(name);
            break;
        case 4:
            if (!windows.empty())
                app.removeUUIDs(
                    {windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))]->uuid()});
            break;
        case 5:
            if (!windows.empty() && pick(4) == 0) {
                TimeStoreWindow* w =
                    windows[static_cast<std::size_t>(pick(static_cast<int>(windows.size())))].get();
                w->setBranched(true);
                w->setName(name + QStringLiteral(" (Frozen)"));
                w->clearWindowElement();
            }
            break;
        }
        // Every live window is filed under its own name, and nothing else is.
        for (const auto& w : app.windows()) {
            ASSERT_EQ(w->application(), &app);
            if (!w->branched()) {
                ASSERT_EQ(app.windowFiledUnderName(w->name()), w.get());
            }
        }
        for (int n = 0; n < 40; ++n) {
            const QString name = QStringLiteral("W%1").arg(n);
            if (const TimeStoreWindow* filed = app.windowFiledUnderName(name)) {
                ASSERT_EQ(filed->name(), name);
                ASSERT_TRUE(holds(app, filed));
                ASSERT_FALSE(filed->branched());
            }
        }
    }
}

TEST_F(TimeStoreAppTest, AFrozenApplicationAsksForARefreshOnTheNextTurn)
{
    QueuedScheduler clock;
    NotificationCenter notifications;
    app.setScheduler(&clock);
    app.setNotifications(&notifications);
    int refreshes = 0;
    NotificationRegistration registration(notifications, kCorvaleRefreshProjectsNotification,
                                          [&](const Notification&) { ++refreshes; });

    app.setRenamedNameFormatted(shownName(QStringLiteral("Live")));
    clock.runPending();
    EXPECT_EQ(refreshes, 0);

    app.setBranched(true);
    app.setRenamedNameFormatted(shownName(QStringLiteral("Frozen work")));
    EXPECT_EQ(refreshes, 0);
    clock.runPending();
    EXPECT_EQ(refreshes, 1);

    app.refreshProject();
    EXPECT_EQ(refreshes, 2);
}

TEST_F(TimeStoreAppTest, Description)
{
    app.addTimeInterval(2);
    EXPECT_EQ(app.description(), QStringLiteral("Editor (2.000000) []"));
    app.windowStoreForName(QStringLiteral("A"), std::nullopt)->addTimeInterval(1);
    app.windowStoreForName(QStringLiteral("B"), std::nullopt);
    EXPECT_EQ(app.description(), QStringLiteral("Editor (2.000000) [(A -> 1.000000), (B -> 0.000000)]"));
}
