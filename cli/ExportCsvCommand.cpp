#include "cli/ExportCsvCommand.h"

#include "Classes/CVUUIDManager.h"
#include "cli/CliDocument.h"
#include "cli/CommandTable.h"
#include "cli/DatabaseArguments.h"

namespace corvale {

QString ExportCsvCommand::details()
{
    return QStringLiteral("Writes every application and window of the main database (or FILE, which\n"
                          "must exist) to the CSV file OUT, for a spreadsheet: UTF-16 with a byte-order\n"
                          "mark, the total on line 2, then one line per window with its application and\n"
                          "time. OUT is replaced as a whole or not at all.\n");
}

int ExportCsvCommand::run(const QStringList& arguments)
{
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        arguments, DatabaseArguments::Database, 1, QStringLiteral("export-csv OUT [--db FILE]"));
    if (!parsed)
        return ExitStatus::Usage;
    // Only OUT is written: not the registry, not the database.
    CVUUIDManager::sharedUUIDManager().beginDeferringWrites();
    CliDocument document(*parsed);
    if (const std::optional<int> stop =
            document.loadMainDatabase(CliDocument::Unreadable::Refuse, CliDocument::Missing::RefuseGivenOne))
        return *stop;
    DatabaseController& controller = document.controller();
    // The failure is logged as "Error Exporting" with the file and the reason.
    return controller.exportCSVSet(controller.fullTimeSetList(), parsed->positional[0]).ok()
               ? ExitStatus::Success
               : ExitStatus::Failure;
}

} // namespace corvale
