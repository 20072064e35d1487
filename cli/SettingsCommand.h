// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale settings [KEY [VALUE]]` and `corvale settings --unset KEY`: shows
// the settings store with its registered defaults, and changes it.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class UserDefaults;
struct SettingDescription;

class SettingsCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    // The same on a given store, whose defaults the caller has registered.
    static int run(UserDefaults& defaults, const QStringList& arguments);
    static QString details();
    // The user's settings store, its defaults registered, for a command that
    // reads or edits it: answers what the command answers.
    static int withUserSettings(int (*command)(UserDefaults& defaults, const QStringList& arguments),
                                const QStringList& arguments);
    // Writes the store to disk: Success, or Failure with the reason told.
    static int save(UserDefaults& defaults);

private:
    // " (0 to 1440)", " (true or false)"...: what the listing says is allowed.
    static QString allowedValues(const SettingDescription& setting);
    static void printSetting(const UserDefaults& defaults, const QString& key);
    static int printOne(const UserDefaults& defaults, const QString& key);
    static int set(UserDefaults& defaults, const QString& key, const QString& text);
    static int unset(UserDefaults& defaults, const QString& key);
};

} // namespace corvale
