// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/NotificationCenter.h"

#include <gtest/gtest.h>
#include <vector>

using namespace corvale;

TEST(NotificationCenter, DeliversByNameInRegistrationOrderWithUserInfo)
{
    NotificationCenter center;
    std::vector<QString> calls;
    center.addObserver(kCorvaleBranchNodeNotification, [&](const Notification& n) {
        calls.push_back(QStringLiteral("first ") + n.userInfo.find(kCorvaleBranchNodeOldUUIDKey)->toData());
    });
    center.addObserver(kCorvaleRefreshProjectsNotification,
                       [&](const Notification&) { calls.push_back("refresh"); });
    center.addObserver(QString(),
                       [&](const Notification& n) { calls.push_back(QStringLiteral("any ") + n.name); });
    center.addObserver(kCorvaleBranchNodeNotification,
                       [&](const Notification&) { calls.push_back("second"); });

    PlistDictionary info;
    info.insert(kCorvaleBranchNodeOldUUIDKey, PlistValue(QByteArray("old")));
    info.insert(kCorvaleBranchNodeNewUUIDKey, PlistValue(QByteArray("new")));
    center.post(kCorvaleBranchNodeNotification, info);
    EXPECT_EQ(calls, (std::vector<QString>{"first old", "any kCorvaleBranchNodeNotification", "second"}));

    calls.clear();
    center.post(QStringLiteral("somethingElse"));
    EXPECT_EQ(calls, (std::vector<QString>{"any somethingElse"}));
}

TEST(NotificationCenter, ObserversMayComeAndGoDuringADelivery)
{
    NotificationCenter center;
    std::vector<QString> calls;
    NotificationCenter::Token second = 0;
    NotificationCenter::Token first =
        center.addObserver(kCorvaleRefreshProjectsNotification, [&](const Notification&) {
            calls.push_back("first");
            center.removeObserver(first);  // itself
            center.removeObserver(second); // one still to be called
            center.addObserver(kCorvaleRefreshProjectsNotification,
                               [&](const Notification&) { calls.push_back("late"); });
        });
    second = center.addObserver(kCorvaleRefreshProjectsNotification,
                                [&](const Notification&) { calls.push_back("second"); });

    center.post(kCorvaleRefreshProjectsNotification);
    EXPECT_EQ(calls, (std::vector<QString>{"first"}));
    center.post(kCorvaleRefreshProjectsNotification);
    EXPECT_EQ(calls, (std::vector<QString>{"first", "late"}));
    EXPECT_EQ(center.observerCount(), 1u);
    center.removeObserver(12345); // unknown: ignored
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, ARegistrationEndsWithItsOwner)
{
    NotificationCenter center;
    const std::size_t before = center.observerCount();
    int calls = 0;
    {
        NotificationRegistration registration(center, kCorvaleRefreshProjectsNotification,
                                              [&](const Notification&) { ++calls; });
        NotificationRegistration moved = std::move(registration);
        // NOLINTNEXTLINE(bugprone-use-after-move): what a move leaves behind is the point
        EXPECT_FALSE(registration.isActive());
        EXPECT_TRUE(moved.isActive());
        center.post(kCorvaleRefreshProjectsNotification);
    }
    center.post(kCorvaleRefreshProjectsNotification);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(center.observerCount(), before);
}
