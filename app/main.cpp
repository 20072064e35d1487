// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// `corvale`: the desktop application without a command (a program of its
// own, started in this process's place); with one, drives the core without a
// window, for users and for tests. The track command builds the document;
// the other commands need only the database.

#include "app/TrackCommand.h"
#include "cli/CommandLine.h"
#include "resources/Translations.h"

#include <QCoreApplication>
#include <csignal>
#include <sys/stat.h>

#ifdef CORVALE_HAVE_GUI
#include "app/DesktopLauncher.h"
#endif

int main(int argc, char* argv[])
{
    // Every file and folder we make holds window titles: the user's alone.
    // Files that exist keep the mode they have (the writers copy it).
    ::umask(077);
    // A file-size limit makes the write fail with EFBIG, which is reported and
    // retried like a full disk, instead of killing the tracker with its time.
    std::signal(SIGXFSZ, SIG_IGN);
#ifdef CORVALE_HAVE_GUI
    QStringList given;
    for (int i = 1; i < argc; ++i)
        given.append(QString::fromLocal8Bit(argv[i]));
    if (corvale::DesktopLauncher::isRequested(given))
        return corvale::DesktopLauncher::exec(argv);
#endif

    // The commands run Qt's own event loop rather than glib's: a tracker that
    // wakes ten times a second spends measurably less CPU on each wake-up, and
    // nothing here needs glib (D-Bus and the signal watcher work on either).
    // A user who sets the variable keeps the choice.
    if (!qEnvironmentVariableIsSet("QT_NO_GLIB"))
        qputenv("QT_NO_GLIB", "1");
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Corvale"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CORVALE_VERSION));
    // Every text in the user's language, Qt's own among them.
    const corvale::Translations translations;
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    std::vector<corvale::Command> commands{corvale::TrackCommand::command()};
    const std::vector<corvale::Command>& databaseCommands = corvale::CommandTable::commands();
    commands.insert(commands.end(), databaseCommands.begin(), databaseCommands.end());
    return corvale::CommandLine::run(arguments, commands);
}
