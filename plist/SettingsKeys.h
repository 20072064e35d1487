// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one list of keys the program keeps in the settings store, with the type
// each key holds. What a setting does is documented where it is read.

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace corvale {

// Display mode: 1 while the Dock icon (the taskbar entry) is shown, 0 while hidden.
inline const QString kCVPrefAppType = QStringLiteral("kCVPrefAppType");
// The status-bar (tray) item is shown.
inline const QString kCVPrefShowMenuItem = QStringLiteral("kCVPrefShowMenuItem");
// The timer was counting when last started or stopped; written to disk at once.
inline const QString kCVWasTimerRunning = QStringLiteral("kCVWasTimerRunning");

namespace SettingsKeys {

inline const QString minutesUntilIdle = QStringLiteral("minutesUntilIdle");
inline const QString enableIdleDetection = QStringLiteral("enableIdleDetection");
inline const QString includeIdleInSumofTimes = QStringLiteral("includeIdleInSumofTimes");
inline const QString includeSelfInSumofTimes = QStringLiteral("includeSelfInSumofTimes");
inline const QString includeSecondsWhenCopyingTime = QStringLiteral("includeSecondsWhenCopyingTime");
inline const QString periodicSaveTime = QStringLiteral("periodicSaveTime");
inline const QString saveTimerPeriodically = QStringLiteral("saveTimerPeriodically");
inline const QString periodicFormatType = QStringLiteral("periodicFormatType");
inline const QString periodicDaysOfWeek = QStringLiteral("periodicDaysOfWeek");
inline const QString periodicSaveDirectory = QStringLiteral("periodicSaveDirectory");
inline const QString startCorvaleOnNextLaunch = QStringLiteral("startCorvaleOnNextLaunch");
inline const QString mainStorePath = QStringLiteral("MainStorePath");
inline const QString topLevelExpandedUUIDs = QStringLiteral("topLevelExpandedUUIDs");
inline const QString ruleset = QStringLiteral("Ruleset");
// A new title of the same window renames its document (keeping its time)
// instead of switching to the document of that title.
inline const QString followWindowRenames = QStringLiteral("followWindowRenames");
// The timer starts whenever the desktop application starts.
inline const QString startTimerAtLaunch = QStringLiteral("startTimerAtLaunch");
// Where the main window was left: its frame, divider, time column and sort.
inline const QString mainWindowPlacement = QStringLiteral("MainWindowPlacement");
// A window whose title holds one of these texts (in any case) is booked as its
// application's "Private window", and its title is kept nowhere.
inline const QString privateTitlePatterns = QStringLiteral("privateTitlePatterns");
// The main window shows its History page rather than the timers.
inline const QString historyShown = QStringLiteral("historyShown");
// The History page's period: 0 a day, 1 a week, 2 a month, 3 a range.
inline const QString historyPeriod = QStringLiteral("historyPeriod");
// The History page colours time by timer set rather than by application.
inline const QString historyColorsBySet = QStringLiteral("historyColorsBySet");
// The History page sums every machine's history that the shared folder holds.
inline const QString historyAllMachines = QStringLiteral("historyAllMachines");
// The folder a sync engine shares between the user's machines: each machine
// publishes its history there and reads the others'. Empty: off.
inline const QString syncFolder = QStringLiteral("syncFolder");
// What the other machines call this one; empty: the host name.
inline const QString machineName = QStringLiteral("machineName");
// Mixed into the machine's id, so that the id in the shared folder does not
// give the machine's own id away; made at the first publishing.
inline const QString machineSalt = QStringLiteral("machineSalt");

} // namespace SettingsKeys

enum class SettingType
{
    Boolean,
    Integer,        // 64-bit signed
    Int32,          // 32-bit signed
    UnsignedMask32, // 32-bit unsigned bit mask
    Date,
    String,
    ArrayOfData,
    ArrayOfStrings,
    Dictionary,
};

struct SettingDescription
{
    QString key;
    SettingType type;
    // What the setting does, in a few words for listings.
    QString description = {};
    // The values an integer setting may take; the type's range when absent.
    std::optional<std::pair<std::int64_t, std::int64_t>> range = {};
};

// Every key the program reads or writes, in a stable order for listings.
const std::vector<SettingDescription>& allSettings();
// The description of a known key, or nullptr.
const SettingDescription* findSetting(const QString& key);

} // namespace corvale
