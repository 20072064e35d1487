#include "cli/ClearCommand.h"

#include "cli/CliDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "files/AppPaths.h"

namespace corvale {

QString ClearCommand::details()
{
    return QStringLiteral("Asks first (on standard input, unless --yes), then removes every timer, sets\n"
                          "the last reset date to now and writes the main database (or FILE). Exit\n"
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
    if (const std::optional<int> stop = document.loadMainDatabase(CliDocument::Unreadable::Refuse,
                                                                      CliDocument::Missing::RefuseGivenOne))
        return *stop;

    AppPaths::createApplicationSupportFolder();
    std::optional<DatabaseWriter::Outcome> written;
    document.controller().clearTimers(
        [&](const std::optional<DatabaseWriter::Outcome>& outcome) { written = outcome; });
    if (!written)
        return document.notConfirmed(QStringLiteral("clear"));
    if (const Status status = written->get(); !status.ok()) {
        Console::error(status.error());
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

} // namespace corvale
