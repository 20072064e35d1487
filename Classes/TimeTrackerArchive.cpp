// The database form of the store: one entry per application node, holding
// the application's node record and the records of its windows.

#include "Classes/CVUUIDManager.h"
#include "Classes/StoreProperties.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "files/DatabaseFile.h"
#include "files/DatabaseRecords.h"
#include "files/DatabaseSnapshot.h"

#include <QtDebug>

namespace corvale {

PlistArray TimeTracker::arrayRepresentation() const
{
    // The same records a save writes, from the same copy of the store.
    return DatabaseSnapshot::take(*this, std::nullopt).applicationEntries();
}

void TimeTracker::setArrayRepresentation(const PlistArray& array)
{
    // Every stored UUID is registered; the registry file is written once at
    // the end instead of once per node.
    CVUUIDManager::DeferredWrites deferRegistryWrites(m_registry);
    std::vector<std::shared_ptr<TimeStoreApp>> applications;
    applications.reserve(array.size());
    for (const PlistValue& entry : array) {
        const PlistValue* record =
            entry.isDictionary() ? entry.toDictionary().find(DatabaseKeys::App) : nullptr;
        if (!record || !record->isDictionary()) {
            qWarning() << "Skipping a database entry without an application record";
            continue;
        }
        auto app = std::make_shared<TimeStoreApp>(m_registry, record->toDictionary());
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
    addLoadedApplications(std::move(applications));
}

void TimeTracker::setApplicationRecords(const std::vector<DatabaseAppRecord>& records)
{
    CVUUIDManager::DeferredWrites deferRegistryWrites(m_registry);
    std::vector<std::shared_ptr<TimeStoreApp>> applications;
    applications.reserve(records.size());
    for (const DatabaseAppRecord& record : records) {
        auto app = std::make_shared<TimeStoreApp>(m_registry, record.app);
        app->reserveWindows(record.windows.size());
        for (const DatabaseNodeRecord& window : record.windows)
            app->addChildFromRecord(window);
        applications.push_back(std::move(app));
    }
    addLoadedApplications(std::move(applications));
}

void TimeTracker::addLoadedApplications(std::vector<std::shared_ptr<TimeStoreApp>> applications)
{
    willChangeValueForKey(StoreProperties::timeSet);
    // Thousands of rows at once: one reset, not one insertion each.
    m_changes.storeAboutToBeReset();
    m_timeSet.reserve(m_timeSet.size() + applications.size());
    for (std::shared_ptr<TimeStoreApp>& app : applications) {
        // A later entry of the same name takes the lookup slot; both stay in the store.
        m_timeDictionary.insert(app->name(), app);
        ++m_timeDictionaryGeneration;
        app->setStoreChanges(&m_changes);
        app->setScheduler(&m_scheduler);
        app->setNotifications(&m_notifications);
        m_timeSet.push_back(std::move(app));
    }
    m_changes.storeReset();
    didChangeValueForKey(StoreProperties::timeSet);
}

} // namespace corvale
