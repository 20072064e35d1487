// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/SettingsKeys.h"

namespace corvale {

const std::vector<SettingDescription>& allSettings()
{
    using namespace SettingsKeys;
    static const std::vector<SettingDescription> settings = {
        {minutesUntilIdle, SettingType::Integer,
         QStringLiteral("minutes without keyboard or mouse input after which time goes to \"Idle\""),
         std::pair<std::int64_t, std::int64_t>{0, 1440}},
        {enableIdleDetection, SettingType::Boolean, QStringLiteral("time without input goes to \"Idle\"")},
        {includeIdleInSumofTimes, SettingType::Boolean, QStringLiteral("the sum of times counts \"Idle\"")},
        {includeSelfInSumofTimes, SettingType::Boolean,
         QStringLiteral("the sum of times counts Corvale itself")},
        {includeSecondsWhenCopyingTime, SettingType::Boolean,
         QStringLiteral("times copied in words carry their seconds")},
        {followWindowRenames, SettingType::Boolean,
         QStringLiteral("a new title of the same window renames its timer, instead of switching to the "
                        "document of that title (tabs)")},
        {syncFolder, SettingType::String,
         QStringLiteral("folder shared with the other machines (Syncthing, Nextcloud, a network share): "
                        "this machine's history is published there and theirs is read; empty: off")},
        {machineName, SettingType::String,
         QStringLiteral("this machine's name for the other machines; empty: the host name")},
        {machineSalt, SettingType::String,
         QStringLiteral("mixed into this machine's id in the shared folder; a new one gives a new id")},
        {periodicSaveTime, SettingType::Date, QStringLiteral("time of day of the scheduled export")},
        {saveTimerPeriodically, SettingType::Boolean,
         QStringLiteral("export and then clear the timers on the chosen days")},
        {periodicFormatType, SettingType::Int32,
         QStringLiteral("what the scheduled export writes: 0 CSV, 1 database, 2 both"),
         std::pair<std::int64_t, std::int64_t>{0, 2}},
        {periodicDaysOfWeek, SettingType::UnsignedMask32,
         QStringLiteral("days of the scheduled export: names (mon,thu) or a sum of Sunday 1, Monday 2, "
                        "Tuesday 4, Wednesday 8, Thursday 16, Friday 32, Saturday 64"),
         std::pair<std::int64_t, std::int64_t>{0, 127}},
        {periodicSaveDirectory, SettingType::String, QStringLiteral("folder of the scheduled export")},
        {kCVPrefAppType, SettingType::Integer, QStringLiteral("1 shows the taskbar entry, 0 hides it"),
         std::pair<std::int64_t, std::int64_t>{0, 1}},
        {kCVPrefShowMenuItem, SettingType::Boolean, QStringLiteral("the tray item is shown")},
        {kCVWasTimerRunning, SettingType::Boolean,
         QStringLiteral("the timer was running when last started or stopped")},
        {startCorvaleOnNextLaunch, SettingType::Boolean,
         QStringLiteral("start the timer at the next launch")},
        {startTimerAtLaunch, SettingType::Boolean,
         QStringLiteral("start the timer whenever the desktop application starts")},
        {mainStorePath, SettingType::String, QStringLiteral("the main database file")},
        {topLevelExpandedUUIDs, SettingType::ArrayOfData,
         QStringLiteral("applications shown expanded in the window")},
        {ruleset, SettingType::Dictionary,
         QStringLiteral("block, rename and category rules per application (corvale rules edits them)")},
        {mainWindowPlacement, SettingType::Dictionary,
         QStringLiteral("where the main window was left: frame, divider, time column, sort")},
        {privateTitlePatterns, SettingType::ArrayOfStrings,
         QStringLiteral("a window whose title holds one of these texts (in any case) is booked as \"Private "
                        "window\", without its title; texts separated by commas")},
        {historyShown, SettingType::Boolean, QStringLiteral("the window opens on its History page")},
        {historyPeriod, SettingType::Int32,
         QStringLiteral("the History page shows 0 a day, 1 a week, 2 a month, 3 a range"),
         std::pair<std::int64_t, std::int64_t>{0, 3}},
        {historyColorsBySet, SettingType::Boolean,
         QStringLiteral("the History page colours time by timer set")},
        {historyAllMachines, SettingType::Boolean,
         QStringLiteral("the History page sums the histories of all the machines sharing syncFolder")},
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
