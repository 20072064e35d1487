// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/ClearCommand.h"

#include "Classes/TimeStoreApp.h"
#include "base/Localized.h"
#include "base/TimeText.h"
#include "cli/CliDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "plist/AppPaths.h"

namespace corvale {

QString ClearCommand::details()
{
    return localized("Asks first (on standard input, unless --yes), then removes every timer, sets\n"
                     "the last reset date to now, writes the main database (or FILE, which must\n"
                     "exist) and says how many timers went. Projects keep their members. Exit\n"
                     "status 1 when the answer was no or the file could not be written, 2 when the\n"
                     "database cannot be read (it is left as it is) or no answer could be read.\n");
}

int ClearCommand::run(const QStringList& arguments)
{
    const std::optional<DatabaseArguments> parsed =
        DatabaseArguments::parse(arguments, DatabaseArguments::Database | DatabaseArguments::Yes, 0,
                                 QStringLiteral("clear [--yes] [--db FILE]"));
    if (!parsed)
        return ExitStatus::Usage;
    CliDocument document(*parsed);
    if (const std::optional<int> stop =
            document.loadMainDatabase(CliDocument::Unreadable::Refuse, CliDocument::Missing::RefuseGivenOne))
        return *stop;

    AppPaths::createApplicationSupportFolder();
    // Counted before: what the user is told is what went.
    std::size_t applications = 0;
    std::size_t windows = 0;
    double seconds = 0;
    for (const auto& app : document.tracker().fullTimeSet()) {
        ++applications;
        windows += app->windowCount();
        seconds += app->activeTime();
    }
    std::optional<DatabaseWriter::Outcome> written;
    document.controller().clearTimers(
        [&](const std::optional<DatabaseWriter::Outcome>& outcome) { written = outcome; });
    if (!written)
        return document.notConfirmed(QStringLiteral("clear"));
    if (const Status status = written->get(); !status.ok()) {
        Console::error(status.error());
        return ExitStatus::Failure;
    }
    Console::out() << localized("Cleared %1 and %2 (%3 in all) in %4\n")
                          .arg(localized("%n application timer(s)", nullptr, int(applications)),
                               localized("%n window timer(s)", nullptr, int(windows)),
                               clockTimeString(seconds), document.controller().mainStoreURL());
    return ExitStatus::Success;
}

} // namespace corvale
