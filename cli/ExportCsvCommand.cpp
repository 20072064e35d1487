// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/ExportCsvCommand.h"

#include "Classes/CVUUIDManager.h"
#include "base/AtomicFileWriter.h"
#include "base/Localized.h"
#include "cli/CliDocument.h"
#include "cli/CliHistory.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/HistoryRangeOptions.h"
#include "history/HistoryReport.h"

#include <QDateTime>

namespace corvale {

namespace {

const QString kUsage = QStringLiteral("export-csv OUT [--db FILE] [--history [--since DATE [--until DATE]]]");

// One row per day, application and window of the history, to OUT.
int exportHistory(const DatabaseArguments& parsed, const std::optional<HistoryRange>& asked)
{
    CliDocument document(parsed);
    HistoryRange range = asked.value_or(HistoryRange{QDate::currentDate(), QDate::currentDate()});
    if (!asked) {
        // Every day from the first booking to the last.
        Result<std::unique_ptr<HistoryStore>> store = CliHistory::openForReading(document);
        if (!store) {
            Console::error(localized("cannot read the history: %1").arg(store.error()));
            return ExitStatus::Usage;
        }
        const std::optional<std::int64_t> earliest = *store ? (*store)->earliestStart() : std::nullopt;
        const std::optional<std::int64_t> latest = *store ? (*store)->latestEnd() : std::nullopt;
        if (earliest && latest) {
            range.first = QDateTime::fromMSecsSinceEpoch(*earliest).date();
            range.last = std::max(range.first, QDateTime::fromMSecsSinceEpoch(*latest - 1).date());
        }
    }
    // Day by day into the file as the history is read; the file is replaced
    // once all of it was written.
    AtomicFileWriter file(parsed.positional[0]);
    if (Status opened = file.open(); !opened.ok()) {
        Console::error(opened.error());
        return ExitStatus::Failure;
    }
    file.write(HistoryReport::csvHeader());
    HistoryAggregator::Options options = HistoryAggregator::days(range.first, range.last);
    options.dayRows = true;
    options.dayRowSink = [&file](std::vector<HistoryReport::DayRow>&& rows) {
        file.write(HistoryReport::csvLines(rows));
    };
    auto summed = CliHistory::aggregate(document, std::move(options));
    if (const int* stop = std::get_if<int>(&summed)) {
        file.cancel();
        return *stop;
    }
    std::get<HistoryAggregator>(summed).finishDayRows();
    if (Status written = file.commit(); !written.ok()) {
        Console::error(written.error());
        return ExitStatus::Failure;
    }
    return ExitStatus::Success;
}

} // namespace

QString ExportCsvCommand::details()
{
    return localized("Writes every application and window of the main database (or FILE, which\n"
                     "must exist) to the CSV file OUT, for a spreadsheet: UTF-16 with a byte-order\n"
                     "mark, the total on line 2, then one line per window with its application and\n"
                     "time. OUT is replaced as a whole or not at all.\n"
                     "With --history, OUT gets the history instead, for spreadsheets: UTF-8, a header\n"
                     "line, then one line per day, application and window with the date (YYYY-MM-DD),\n"
                     "application, window (\"(no window)\" for time without one), seconds and hh:mm:ss;\n"
                     "all days, or those of --since DATE [--until DATE].\n");
}

int ExportCsvCommand::run(const QStringList& arguments)
{
    QStringList rest = arguments;
    const bool history = rest.removeAll(QStringLiteral("--history")) > 0;
    const Result<std::optional<HistoryRange>> range = HistoryRangeOptions::take(rest, QDate::currentDate());
    if (!range || (!history && *range)) {
        Console::error((range ? localized("--since and --until go with --history") : range.error()) +
                       QLatin1Char('\n') + localized("usage: corvale %1").arg(kUsage));
        return ExitStatus::Usage;
    }
    const std::optional<DatabaseArguments> parsed =
        DatabaseArguments::parse(rest, DatabaseArguments::Database, 1, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    if (history)
        return exportHistory(*parsed, *range);
    // Only OUT is written: not the registry, not the database.
    CliDocument document(*parsed);
    document.registry().beginDeferringWrites();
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
