// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale settings [KEY [VALUE]]` and `corvale settings --unset KEY`: shows
// the settings store with its registered defaults, and changes it.

#include <QString>
#include <QStringList>

namespace corvale {

class UserDefaults;
struct SettingDescription;

class SettingsCommand
{
public:
    static int run(const QStringList& arguments);
    // The same on a given store, whose defaults the caller has registered.
    static int run(UserDefaults& defaults, const QStringList& arguments);
    static QString details();

private:
    // " (0 to 1440)", " (true or false)"...: what the listing says is allowed.
    static QString allowedValues(const SettingDescription& setting);
    static void printSetting(const UserDefaults& defaults, const QString& key);
    static int printOne(const UserDefaults& defaults, const QString& key);
    static int set(UserDefaults& defaults, const QString& key, const QString& text);
    static int unset(UserDefaults& defaults, const QString& key);
    static int save(UserDefaults& defaults);
};

} // namespace corvale
