#pragma once

// Starting the application at login: an XDG autostart entry, the desktop's
// own way to start a program when the user logs in. The entry is there and
// not hidden ("Hidden=true", which desktops write to switch one off) exactly
// while the login item is on.

#include "base/Result.h"

#include <QString>

namespace corvale {

class LoginItem
{
public:
    static inline const QString kDesktopFileName = QStringLiteral("corvale.desktop");

    // The entry file in the folder, starting the command line.
    LoginItem(QString autostartFolder, QString command);
    // $XDG_CONFIG_HOME/autostart (else ~/.config/autostart).
    static QString standardAutostartFolder();

    QString entryPath() const;
    bool isEnabled() const;
    // Writes the entry whole (a half-written file never starts anything) or
    // removes it.
    Status setEnabled(bool enabled);

private:
    QString m_folder;
    QString m_command;
};

} // namespace corvale
