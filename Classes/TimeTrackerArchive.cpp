// The database form of the store: one entry per application node, holding
// the application's node record and the records of its windows.

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "files/DatabaseFile.h"

#include <QtDebug>

namespace corvale {

namespace {

const QString kTimeSetProperty = QStringLiteral("timeSet");

PlistValue entryForApplication(const TimeStoreApp& app)
{
    PlistArray windows;
    windows.reserve(app.windowCount());
    for (const std::shared_ptr<TimeStoreWindow>& window : app.windows())
        windows.emplace_back(window->dictionaryRepresentation());
    PlistDictionary entry;
    entry.reserve(2);
    entry.insert(DatabaseKeys::App, PlistValue(app.dictionaryRepresentation()));
    entry.insert(DatabaseKeys::Windows, PlistValue(std::move(windows)));
    return PlistValue(std::move(entry));
}

} // namespace

PlistArray TimeTracker::arrayRepresentation() const
{
    std::lock_guard guard(m_lock);
    PlistArray entries;
    entries.reserve(m_timeSet.size());
    // The whole store, never the search-filtered view.
    for (const std::shared_ptr<TimeStoreApp>& app : m_timeSet)
        entries.push_back(entryForApplication(*app));
    return entries;
}

void TimeTracker::setArrayRepresentation(const PlistArray& array)
{
    // Every stored UUID is registered; the registry file is written once at
    // the end instead of once per node.
    CVUUIDManager::DeferredWrites deferRegistryWrites(CVUUIDManager::sharedUUIDManager());
    willChangeValueForKey(kTimeSetProperty);
    {
        std::lock_guard guard(m_lock);
        m_timeSet.reserve(m_timeSet.size() + array.size());
        for (const PlistValue& entry : array) {
            const PlistValue* record =
                entry.isDictionary() ? entry.toDictionary().find(DatabaseKeys::App) : nullptr;
            if (!record || !record->isDictionary()) {
                qWarning() << "Skipping a database entry without an application record";
                continue;
            }
            auto app = std::make_shared<TimeStoreApp>(record->toDictionary());
            if (const PlistValue* windows = entry.toDictionary().find(DatabaseKeys::Windows);
                windows && windows->isArray()) {
                for (const PlistValue& window : windows->toArray()) {
                    if (window.isDictionary())
                        app->addChildFromDictionary(window.toDictionary());
                }
            }
            // A later entry of the same name takes the lookup slot; both stay in the store.
            m_timeDictionary.insert(app->name(), app);
            m_timeSet.push_back(std::move(app));
        }
    }
    didChangeValueForKey(kTimeSetProperty);
}

} // namespace corvale
