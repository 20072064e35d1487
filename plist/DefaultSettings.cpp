// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/DefaultSettings.h"

#include "plist/AppPaths.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

QDateTime DefaultSettings::defaultPeriodicSaveTime()
{
    // Only the time of day counts. A modern reference date keeps it what the
    // user means in every reader: on year 1 zones apply local mean time, so
    // 19:00 in Berlin is stored as 18:06:32 UTC.
    return QDateTime(timeOfDayReferenceDate(), QTime(19, 0), Qt::LocalTime);
}

PlistDictionary DefaultSettings::registeredDefaults(const QString& applicationSupportFolder)
{
    using namespace SettingsKeys;
    PlistDictionary defaults;
    defaults.insert(minutesUntilIdle, PlistValue(15));
    defaults.insert(enableIdleDetection, PlistValue(true));
    defaults.insert(includeIdleInSumofTimes, PlistValue(false));
    defaults.insert(includeSelfInSumofTimes, PlistValue(true));
    defaults.insert(followWindowRenames, PlistValue(false));
    defaults.insert(startTimerAtLaunch, PlistValue(false));
    // What browsers put in the titles of their private windows.
    defaults.insert(privateTitlePatterns,
                    PlistValue(PlistArray{PlistValue(QStringLiteral("Private Browsing")),
                                          PlistValue(QStringLiteral("Incognito")),
                                          PlistValue(QStringLiteral("InPrivate"))}));
    defaults.insert(periodicSaveTime, PlistValue(defaultPeriodicSaveTime()));
    defaults.insert(saveTimerPeriodically, PlistValue(false));
    defaults.insert(periodicFormatType, PlistValue(2));
    defaults.insert(periodicDaysOfWeek, PlistValue(16)); // Thursday
    defaults.insert(periodicSaveDirectory, PlistValue(applicationSupportFolder));
    defaults.insert(kCVPrefAppType, PlistValue(1));
    defaults.insert(kCVPrefShowMenuItem, PlistValue(true));
    return defaults;
}

void DefaultSettings::registerDefaultSettings(UserDefaults& defaults, const QString& applicationSupportFolder)
{
    defaults.registerDefaults(registeredDefaults(applicationSupportFolder));
}

void DefaultSettings::initializeControllerClass(UserDefaults& defaults)
{
    registerDefaultSettings(defaults, AppPaths::applicationSupportFolder());
    AppPaths::createApplicationSupportFolder();
}

} // namespace corvale
