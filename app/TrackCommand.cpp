#include "app/TrackCommand.h"

#include "app/CorvaleDocument.h"
#include "app/TrackSession.h"
#include "cli/CliDocumentUI.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/LiveStatusLine.h"
#include "cli/SingleInstanceLock.h"
#include "files/AppPaths.h"
#include "files/DatabaseFileNames.h"
#include "files/DatabaseLocation.h"
#include "files/UserDefaults.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cmath>
#include <unistd.h>

#ifdef CORVALE_HAVE_X11
#include "platform/x11/X11Desktop.h"
#endif

namespace corvale {

namespace {

const QString kUsage = QStringLiteral("track [--db FILE] [--for SECONDS] [--quiet]");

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

} // namespace

QString TrackCommand::details()
{
    return QStringLiteral("Starts the timer and follows the front application and window of the X\n"
                          "display ten times a second until it is stopped: by --for SECONDS, by\n"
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
                          "database. Exit status: 0 after a clean stop, 1 when the database could not\n"
                          "be written or another tracker runs, 2 for a wrong command line or no display.\n");
}

std::optional<TrackOptions> TrackCommand::parse(const QStringList& arguments)
{
    TrackOptions options;
    QStringList databaseArguments;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--quiet")) {
            options.quiet = true;
        } else if (argument == QLatin1String("--for") || argument.startsWith(QLatin1String("--for="))) {
            const bool inlineValue = argument != QLatin1String("--for");
            if (!inlineValue && i + 1 >= arguments.size()) {
                Console::error(QStringLiteral("--for needs a number of seconds\nusage: corvale ") + kUsage);
                return std::nullopt;
            }
            const QString value = inlineValue ? argument.mid(6) : arguments[++i];
            options.forSeconds = parseSeconds(value);
            if (!options.forSeconds) {
                Console::error(QStringLiteral("--for needs a number of seconds, not '%1'\nusage: corvale %2")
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
    return {QStringLiteral("track"), QStringLiteral("[--db FILE] [--for SECONDS] [--quiet]"),
            QStringLiteral("track the desktop until stopped, saving to the database"), details(), &run};
}

int TrackCommand::run(const QStringList& arguments)
{
    const std::optional<TrackOptions> options = parse(arguments);
    if (!options)
        return ExitStatus::Usage;
#ifndef CORVALE_HAVE_X11
    Console::error(QStringLiteral("cannot track: this corvale was built without the X11 desktop layer"));
    return ExitStatus::Usage;
#else
    QString displayError;
    const std::unique_ptr<X11Desktop> desktop = X11Desktop::connect(&displayError);
    if (!desktop) {
        Console::error(QStringLiteral("cannot track: %1").arg(displayError));
        return ExitStatus::Usage;
    }

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString databasePath = databasePathFor(*options, defaults);
    if (QFileInfo(databasePath).isDir()) {
        Console::error(
            QStringLiteral("cannot track into %1: it is a directory; give the path of a database file")
                .arg(databasePath));
        return ExitStatus::Usage;
    }
    if (QFileInfo(DatabaseFileNames::writtenFilePath(databasePath)).isSymLink()) {
        // Writing would replace the link: it leads back to itself.
        Console::error(
            QStringLiteral("cannot track into %1: it is a loop of symbolic links").arg(databasePath));
        return ExitStatus::Usage;
    }
    AppPaths::createApplicationSupportFolder(); // where the lock of the main database lies
    const Result<std::unique_ptr<SingleInstanceLock>> lock = SingleInstanceLock::acquire(databasePath);
    if (!lock) {
        Console::error(lock.error());
        return ExitStatus::Failure;
    }
    // Ours alone now: a temporary beside the database is what a killed save left.
    DatabaseFileNames::removeStaleTemporaries(databasePath);

    CliDocumentUI ui(false);
    CorvaleDocument document(
        DocumentServices{systemClock(), qtScheduler(), *desktop, defaults, ui, options->database, {}});
    document.finishLaunching();
    TrackSession session(document, TrackSession::Options{
                                       options->forSeconds,
                                       !options->quiet && LiveStatusLine::isTerminal(STDOUT_FILENO),
                                   });
    session.start();
    return QCoreApplication::exec();
#endif
}

} // namespace corvale
