#include "files/DatabaseSnapshot.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "files/DatabaseFile.h"

#include <mutex>

namespace corvale {

DatabaseSnapshot::Node DatabaseSnapshot::Node::of(const TimeStoreNode& node)
{
    return {node.name(), node.activeTime(), node.uuid(), node.branched(), node.renamedNameStorage()};
}

PlistDictionary DatabaseSnapshot::Node::dictionary() const
{
    PlistDictionary record;
    record.reserve(5);
    record.insert(TimeStoreNode::kNameKey, PlistValue(name));
    record.insert(TimeStoreNode::kActiveTimeKey, PlistValue(activeTime));
    if (uuid.isNull())
        return record;
    record.insert(TimeStoreNode::kUUIDKey, PlistValue(uuid));
    record.insert(TimeStoreNode::kBranchedKey, PlistValue(branched));
    if (renamedName)
        record.insert(TimeStoreNode::kRenamedNameKey, PlistValue(*renamedName));
    return record;
}

DatabaseSnapshot DatabaseSnapshot::take(const TimeTracker& tracker, std::optional<PlistArray> projects)
{
    DatabaseSnapshot snapshot;
    snapshot.m_applications.reserve(tracker.fullTimeSet().size());
    for (const std::shared_ptr<TimeStoreApp>& app : tracker.fullTimeSet()) {
        Application& entry = snapshot.m_applications.emplace_back();
        entry.app = Node::of(*app);
        entry.windows.reserve(app->windowCount());
        for (const std::shared_ptr<TimeStoreWindow>& window : app->windows())
            entry.windows.push_back(Node::of(*window));
    }
    snapshot.m_lastResetDate = tracker.lastResetDate();
    snapshot.m_projects = std::move(projects);
    return snapshot;
}

PlistArray DatabaseSnapshot::applicationEntries() const
{
    PlistArray entries;
    entries.reserve(m_applications.size());
    for (const Application& application : m_applications) {
        PlistArray windows;
        windows.reserve(application.windows.size());
        for (const Node& window : application.windows)
            windows.emplace_back(window.dictionary());
        PlistDictionary entry;
        entry.reserve(2);
        entry.insert(DatabaseKeys::App, PlistValue(application.app.dictionary()));
        entry.insert(DatabaseKeys::Windows, PlistValue(std::move(windows)));
        entries.emplace_back(std::move(entry));
    }
    return entries;
}

PlistDictionary DatabaseSnapshot::rootDictionary() const
{
    return DatabaseFile::compose(applicationEntries(), m_lastResetDate, m_projects);
}

std::size_t DatabaseSnapshot::nodeCount() const
{
    std::size_t count = 0;
    for (const Application& application : m_applications)
        count += 1 + application.windows.size();
    return count;
}

} // namespace corvale
