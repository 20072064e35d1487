// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The state of the store at the moment of a save, copied cheaply on the main
// thread (names and UUIDs are shared, not copied) so that the worker can turn
// it into the file's dictionaries while the store goes on changing.

#include "Classes/NodeUuid.h"
#include "plist/PropertyList.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class PlistXmlWriter;
class TimeStoreNode;
class TimeTracker;

class DatabaseSnapshot
{
public:
    // The fields of a node record: 80 bytes, the strings shared with the node.
    struct Node
    {
        QString name;
        NodeUuid uuid;                              // null: the record stops after "ActiveTime"
        std::shared_ptr<const QString> renamedName; // few nodes have one
        double activeTime = 0;
        bool branched = false;

        static Node of(const TimeStoreNode& node);
        // The node dictionary: "Name", "ActiveTime", "UUID", "Branched",
        // "Renamed Name", stopping at the first absent value.
        PlistDictionary dictionary() const;
    };
    struct Application
    {
        Node app;
        std::vector<Node> windows;
    };

    // Runs on the main thread, under the tracker's lock: the whole store,
    // never the search-filtered view.
    static DatabaseSnapshot take(const TimeTracker& tracker, std::optional<PlistArray> projects);

    // The root dictionary of the file, as DatabaseFile::compose lays it out.
    // Safe on any thread.
    PlistDictionary rootDictionary() const;
    // The "Apps" array: one entry per application with its window records.
    PlistArray applicationEntries() const;
    // The file of rootDictionary(), byte for byte, written application by
    // application: only one application's records exist as a tree at a time.
    void writeXml(PlistXmlWriter& out) const;

    std::size_t nodeCount() const;

private:
    static PlistDictionary applicationEntry(const Application& application);

    std::vector<Application> m_applications;
    QDateTime m_lastResetDate;
    std::optional<PlistArray> m_projects;
};

} // namespace corvale
