// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Starting at login: an XDG autostart entry, the user's autostart folder
// followed by our desktop file name. Switching it on writes the entry whole or
// not at all; switching it off removes it. An entry the user (or a session
// settings tool) disabled with Hidden=true, or with the GNOME key, reads as off.

#include "base/Result.h"
#include "shell/ApplicationId.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class LoginItem
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static inline const QString kDesktopFileName = ApplicationId::kDesktopFileName;

    // The folder and the program with its arguments that the entry runs. An
    // empty folder means the user's: $XDG_CONFIG_HOME/autostart, else
    // ~/.config/autostart.
    LoginItem(QString autostartFolder, const QStringList& commandLine);
    // The desktop application's program: started at login it waits in the
    // tray (--background).
    LoginItem(QString autostartFolder, const QString& program);

    static QString standardAutostartFolder();

    QString entryPath() const;
    // The entry exists and is not disabled.
    bool isEnabled() const;
    // On: writes a fresh entry, replacing a disabled one. Off: removes the
    // entry; a missing one is no failure.
    Status setEnabled(bool enabled);

    // The text of the entry written when the login item is switched on.
    QString entryText() const;
    // The Exec= value of a command line: arguments quoted as the desktop
    // entry format asks, so that blanks and quotes in a path survive.
    static QString execValue(const QStringList& commandLine);

private:
    QString m_folder;
    QString m_exec;
};

} // namespace corvale
