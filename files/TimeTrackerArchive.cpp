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
#include "files/LoadedApplications.h"

#include <QtDebug>

namespace corvale {

PlistArray TimeTrackerArchive::arrayRepresentation(const TimeTracker& tracker)
{
    // The same records a save writes, from the same copy of the store.
    return DatabaseSnapshot::take(tracker, std::nullopt).applicationEntries();
}

void TimeTrackerArchive::setArrayRepresentation(TimeTracker& tracker, const PlistArray& array)
{
    // Every stored UUID is registered once the whole array has been made
    // into nodes, in the same order, as a file read straight is.
    LoadedApplications loaded(tracker.registry());
    for (const PlistValue& entry : array) {
        const PlistValue* record =
            entry.isDictionary() ? entry.toDictionary().find(DatabaseKeys::App) : nullptr;
        if (!record || !record->isDictionary()) {
            qWarning().noquote() << localized("Skipping a database entry without an application record");
            continue;
        }
        DatabaseAppRecord app{DatabaseNodeRecord::fromDictionary(record->toDictionary()), {}};
        if (const PlistValue* windows = entry.toDictionary().find(DatabaseKeys::Windows);
            windows && windows->isArray()) {
            app.windows.reserve(windows->toArray().size());
            for (const PlistValue& window : windows->toArray()) {
                if (window.isDictionary())
                    app.windows.push_back(DatabaseNodeRecord::fromDictionary(window.toDictionary()));
            }
        }
        loaded.receive(std::move(app));
    }
    loaded.addTo(tracker);
}

} // namespace corvale
