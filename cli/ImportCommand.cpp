// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/ImportCommand.h"

#include "base/Localized.h"
#include "cli/CliDocument.h"
#include "cli/CliHistory.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "files/CVDocumentController.h"
#include "plist/AppPaths.h"

namespace corvale {

QString ImportCommand::details()
{
    return localized("Asks first (on standard input, unless --yes), then writes the current timers\n"
                     "and projects to a backup beside the main database (\"... - Import Backup.cvd\",\n"
                     "then \"... - Import Backup 2.cvd\" and on: no backup is ever replaced), reads\n"
                     "FILE into the store, takes its projects when it has them, and writes the main\n"
                     "database. A main database that cannot be read is kept under a dated name.\n"
                     "The history keeps its intervals; what it held beyond the last save is not\n"
                     "added to the imported timers.\n"
                     "Exit status 1 when the answer was no or a file could not be written, 2 when\n"
                     "FILE is no database or no answer could be read.\n");
}

int ImportCommand::run(const QStringList& arguments)
{
    const std::optional<DatabaseArguments> parsed =
        DatabaseArguments::parse(arguments, DatabaseArguments::Database | DatabaseArguments::Yes, 1,
                                 QStringLiteral("import FILE [--yes] [--db FILE]"));
    if (!parsed)
        return ExitStatus::Usage;
    CliDocument document(*parsed);
    // An import replaces everything anyway; an unreadable database is kept aside, not read.
    document.loadMainDatabase(CliDocument::Unreadable::MoveAside);

    AppPaths::createApplicationSupportFolder(); // the backup goes beside the main database
    CVDocumentController documents(document.controller(), document.ui());
    using Result = CVDocumentController::ImportResult;
    Result result = Result::Cancelled;
    documents.openDocumentWithContentsOfURL(parsed->positional[0], true, [&](Result r) { result = r; });
    switch (result) {
    case Result::Cancelled:
        return document.notConfirmed(QStringLiteral("import"));
    case Result::Unreadable:
        return ExitStatus::Usage;
    case Result::BackupFailed:
        return ExitStatus::Failure;
    case Result::Imported:
        break;
    }
    Console::out() << localized("Imported %1; the previous timers are in %2\n")
                          .arg(parsed->positional[0], documents.lastBackupPath());
    if (!document.projectsWritten().ok())
        Console::error(
            localized("the projects could not be written: %1").arg(document.projectsWritten().error()));
    const int saved = document.saveMainDatabase();
    if (saved == ExitStatus::Success) {
        // The history keeps its intervals, but none of them is added to the imported timers later.
        if (Status marked = CliHistory::databaseReplaced(document); !marked.ok())
            Console::error(localized("the history could not be told of the import: %1").arg(marked.error()));
    }
    return saved != ExitStatus::Success || !document.projectsWritten().ok() ? ExitStatus::Failure
                                                                            : ExitStatus::Success;
}

} // namespace corvale
