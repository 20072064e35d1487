// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/TrackCommand.h"

#include "app/CorvaleDocument.h"
#include "app/TrackHistory.h"
#include "app/TrackSession.h"
#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "cli/CliDocumentUI.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/LiveStatusLine.h"
#include "cli/ProcessExit.h"
#include "cli/SingleInstanceLock.h"
#include "files/DatabaseFileNames.h"
#include "files/DatabaseLocation.h"
#include "history/HistoryRecorder.h"
#include "platform/Clock.h"
#include "plist/AppPaths.h"
#include "plist/SettingsFileWatcher.h"
#include "plist/UserDefaults.h"
#include "projects/ProjectsFile.h"
#include "projects/TimerSetFiling.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <unistd.h>

#ifdef CORVALE_HAVE_WAYLAND
#include "platform/wayland/DesktopChooser.h"
#elif defined(CORVALE_HAVE_X11)
#include "platform/x11/X11Desktop.h"
#endif

namespace corvale {

namespace {

const QString kUsage =
    QStringLiteral("track [--db FILE] [--for SECONDS] [--quiet] [--platform x11|wayland] [--no-history]");

std::optional<double> parseSeconds(const QString& text)
{
    bool ok = false;
    const double seconds = text.toDouble(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0.0)
        return std::nullopt;
    return seconds;
}

// The file the run will read and write, as the document will find it.
QString databasePathFor(const TrackOptions& options, UserDefaults& defaults)
{
    DatabaseLocation location(defaults);
    if (!options.database.isEmpty())
        location.overrideMainStoreURL(options.database);
    return location.mainStoreURL();
}

double historyCommitSeconds()
{
    const std::optional<double> asked = parseSeconds(qEnvironmentVariable("CORVALE_HISTORY_COMMIT_SECONDS"));
    return asked && *asked > 0 ? *asked : HistoryRecorder::kCommitSeconds;
}

} // namespace

QString TrackCommand::details()
{
    return localized("Starts the timer and follows the front application and window of the\n"
                     "desktop ten times a second until it is stopped: by --for SECONDS, by\n"
                     "SIGINT (Ctrl-C), SIGTERM or SIGHUP. Each window title is a document with a\n"
                     "timer of its own under its application; a window whose title changes (a tab\n"
                     "switch) goes on with the document of the new title (the setting\n"
                     "followWindowRenames makes it rename the timer instead). Time with nothing in\n"
                     "front goes to the desktop (\"Desktop\"), and after minutesUntilIdle minutes\n"
                     "without input to \"Idle\" (see 'corvale settings').\n"
                     "Stopping books the time up to the last tick and writes the database (the\n"
                     "main one, or FILE); so do sleep, power-off and a switch to another user, and\n"
                     "a write happens every 15 minutes. On a terminal one line shows the front\n"
                     "application, its document with its time, and the total; --quiet, or output\n"
                     "that is not a terminal, shows nothing. Only one tracker may run per\n"
                     "database.\n"
                     "The desktop is what the session offers (--platform x11|wayland picks one):\n"
                     "on Wayland the front window comes from zwlr_foreign_toplevel_manager_v1\n"
                     "(sway and other wlroots desktops), else Corvale's KWin script, else its\n"
                     "GNOME Shell extension (scripts/install-desktop-integration installs both);\n"
                     "idle time from ext_idle_notifier_v1, else org_kde_kwin_idle, else\n"
                     "org.gnome.Mutter.IdleMonitor; the lock from the desktop's screen saver and\n"
                     "logind. Without any of them X11 is used as before. The sources in use are\n"
                     "named on standard error at the start, with what is not watched and why.\n"
                     "Every booked interval also goes to the history, History.sqlite beside the\n"
                     "database, committed at least every 30 seconds (CORVALE_HISTORY_COMMIT_SECONDS\n"
                     "sets another period; every second period while only the interval in front\n"
                     "grows) and at every write of the database; a start after a kill\n"
                     "or a power cut adds what was committed after the last write, and says so.\n"
                     "--no-history keeps none. With a shared folder set ('corvale settings\n"
                     "syncFolder'), the main database's history is also published there for the\n"
                     "other machines, at the start, every five minutes, after each write of the\n"
                     "database and at the end (see 'corvale machines --help').\n"
                     "Exit status: 0 after a clean stop, 1 when the database could not be\n"
                     "written or another tracker runs, 2 for a wrong command line or no display.\n");
}

std::optional<TrackOptions> TrackCommand::parse(const QStringList& arguments)
{
    TrackOptions options;
    QStringList databaseArguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--quiet")) {
            options.quiet = true;
        } else if (argument == QLatin1String("--platform") ||
                   argument.startsWith(QLatin1String("--platform="))) {
            const bool inlineValue = argument != QLatin1String("--platform");
            const QString value = inlineValue ? argument.mid(11) : arguments.value(++i);
            if (value != QLatin1String("x11") && value != QLatin1String("wayland")) {
                Console::error(localized("--platform needs x11 or wayland, not '%1'\nusage: corvale %2")
                                   .arg(value, kUsage));
                return std::nullopt;
            }
            options.platform = value;
        } else if (argument == QLatin1String("--no-history")) {
            options.history = false;
        } else if (argument == QLatin1String("--for") || argument.startsWith(QLatin1String("--for="))) {
            const bool inlineValue = argument != QLatin1String("--for");
            if (!inlineValue && i + 1 >= arguments.size()) {
                Console::error(localized("--for needs a number of seconds\nusage: corvale %1").arg(kUsage));
                return std::nullopt;
            }
            const QString value = inlineValue ? argument.mid(6) : arguments[++i];
            options.forSeconds = parseSeconds(value);
            if (!options.forSeconds) {
                Console::error(localized("--for needs a number of seconds, not '%1'\nusage: corvale %2")
                                   .arg(value, kUsage));
                return std::nullopt;
            }
        } else {
            databaseArguments.append(argument);
        }
    }
    const std::optional<DatabaseArguments> rest =
        DatabaseArguments::parse(databaseArguments, DatabaseArguments::Database, 0, kUsage);
    if (!rest)
        return std::nullopt;
    options.database = rest->database;
    return options;
}

Command TrackCommand::command()
{
    return {QStringLiteral("track"), QStringLiteral("[--db FILE] [--for SECONDS] [--quiet] [--no-history]"),
            localized("track the desktop until stopped, saving to the database"), details(), &run};
}

int TrackCommand::run(const QStringList& arguments)
{
    const std::optional<TrackOptions> options = parse(arguments);
    if (!options)
        return ExitStatus::Usage;
#ifndef CORVALE_HAVE_X11
    Console::error(localized("cannot track: this corvale was built without the X11 desktop layer"));
    return ExitStatus::Usage;
#else
#ifdef CORVALE_HAVE_WAYLAND
    const PlatformChoice platform = options->platform == QLatin1String("x11") ? PlatformChoice::X11
                                    : options->platform == QLatin1String("wayland")
                                        ? PlatformChoice::Wayland
                                        : PlatformChoice::Automatic;
    ChosenDesktop chosen = openDesktop(platform);
    const std::unique_ptr<DesktopPlatform> desktop = std::move(chosen.desktop);
    if (!desktop) {
        Console::error(localized("cannot track: %1").arg(chosen.error));
        return ExitStatus::Usage;
    }
    for (const QString& notWatched : chosen.sources.notWatched)
        Console::error(notWatched);
    if (!options->quiet)
        Console::error(localized("tracking with %1").arg(chosen.sources.describe()));
#else
    if (options->platform == QLatin1String("wayland")) {
        Console::error(localized("cannot track: this corvale was built without the Wayland desktop layer"));
        return ExitStatus::Usage;
    }
    QString displayError;
    const std::unique_ptr<X11Desktop> desktop = X11Desktop::connect(&displayError);
    if (!desktop) {
        Console::error(localized("cannot track: %1").arg(displayError));
        return ExitStatus::Usage;
    }
#endif

    UserDefaults defaults(UserDefaults::standardSettingsPath());
    const QString databasePath = databasePathFor(*options, defaults);
    if (QFileInfo(databasePath).isDir()) {
        Console::error(localized("cannot track into %1: it is a directory; give the path of a database file")
                           .arg(databasePath));
        return ExitStatus::Usage;
    }
    if (QFileInfo(AtomicFileWriter::targetPath(databasePath)).isSymLink()) {
        // Writing would replace the link: it leads back to itself.
        Console::error(localized("cannot track into %1: it is a loop of symbolic links").arg(databasePath));
        return ExitStatus::Usage;
    }
    AppPaths::createApplicationSupportFolder(); // where the lock of the main database lies
    // The projects file of an earlier version moves beside the database first,
    // as the desktop application moves it: the rules file timers into it.
    if (const Status moved = ProjectsFile::moveFromDocumentsFolder(); !moved)
        Console::error(moved.error());
    Result<std::unique_ptr<SingleInstanceLock>> lock = SingleInstanceLock::acquire(databasePath);
    if (!lock) {
        Console::error(lock.error());
        return ExitStatus::Failure;
    }
    // Ours alone now: a temporary beside the database is what a killed save left.
    DatabaseFileNames::removeStaleTemporaries(databasePath);

    CliDocumentUI ui(false);
    CorvaleDocument document(
        DocumentServices{systemClock(), qtScheduler(), *desktop, defaults, ui, options->database, {}});
    std::optional<TrackHistory> history;
    if (options->history)
        history.emplace(document, historyCommitSeconds(), options->database.isEmpty());
    // A rule added or changed meanwhile (`corvale rules` in another terminal)
    // applies at once; its timer sets are the projects file's, with no window
    // to show them.
    const SettingsFileWatcher settingsWatcher(defaults);
    const TimerSetFiling timerSets(document.notifications(), ProjectsFile::urlForCVProjects());
    document.finishLaunching();
    TrackSession session(document, TrackSession::Options{
                                       options->forSeconds,
                                       !options->quiet && LiveStatusLine::isTerminal(STDOUT_FILENO),
                                   });
    session.start();
    const int status = QCoreApplication::exec();
    // The final save is written. What the teardown would still write is
    // written here, so that the process may end without it: the history's
    // last commit, the settings, and the lock, which another tracker may take
    // from now on.
    document.database().waitForPendingWrite();
    history.reset();
    defaults.synchronize();
    lock->reset();
    return ProcessExit::finish(status);
#endif
}

} // namespace corvale
