// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The document's notifications (kCorvale...Notification), delivered at once
// and on the calling thread (the main thread) to every observer of the name.
// The document owns the centre and hands it to the tracker and the project
// list.

#include "plist/PropertyList.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace corvale {

// The projects should show their nodes again (new node, frozen node, rename of
// a frozen application). No user info.
inline const QString kCorvaleRefreshProjectsNotification =
    QStringLiteral("kCorvaleRefreshProjectsNotification");
// A node was frozen and took a new UUID. User info: {kCorvaleBranchNodeOldUUIDKey: data,
// kCorvaleBranchNodeNewUUIDKey: data}; one notification per replaced UUID.
inline const QString kCorvaleBranchNodeNotification = QStringLiteral("kCorvaleBranchNodeNotification");
inline const QString kCorvaleBranchNodeOldUUIDKey = QStringLiteral("Old UUID");
inline const QString kCorvaleBranchNodeNewUUIDKey = QStringLiteral("New UUID");

// An application's rule names timer sets its timer should be a member of (the
// timer appeared, or the rule was saved). User info: {kCorvaleTimerSetsUUIDKey:
// the timer's UUID (data), kCorvaleTimerSetsNamesKey: array of set names}.
inline const QString kCorvaleFileIntoTimerSetsNotification =
    QStringLiteral("kCorvaleFileIntoTimerSetsNotification");
inline const QString kCorvaleTimerSetsUUIDKey = QStringLiteral("UUID");
inline const QString kCorvaleTimerSetsNamesKey = QStringLiteral("Timer Sets");

struct Notification
{
    QString name;
    PlistDictionary userInfo;
};

class NotificationCenter
{
public:
    using Handler = std::function<void(const Notification&)>;
    using Token = std::uint64_t; // 0 is never a valid token

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    // An empty name observes every notification.
    Token addObserver(const QString& name, Handler handler);
    // Safe from inside a handler; a removed observer gets nothing more, even
    // from the post being delivered. Unknown tokens are ignored.
    void removeObserver(Token token);
    // Calls the observers of the name in the order they registered. Observers
    // added during the delivery are not called for it.
    void post(const QString& name, const PlistDictionary& userInfo = {});

    std::size_t observerCount() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// Removes its observer when it goes away: for owners whose registrations must
// end with them.
class NotificationRegistration
{
public:
    NotificationRegistration() = default;
    NotificationRegistration(NotificationCenter& center, const QString& name,
                             NotificationCenter::Handler handler);
    ~NotificationRegistration();
    NotificationRegistration(NotificationRegistration&& other) noexcept;
    NotificationRegistration& operator=(NotificationRegistration&& other) noexcept;
    NotificationRegistration(const NotificationRegistration&) = delete;
    NotificationRegistration& operator=(const NotificationRegistration&) = delete;

    void reset();
    bool isActive() const { return m_center != nullptr; }

private:
    NotificationCenter* m_center = nullptr;
    NotificationCenter::Token m_token = 0;
};

} // namespace corvale
