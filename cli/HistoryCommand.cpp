// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/HistoryCommand.h"

#include "base/Localized.h"
#include "cli/CliDocument.h"
#include "cli/CliHistory.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/HistoryRangeOptions.h"
#include "history/HistoryReport.h"

#include <QFileInfo>

namespace corvale {

namespace {
const QString kUsage = QStringLiteral("history prune --before DATE [--db FILE]");
}

QString HistoryCommand::details()
{
    return localized("'prune --before DATE' removes from the history (History.sqlite beside the\n"
                     "database) every interval before the start of DATE (YYYY-MM-DD, local time);\n"
                     "an interval across that moment keeps its later part. The database and its\n"
                     "timers are not touched.\n");
}

int HistoryCommand::run(const QStringList& arguments)
{
    QStringList rest = arguments;
    std::optional<QDate> before;
    if (!rest.isEmpty() && rest.first() == QLatin1String("prune")) {
        rest.removeFirst();
        const qsizetype at = rest.indexOf(QStringLiteral("--before"));
        if (at >= 0 && at + 1 < rest.size()) {
            before = HistoryRangeOptions::parseDate(rest[at + 1]);
            if (!before) {
                Console::error(localized("--before needs a date (YYYY-MM-DD), not '%1'\nusage: corvale %2")
                                   .arg(rest[at + 1], kUsage));
                return ExitStatus::Usage;
            }
            rest.remove(at, 2);
        }
    }
    if (!before) {
        Console::error(localized("usage: corvale %1").arg(kUsage));
        return ExitStatus::Usage;
    }
    const std::optional<DatabaseArguments> parsed =
        DatabaseArguments::parse(rest, DatabaseArguments::Database, 0, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    CliDocument document(*parsed);
    const QString path = CliHistory::pathFor(document);
    if (!QFileInfo::exists(path)) {
        Console::out() << localized("there is no history yet\n");
        return ExitStatus::Success;
    }
    Result<std::unique_ptr<HistoryStore>> store = HistoryStore::open(path);
    if (!store) {
        Console::error(localized("cannot open the history: %1").arg(store.error()));
        return ExitStatus::Failure;
    }
    const Result<std::int64_t> removed =
        (*store)->pruneBefore(HistoryReport::daysSpan(*before, *before).startMs);
    if (!removed) {
        Console::error(localized("cannot prune the history: %1").arg(removed.error()));
        return ExitStatus::Failure;
    }
    Console::out() << localized("removed or shortened %1 intervals before %2\n")
                          .arg(*removed)
                          .arg(before->toString(Qt::ISODate));
    return ExitStatus::Success;
}

} // namespace corvale
