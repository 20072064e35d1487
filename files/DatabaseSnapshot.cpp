// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseSnapshot.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "files/DatabaseFile.h"
#include "plist/PlistXmlWriter.h"

#include <mutex>

namespace corvale {

DatabaseSnapshot::Node DatabaseSnapshot::Node::of(const TimeStoreNode& node)
{
    const std::optional<QString>& renamed = node.renamedNameStorage();
    return {node.name(), node.nodeUuid(), renamed ? std::make_shared<const QString>(*renamed) : nullptr,
            node.activeTime(), node.branched()};
}

PlistDictionary DatabaseSnapshot::Node::dictionary() const
{
    PlistDictionary record;
    record.reserve(5);
    record.insert(TimeStoreNode::kNameKey, PlistValue(name));
    record.insert(TimeStoreNode::kActiveTimeKey, PlistValue(activeTime));
    if (uuid.isNull())
        return record;
    record.insert(TimeStoreNode::kUUIDKey, PlistValue(uuid.toByteArray()));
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

PlistDictionary DatabaseSnapshot::applicationEntry(const Application& application)
{
    PlistArray windows;
    windows.reserve(application.windows.size());
    for (const Node& window : application.windows)
        windows.emplace_back(window.dictionary());
    PlistDictionary entry;
    entry.reserve(2);
    entry.insert(DatabaseKeys::App, PlistValue(application.app.dictionary()));
    entry.insert(DatabaseKeys::Windows, PlistValue(std::move(windows)));
    return entry;
}

PlistArray DatabaseSnapshot::applicationEntries() const
{
    PlistArray entries;
    entries.reserve(m_applications.size());
    for (const Application& application : m_applications)
        entries.emplace_back(applicationEntry(application));
    return entries;
}

void DatabaseSnapshot::writeXml(PlistXmlWriter& out) const
{
    // The layout of DatabaseFile::compose, written as PlistXmlWriter writes
    // that dictionary: a root <dict> whose values sit one level in.
    out.writeHeader();
    out.openDictionary(0);
    out.writeKey(DatabaseKeys::Version, 1);
    out.writeValue(PlistValue(DatabaseKeys::CurrentVersion), 1);
    out.writeKey(DatabaseKeys::Apps, 1);
    if (m_applications.empty()) {
        out.writeEmptyArray(1);
    } else {
        out.openArray(1);
        for (const Application& application : m_applications)
            out.writeValue(PlistValue(applicationEntry(application)), 2);
        out.closeArray(1);
    }
    if (m_projects) {
        out.writeKey(DatabaseKeys::Projects, 1);
        out.writeValue(PlistValue(*m_projects), 1);
    }
    out.writeKey(DatabaseKeys::LastResetDate, 1);
    out.writeValue(PlistValue(m_lastResetDate), 1);
    out.closeDictionary(0);
    out.writeFooter();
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
