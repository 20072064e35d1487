// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The benchmarks' database of 100,000 nodes: 1,000 applications of 99
// windows each, with fixed UUIDs and times. Fewer or more applications of the
// same kind give the other sizes (100 nodes each).

#include "Classes/TimeStoreNode.h"
#include "files/DatabaseFile.h"
#include "plist/PropertyList.h"

#include <cstdint>

namespace corvale {

inline constexpr int kApps = 1000;
inline constexpr int kWindowsPerApp = 99; // 1,000 applications + 99,000 windows = 100,000 nodes

inline QByteArray uuidFor(int app, int window)
{
    QByteArray uuid(16, '\0');
    std::uint32_t seed = static_cast<std::uint32_t>(app * 1000 + window + 1);
    for (int i = 0; i < 16; ++i) {
        seed = seed * 1664525u + 1013904223u;
        uuid[i] = static_cast<char>(seed >> 24);
    }
    return uuid;
}

inline PlistValue record(const QString& name, double seconds, const QByteArray& uuid)
{
    PlistDictionary node;
    node.insert(TimeStoreNode::kNameKey, PlistValue(name));
    node.insert(TimeStoreNode::kActiveTimeKey, PlistValue(seconds));
    node.insert(TimeStoreNode::kUUIDKey, PlistValue(uuid));
    node.insert(TimeStoreNode::kBranchedKey, PlistValue(false));
    return PlistValue(node);
}

inline PlistArray largeDatabaseEntries(int appCount = kApps)
{
    PlistArray apps;
    apps.reserve(appCount);
    for (int a = 0; a < appCount; ++a) {
        PlistArray windows;
        windows.reserve(kWindowsPerApp);
        for (int w = 0; w < kWindowsPerApp; ++w)
            windows.push_back(record(QStringLiteral("Document %1 of application %2.txt").arg(w).arg(a),
                                     w * 7.25, uuidFor(a, w + 1)));
        PlistDictionary entry;
        entry.insert(DatabaseKeys::App,
                     record(QStringLiteral("Application %1").arg(a), a * 100.5, uuidFor(a, 0)));
        entry.insert(DatabaseKeys::Windows, PlistValue(windows));
        apps.push_back(PlistValue(entry));
    }
    return apps;
}

// Writes the database file of those nodes.
inline void writeLargeDatabase(const QString& path, int appCount = kApps)
{
    const PlistDictionary root =
        DatabaseFile::compose(largeDatabaseEntries(appCount), QDateTime::currentDateTimeUtc(), std::nullopt);
    Plist::writeFile(path, PlistValue(root));
}

} // namespace corvale
