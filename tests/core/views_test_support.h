// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Scaffolding for the views' tests: small stores built by name and time, a
// tracker on a scripted desktop, and a compact text form of what a view shows
// ("Mail[Archive,Inbox]" for a node shown whole, "Notes{Inbox}" for a pruned
// view of it; children sorted, since a store keeps them in no defined order).

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStorePruneProxy.h"
#include "engine_test_support.h"

#include <QStringList>
#include <initializer_list>
#include <memory>

namespace corvale::testing {

struct WindowSpec
{
    const char* name;
    double seconds;
};

inline void addWindows(TimeStoreApp& app, std::initializer_list<WindowSpec> windows)
{
    for (const WindowSpec& spec : windows)
        app.windowStoreForName(QString::fromUtf8(spec.name), std::nullopt)->addTimeInterval(spec.seconds);
}

inline std::shared_ptr<TimeStoreApp> makeApp(CVUUIDManager& registry, const char* name, double seconds,
                                             std::initializer_list<WindowSpec> windows = {})
{
    auto app = std::make_shared<TimeStoreApp>(registry, QString::fromUtf8(name), seconds);
    addWindows(*app, windows);
    return app;
}

inline QString describeNode(const TimeStoreNode& node)
{
    const bool pruned = dynamic_cast<const TimeStorePruneProxy*>(&node) != nullptr;
    const std::optional<TimeStoreNodeList> children = node.children();
    if (!children || children->empty())
        return node.renamedName();
    QStringList names;
    for (const auto& child : *children)
        names << describeNode(*child);
    names.sort();
    return node.renamedName() + (pruned ? QStringLiteral("{") : QStringLiteral("[")) + names.join(u',') +
           (pruned ? QStringLiteral("}") : QStringLiteral("]"));
}

inline QString describeNodes(const TimeStoreNodeList& nodes)
{
    QStringList parts;
    for (const auto& node : nodes)
        parts << describeNode(*node);
    parts.sort();
    return parts.join(u' ');
}

// The engine's tracker rig, with the sum's two settings registered at their
// defaults and a store the test fills by hand.
class ViewsRig : public EngineRig
{
public:
    ViewsRig()
    {
        PlistDictionary registered;
        registered.insert(SettingsKeys::includeIdleInSumofTimes, PlistValue(false));
        registered.insert(SettingsKeys::includeSelfInSumofTimes, PlistValue(true));
        defaults.registerDefaults(registered);
        // Registering announces nothing: the tracker reads the settings anew.
        settings = std::make_unique<TrackerSettings>(defaults, *tracker);
    }

    TimeStoreApp& addApp(const char* name, double seconds, std::initializer_list<WindowSpec> windows = {})
    {
        TimeStoreApp* app = tracker->addWindowWithName(QString::fromUtf8(name), seconds);
        addWindows(*app, windows);
        return *app;
    }
    TimeStoreApp& app(const char* name) const { return *EngineRig::app(QString::fromUtf8(name)); }
    TimeStoreWindow& window(const char* appName, const char* windowName) const
    {
        return *EngineRig::window(QString::fromUtf8(appName), QString::fromUtf8(windowName));
    }
    std::shared_ptr<TimeStoreNode> shared(TimeStoreNode& node) const { return node.shared_from_this(); }
};

} // namespace corvale::testing
