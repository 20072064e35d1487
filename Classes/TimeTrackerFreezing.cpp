// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Freezing ("branching"): a node keeps the time gathered so far under a dated
// name and a new UUID, stops receiving time, and a fresh node of the old name
// counts on. Projects follow the frozen node through kCorvaleBranchNodeNotification.

#include "Classes/FrozenName.h"
#include "Classes/NotificationCenter.h"
#include "Classes/StoreProperties.h"
#include "Classes/TimeActivator.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "platform/Clock.h"

namespace corvale {

namespace {

void postBranchNode(NotificationCenter& notifications, const QByteArray& previousUuid,
                    const QByteArray& newUuid)
{
    PlistDictionary info;
    info.insert(kCorvaleBranchNodeOldUUIDKey, PlistValue(previousUuid));
    info.insert(kCorvaleBranchNodeNewUUIDKey, PlistValue(newUuid));
    notifications.post(kCorvaleBranchNodeNotification, info);
}

PlistDictionary displayNameRecord(const QString& name)
{
    PlistDictionary record;
    record.insert(TimeStoreNode::kNameKey, PlistValue(name));
    return record;
}
} // namespace

QString TimeTracker::frozenNameSuffix() const
{
    return FrozenName::storedSuffix(m_clock.now().toLocalTime().date());
}

void TimeTracker::branchNode(TimeStoreNode* node)
{
    if (!node || node->branched())
        return;
    ChangeBatch batch(*this);
    if (auto* app = dynamic_cast<TimeStoreApp*>(node))
        freezeApplication(app);
    else if (auto* window = dynamic_cast<TimeStoreWindow*>(node))
        freezeWindow(window);
}

void TimeTracker::freezeWindow(TimeStoreWindow* window)
{
    const std::shared_ptr<TimeStoreNode> kept = window->shared_from_this();
    const QString suffix = frozenNameSuffix();
    const QString old = window->name();
    // Frozen first: the application files a frozen window under its UUID when
    // the name changes, so no window of the old name is found there any more.
    window->setBranched(true);
    window->setName(old + suffix);
    window->setRenamedNameFormatted(displayNameRecord(old));
    const QByteArray previousUuid = window->uuid();
    const QByteArray newUuid = brandNewUUID();
    window->setUuid(newUuid);
    window->clearWindowElement();
    noteChanged(window);
    postBranchNode(m_notifications, previousUuid, newUuid);

    // The front window, if it is the one frozen, now makes a fresh node.
    setActiveStoreWindow(nullptr);
    m_timeActivator->mainWindowDidChange();
}

void TimeTracker::freezeApplication(TimeStoreApp* app)
{
    const std::shared_ptr<TimeStoreNode> kept = app->shared_from_this();
    const QString suffix = frozenNameSuffix();
    const QString old = app->name();
    const bool wasActive = app == activeStoreApp();

    // The next activation of that application makes a new node.
    if (const auto it = m_timeDictionary.constFind(old);
        it != m_timeDictionary.constEnd() && it->get() == app) {
        m_timeDictionary.erase(it);
        ++m_timeDictionaryGeneration;
    }
    app->setName(old + suffix);
    // Still unfrozen here, so the display name change asks for no refresh.
    app->setRenamedNameFormatted(displayNameRecord(old));
    app->setBranched(true);

    const QByteArray previousUuid = app->uuid();
    const QByteArray newUuid = brandNewUUID();
    willChangeValueForKey(StoreProperties::timeSet);
    app->setUuid(newUuid);
    noteChanged(app);
    for (const auto& window : app->windows()) {
        const QByteArray previousWindowUuid = window->uuid();
        const QByteArray newWindowUuid = brandNewUUID();
        window->setUuid(newWindowUuid);
        noteChanged(window.get());
        postBranchNode(m_notifications, previousWindowUuid, newWindowUuid);
    }
    didChangeValueForKey(StoreProperties::timeSet);
    postBranchNode(m_notifications, previousUuid, newUuid);

    PlistDictionary info;
    info.insert(kCurrentAppKey, PlistValue(wasActive));
    info.insert(kOldNameKey, PlistValue(old));
    refreshProjects(info);
}

void TimeTracker::refreshProjects(const PlistDictionary& info)
{
    const PlistValue* current = info.find(kCurrentAppKey);
    if (current && (current->isBoolean() ? current->toBool() : current->toInteger() != 0)) {
        // The application as the desktop reported it, so that its rule
        // applies to the fresh node as it did to the frozen one.
        const PlistValue* oldName = info.find(kOldNameKey);
        const QString reported = m_activeReportedName;
        setCurrentApp(!reported.isEmpty() ? reported : oldName ? oldName->toString() : QString());
        setActiveStoreWindow(nullptr);
        m_timeActivator->mainWindowDidChange();
    }
    m_notifications.post(kCorvaleRefreshProjectsNotification);
}

void TimeTracker::branchUUIDs(const std::vector<QByteArray>& uuids)
{
    // Kept alive while freezing, which posts notifications whose observers may
    // change the store.
    const TimeStoreNodeList nodes = timeChildrenForChildUUIDs(uuids, false);
    for (const auto& node : nodes) {
        if (!node->branched())
            branchNode(node.get());
    }
}

} // namespace corvale
