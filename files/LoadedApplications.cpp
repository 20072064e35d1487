// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/LoadedApplications.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"

namespace corvale {

void LoadedApplications::receive(DatabaseAppRecord&& entry)
{
    auto app = std::make_shared<TimeStoreApp>(m_registry, entry.app, TimeStoreNode::RegisteredLater{});
    app->reserveWindows(entry.windows.size());
    for (const DatabaseNodeRecord& window : entry.windows)
        app->addLoadedChild(window);
    m_applications.push_back(std::move(app));
}

void LoadedApplications::addTo(TimeTracker& tracker)
{
    // The registry file is written once at the end instead of once per node.
    CVUUIDManager::DeferredWrites deferRegistryWrites(m_registry);
    std::size_t nodes = m_applications.size();
    for (const std::shared_ptr<TimeStoreApp>& app : m_applications)
        nodes += app->windowCount();
    m_registry.reserveRegistrations(nodes);
    for (const std::shared_ptr<TimeStoreApp>& app : m_applications)
        app->registerLoaded();
    tracker.addLoadedApplications(std::move(m_applications));
    m_applications = {};
}

} // namespace corvale
