// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/SettingsCommand.h"

#include "base/Localized.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/SettingValueText.h"
#include "files/PeriodicSchedule.h"
#include "plist/AppPaths.h"
#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>

namespace corvale {

QString SettingsCommand::details()
{
    return localized("Without arguments, lists every setting as 'KEY = VALUE' with what it does\n"
                     "and the values it takes; '(default)' marks a value nobody set. With KEY, prints\n"
                     "that one. With KEY VALUE, checks VALUE and stores it: booleans true/false/yes/\n"
                     "no/1/0, whole numbers within the setting's range, the export's time as HH:mm\n"
                     "(local time), its days as names (mon,thu) or a number, folders and files as\n"
                     "they are. 'corvale settings --unset KEY' removes the stored value, so that the\n"
                     "default applies again.\n");
}

int SettingsCommand::run(const QStringList& arguments)
{
    return withUserSettings(&SettingsCommand::run, arguments);
}

int SettingsCommand::withUserSettings(int (*command)(UserDefaults&, const QStringList&),
                                      const QStringList& arguments)
{
    UserDefaults defaults(UserDefaults::standardSettingsPath());
    DefaultSettings::registerDefaultSettings(defaults, AppPaths::applicationSupportFolder());
    return command(defaults, arguments);
}

int SettingsCommand::run(UserDefaults& defaults, const QStringList& arguments)
{
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("--unset")) {
        if (arguments.size() != 2) {
            Console::error(localized("usage: corvale %1").arg(QStringLiteral("settings --unset KEY")));
            return ExitStatus::Usage;
        }
        return unset(defaults, arguments[1]);
    }
    switch (arguments.size()) {
    case 0: {
        for (const SettingDescription& setting : allSettings()) {
            printSetting(defaults, setting.key);
            Console::out() << Console::wrapped(QStringLiteral("    ") + setting.description +
                                               allowedValues(setting))
                           << '\n';
        }
        QStringList others = defaults.storedKeys();
        others.removeIf([](const QString& key) { return findSetting(key) != nullptr; });
        std::sort(others.begin(), others.end());
        for (const QString& key : others)
            printSetting(defaults, key);
        return ExitStatus::Success;
    }
    case 1:
        return printOne(defaults, arguments[0]);
    case 2:
        return set(defaults, arguments[0], arguments[1]);
    default:
        Console::error(localized("usage: corvale %1").arg(QStringLiteral("settings [KEY [VALUE]]")));
        return ExitStatus::Usage;
    }
}

QString SettingsCommand::allowedValues(const SettingDescription& setting)
{
    if (setting.range && setting.key != SettingsKeys::periodicDaysOfWeek &&
        setting.key != SettingsKeys::periodicFormatType)
        return QStringLiteral(" (%1 to %2)").arg(setting.range->first).arg(setting.range->second);
    switch (setting.type) {
    case SettingType::Boolean:
        return localized(" (true or false)");
    case SettingType::Date:
        return QStringLiteral(" (HH:mm)");
    default:
        return QString();
    }
}

void SettingsCommand::printSetting(const UserDefaults& defaults, const QString& key)
{
    const bool isDefault = !defaults.isStored(key) && defaults.registeredDefaults().contains(key);
    Console::out() << key << " = " << SettingValueText::formatInWords(key, defaults.objectForKey(key))
                   << (isDefault ? " (default)" : "") << '\n';
}

int SettingsCommand::printOne(const UserDefaults& defaults, const QString& key)
{
    if (!findSetting(key) && !defaults.isStored(key)) {
        Console::error(localized("unknown setting '%1'").arg(key));
        return ExitStatus::Usage;
    }
    printSetting(defaults, key);
    return ExitStatus::Success;
}

int SettingsCommand::set(UserDefaults& defaults, const QString& key, const QString& text)
{
    const SettingDescription* setting = findSetting(key);
    if (!setting) {
        Console::error(localized("unknown setting '%1'").arg(key));
        return ExitStatus::Usage;
    }
    Result<PlistValue> value = SettingValueText::parse(*setting, text);
    if (!value) {
        Console::error(localized("cannot set %1: %2").arg(key, value.error()));
        return ExitStatus::Usage;
    }
    defaults.setObject(key, *value);
    const int status = save(defaults);
    if (status == ExitStatus::Success)
        printSetting(defaults, key);
    const QString folder = PeriodicSchedule::expandTilde(value->toString());
    if (status == ExitStatus::Success && key == SettingsKeys::syncFolder && !folder.isEmpty() &&
        !QFileInfo(folder).isDir())
        Console::note(localized("%1 is not there yet: the history is shared once it is").arg(folder));
    return status;
}

int SettingsCommand::unset(UserDefaults& defaults, const QString& key)
{
    if (!findSetting(key) && !defaults.isStored(key)) {
        Console::error(localized("unknown setting '%1'").arg(key));
        return ExitStatus::Usage;
    }
    defaults.removeObject(key);
    const int status = save(defaults);
    if (status == ExitStatus::Success)
        printSetting(defaults, key);
    return status;
}

int SettingsCommand::save(UserDefaults& defaults)
{
    if (defaults.synchronize())
        return ExitStatus::Success;
    Console::error(localized("could not write the settings to %1").arg(defaults.filePath()));
    return ExitStatus::Failure;
}

} // namespace corvale
