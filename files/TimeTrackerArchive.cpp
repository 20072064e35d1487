// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/TimeTrackerArchive.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "files/DatabaseAppRecord.h"
#include "files/DatabaseFile.h"
#include "files/DatabaseSnapshot.h"

#include <QtDebug>

namespace corvale {

PlistArray TimeTrackerArchive::arrayRepresentation(const TimeTracker& tracker)
{
    // The same records a save writes, from the same copy of the store.
    return DatabaseSnapshot::take(tracker, std::nullopt).applicationEntries();
}

void TimeTrackerArchive::setArrayRepresentation(TimeTracker& tracker, const PlistArray& array)
{
    // Every stored UUID is registered; the registry file is written once at
    // the end instead of once per node.
    CVUUIDManager::DeferredWrites deferRegistryWrites(tracker.registry());
    std::vector<std::shared_ptr<TimeStoreApp>> applications;
    applications.reserve(array.size());
    for (const PlistValue& entry : array) {
        const PlistValue* record =
            entry.isDictionary() ? entry.toDictionary().find(DatabaseKeys::App) : nullptr;
        if (!record || !record->isDictionary()) {
            qWarning().noquote() << localized("Skipping a database entry without an application record");
            continue;
        }
        auto app = std::make_shared<TimeStoreApp>(tracker.registry(), record->toDictionary());
        if (const PlistValue* windows = entry.toDictionary().find(DatabaseKeys::Windows);
            windows && windows->isArray()) {
            app->reserveWindows(windows->toArray().size());
            for (const PlistValue& window : windows->toArray()) {
                if (window.isDictionary())
                    app->addChildFromDictionary(window.toDictionary());
            }
        }
        applications.push_back(std::move(app));
    }
    tracker.addLoadedApplications(std::move(applications));
}

void TimeTrackerArchive::setApplicationRecords(TimeTracker& tracker,
                                               const std::vector<DatabaseAppRecord>& records)
{
    CVUUIDManager::DeferredWrites deferRegistryWrites(tracker.registry());
    std::vector<std::shared_ptr<TimeStoreApp>> applications;
    applications.reserve(records.size());
    for (const DatabaseAppRecord& record : records) {
        auto app = std::make_shared<TimeStoreApp>(tracker.registry(), record.app);
        app->reserveWindows(record.windows.size());
        for (const DatabaseNodeRecord& window : record.windows)
            app->addChildFromRecord(window);
        applications.push_back(std::move(app));
    }
    tracker.addLoadedApplications(std::move(applications));
}

} // namespace corvale
