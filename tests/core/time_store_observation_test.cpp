// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/PropertyObservable.h"
#include "time_store_test_support.h"

#include <functional>
#include <gtest/gtest.h>

using namespace corvale;
using corvale::testing::RecordingObserver;

namespace {

// An observer that runs a piece of code when it hears a change.
struct ActingObserver : PropertyObserver
{
    std::function<void()> onDidChange;
    int calls = 0;
    void didChange(PropertyObservable*, const QString&, const PropertyChange&) override
    {
        ++calls;
        if (onDidChange)
            onDidChange();
    }
};

} // namespace

// Nodes are many and mostly unobserved: an object nobody watches carries one
// pointer beyond its vtable.
static_assert(sizeof(PropertyObservable) <= 2 * sizeof(void*));

TEST(PropertyObservation, DeliversOnlyTheRegisteredPropertyOnceEach)
{
    PropertyObservable object;
    RecordingObserver observer;
    EXPECT_FALSE(object.hasObservers());
    object.addObserver(&observer, QStringLiteral("name"));
    object.addObserver(&observer, QStringLiteral("name")); // kept once
    EXPECT_TRUE(object.isObservedBy(&observer, QStringLiteral("name")));

    object.willChangeValueForKey(QStringLiteral("sortName"));
    object.willChangeValueForKey(QStringLiteral("name"));
    object.didChangeValueForKey(QStringLiteral("name"), {QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(observer.trace(), (std::vector<QString>{"will name", "did name"}));
    EXPECT_EQ(observer.events.back().change.oldValue, QStringLiteral("A"));
    EXPECT_EQ(observer.events.back().change.newValue, QStringLiteral("B"));

    object.removeObserver(&observer, QStringLiteral("name"));
    EXPECT_FALSE(object.hasObservers());
    object.didChangeValueForKey(QStringLiteral("name"));
    EXPECT_EQ(observer.events.size(), 2u);
}

TEST(PropertyObservation, RemovalAndAdditionDuringADeliveryAreSafe)
{
    PropertyObservable object;
    ActingObserver first, second, late;
    first.onDidChange = [&] {
        object.removeObserver(&first);
        object.removeObserver(&second, QStringLiteral("children"));
        object.addObserver(&late, QStringLiteral("children"));
    };
    object.addObserver(&first, QStringLiteral("children"));
    object.addObserver(&second, QStringLiteral("children"));

    object.didChangeValueForKey(QStringLiteral("children"));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 0); // removed before its turn
    EXPECT_EQ(late.calls, 0);   // added during the delivery

    object.didChangeValueForKey(QStringLiteral("children"));
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(late.calls, 1);
}

TEST(PropertyObservation, NestedAnnouncementsReachEveryone)
{
    PropertyObservable object;
    ActingObserver relay;
    RecordingObserver recorder;
    relay.onDidChange = [&] {
        if (relay.calls == 1)
            object.didChangeValueForKey(QStringLiteral("activeTimeString"));
    };
    object.addObserver(&relay, QStringLiteral("activeTimeString"));
    object.addObserver(&recorder, QStringLiteral("activeTimeString"));
    object.didChangeValueForKey(QStringLiteral("activeTimeString"));
    EXPECT_EQ(relay.calls, 2);
    EXPECT_EQ(recorder.events.size(), 2u);
}
