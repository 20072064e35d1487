// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/SettingsKeys.h"

#include "base/Localized.h"

namespace corvale {

const std::vector<SettingDescription>& allSettings()
{
    using namespace SettingsKeys;
    static const std::vector<SettingDescription> settings = {
        {minutesUntilIdle, SettingType::Integer,
         localized("minutes without keyboard or mouse input after which time goes to \"Idle\""),
         std::pair<std::int64_t, std::int64_t>{0, 1440}},
        {enableIdleDetection, SettingType::Boolean, localized("time without input goes to \"Idle\"")},
        {includeIdleInSumofTimes, SettingType::Boolean, localized("the sum of times counts \"Idle\"")},
        {includeSelfInSumofTimes, SettingType::Boolean, localized("the sum of times counts Corvale itself")},
        {includeSecondsWhenCopyingTime, SettingType::Boolean,
         localized("times copied in words carry their seconds")},
        {followWindowRenames, SettingType::Boolean,
         localized("a new title of the same window renames its timer, instead of switching to the "
                   "document of that title (tabs)")},
        {syncFolder, SettingType::String,
         localized("folder shared with the other machines (Syncthing, Nextcloud, a network share): "
                   "this machine's history is published there and theirs is read; empty: off")},
        {machineName, SettingType::String,
         localized("this machine's name for the other machines; empty: the host name")},
        {machineSalt, SettingType::String,
         localized("mixed into this machine's id in the shared folder; a new one gives a new id")},
        {periodicSaveTime, SettingType::Date, localized("time of day of the scheduled export")},
        {saveTimerPeriodically, SettingType::Boolean,
         localized("export and then clear the timers on the chosen days")},
        {periodicFormatType, SettingType::Int32,
         localized("what the scheduled export writes: 0 CSV, 1 database, 2 both"),
         std::pair<std::int64_t, std::int64_t>{0, 2}},
        {periodicDaysOfWeek, SettingType::UnsignedMask32,
         localized("days of the scheduled export: names (mon,thu) or a sum of Sunday 1, Monday 2, "
                   "Tuesday 4, Wednesday 8, Thursday 16, Friday 32, Saturday 64"),
         std::pair<std::int64_t, std::int64_t>{0, 127}},
        {periodicSaveDirectory, SettingType::String, localized("folder of the scheduled export")},
        {kCVPrefAppType, SettingType::Integer, localized("1 shows the taskbar entry, 0 hides it"),
         std::pair<std::int64_t, std::int64_t>{0, 1}},
        {kCVPrefShowMenuItem, SettingType::Boolean, localized("the tray item is shown")},
        {kCVWasTimerRunning, SettingType::Boolean,
         localized("the timer was running when last started or stopped")},
        {startCorvaleOnNextLaunch, SettingType::Boolean, localized("start the timer at the next launch")},
        {startTimerAtLaunch, SettingType::Boolean,
         localized("start the timer whenever the desktop application starts")},
        {mainStorePath, SettingType::String, localized("the main database file")},
        {topLevelExpandedUUIDs, SettingType::ArrayOfData,
         localized("applications shown expanded in the window")},
        {ruleset, SettingType::Dictionary,
         localized("block, rename and category rules per application (corvale rules edits them)")},
        {mainWindowPlacement, SettingType::Dictionary,
         localized("where the main window was left: frame, divider, time column, sort")},
        {privateTitlePatterns, SettingType::ArrayOfStrings,
         localized("a window whose title holds one of these texts (in any case) is booked as \"Private "
                   "window\", without its title; texts separated by commas")},
        {historyShown, SettingType::Boolean, localized("the window opens on its History page")},
        {historyPeriod, SettingType::Int32,
         localized("the History page shows 0 a day, 1 a week, 2 a month, 3 a range"),
         std::pair<std::int64_t, std::int64_t>{0, 3}},
        {historyColorsBySet, SettingType::Boolean, localized("the History page colours time by timer set")},
        {historyAllMachines, SettingType::Boolean,
         localized("the History page sums the histories of all the machines sharing syncFolder")},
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
