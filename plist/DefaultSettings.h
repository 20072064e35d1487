// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The defaults every launch registers in the settings store before the
// document controller exists, and the application-support folder they point at.

#include "plist/PropertyList.h"

#include <QDateTime>
#include <QString>

namespace corvale {

class UserDefaults;

class DefaultSettings
{
public:
    // The date the calendar makes of the single component hour = 19: year 1,
    // January 1, 19:00 local time. Only its time of day is ever used.
    static QDateTime defaultPeriodicSaveTime();
    // The date that settings holding only a time of day are stored on.
    static QDate timeOfDayReferenceDate() { return QDate(2001, 1, 1); }

    // The registered defaults, in the order of the settings table.
    static PlistDictionary registeredDefaults(const QString& applicationSupportFolder);
    static void registerDefaultSettings(UserDefaults& defaults, const QString& applicationSupportFolder);

    // What the document controller's class initialisation does before it
    // registers for sleep and wake: the defaults, then the application-support
    // folder, created when missing (a failure is logged and otherwise ignored).
    static void initializeControllerClass(UserDefaults& defaults);
};

} // namespace corvale
