// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The database form of the tracker's store: one "Apps" entry per application
// node, holding the application's node record and the records of its windows.
// Works on the tracker through its public interface.

#include "plist/PropertyList.h"

#include <QCoreApplication>

namespace corvale {

class TimeTracker;

class TimeTrackerArchive
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The "Apps" array of the whole store, as a save writes it.
    static PlistArray arrayRepresentation(const TimeTracker& tracker);
    // Adds the applications of an "Apps" array to the store; entries without
    // an application record are skipped.
    static void setArrayRepresentation(TimeTracker& tracker, const PlistArray& array);
};

} // namespace corvale
