#include "files/SettingsKeys.h"

namespace corvale {

const std::vector<SettingDescription>& allSettings()
{
    using namespace SettingsKeys;
    static const std::vector<SettingDescription> settings = {
        {minutesUntilIdle, SettingType::Integer},
        {enableIdleDetection, SettingType::Boolean},
        {includeIdleInSumofTimes, SettingType::Boolean},
        {includeSelfInSumofTimes, SettingType::Boolean},
        {includeSecondsWhenCopyingTime, SettingType::Boolean},
        {periodicSaveTime, SettingType::Date},
        {saveTimerPeriodically, SettingType::Boolean},
        {periodicFormatType, SettingType::Int32},
        {periodicDaysOfWeek, SettingType::UnsignedMask32},
        {periodicSaveDirectory, SettingType::String},
        {kCVPrefAppType, SettingType::Integer},
        {kCVPrefShowMenuItem, SettingType::Boolean},
        {kCVWasTimerRunning, SettingType::Boolean},
        {startCorvaleOnNextLaunch, SettingType::Boolean},
        {mainStorePath, SettingType::String},
        {topLevelExpandedUUIDs, SettingType::ArrayOfData},
        {ruleset, SettingType::Dictionary},
    };
    return settings;
}

const SettingDescription* findSetting(const QString& key)
{
    for (const SettingDescription& setting : allSettings()) {
        if (setting.key == key)
            return &setting;
    }
    return nullptr;
}

} // namespace corvale
