// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/SumCommand.h"

#include "Classes/SumOfTimes.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "cli/CliShownView.h"
#include "cli/CliViewDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/ProcessExit.h"

namespace corvale {

QString SumCommand::details()
{
    return localized("Adds up the timers of the main database (or FILE) that 'corvale report' would\n"
                     "list with the same options, and prints the result in four lines:\n"
                     "  mode: what was added up: 1 (total) every timer, 2 (project) the timers of\n"
                     "        --project, 4 (found) the rows that --search finds\n"
                     "  icon: the name of the icon that stands for that mode\n"
                     "  sum: the time as hh:mm:ss\n"
                     "  label: the same time with its caption, as the tray menu shows it\n"
                     "and with --words a fifth, the time in words (\"2 hours, 5 minutes\").\n"
                     "The total leaves out \"Idle\" unless the setting includeIdleInSumofTimes is\n"
                     "true, and Corvale's own time when includeSelfInSumofTimes is false. A search\n"
                     "adds up only the matching part of each row. While a tracker runs, the times\n"
                     "are those of its last save. Nothing is written.\n");
}

QString SumCommand::modeName(std::int32_t mode)
{
    switch (mode) {
    case SumOfTimes::Total:
        return QStringLiteral("total");
    case SumOfTimes::Project:
        return QStringLiteral("project");
    case SumOfTimes::Selected:
        return QStringLiteral("selected");
    case SumOfTimes::Found:
        return QStringLiteral("found");
    case SumOfTimes::FoundInSelection:
        return QStringLiteral("found in selection");
    default:
        return QStringLiteral("none");
    }
}

QString SumCommand::text(const SumOfTimes& sum, bool inWords)
{
    std::int32_t mode = SumOfTimes::NoMode;
    const QString clock = sum.totalTimeStringForAllObjects(SumOfTimes::UseSelection, &mode);
    QString label = sum.totalTimeStringForAllObjects(SumOfTimes::UseSelection, nullptr);
    label.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QString text = QStringLiteral("mode: %1 (%2)\n").arg(mode).arg(modeName(mode)) +
                   QStringLiteral("icon: ") + SumOfTimes::iconNameForMode(mode) + QLatin1Char('\n') +
                   QStringLiteral("sum: ") + clock + QLatin1Char('\n') + QStringLiteral("label: ") + label +
                   QLatin1Char('\n');
    if (inWords)
        text += QStringLiteral("words: ") + sum.summaryTimeText(true) + QLatin1Char('\n');
    return text;
}

int SumCommand::run(const QStringList& arguments)
{
    const QString usage =
        QStringLiteral("sum [--db FILE] [--search S] [--cutoff SECONDS] [--project NAME] [--words]");
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        arguments,
        DatabaseArguments::Database | DatabaseArguments::Search | DatabaseArguments::Cutoff |
            DatabaseArguments::Project | DatabaseArguments::Words,
        0, usage);
    if (!parsed)
        return ExitStatus::Usage;
    CliViewDocument document(*parsed);
    if (const std::optional<int> stop = document.open(usage))
        return ProcessExit::finish(*stop);
    const SumOfTimes sum(document.tracker(), document.view());
    Console::out() << text(sum, parsed->words);
    return ProcessExit::finish(ExitStatus::Success);
}

} // namespace corvale
