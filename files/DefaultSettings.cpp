#include "files/DefaultSettings.h"

#include "files/AppPaths.h"
#include "files/SettingsKeys.h"
#include "files/UserDefaults.h"

namespace corvale {

QDateTime DefaultSettings::defaultPeriodicSaveTime()
{
    // Qt applies the zone's rules of year 1 (local mean time) both when this is
    // made and when it is read back, so the time of day comes back as 19:00.
    return QDateTime(QDate(1, 1, 1), QTime(19, 0), Qt::LocalTime);
}

PlistDictionary DefaultSettings::registeredDefaults(const QString& applicationSupportFolder)
{
    using namespace SettingsKeys;
    PlistDictionary defaults;
    defaults.insert(minutesUntilIdle, PlistValue(15));
    defaults.insert(enableIdleDetection, PlistValue(true));
    defaults.insert(includeIdleInSumofTimes, PlistValue(false));
    defaults.insert(includeSelfInSumofTimes, PlistValue(true));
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
