#include "cli/SumCommand.h"

#include "Classes/SumOfTimes.h"
#include "Classes/TimeTracker.h"
#include "cli/CliShownView.h"
#include "cli/CliViewDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"

namespace corvale {

QString SumCommand::details()
{
    return QStringLiteral("Reads the main database (or FILE) and prints the sum of times of the view that\n"
                          "'corvale report' shows with the same options (nothing is selected):\n"
                          "  mode: 1 (total) for \"All Timers\", 2 (project) for a project, 4 (found)\n"
                          "        with a search string\n"
                          "  icon: the image the window shows for the mode\n"
                          "  sum: the time as hh:mm:ss\n"
                          "  label: the menu's title of the sum, its line break shown as a blank\n"
                          "  words: with --words, the text the window's copy gives (\"2 hours, 5 minutes\")\n"
                          "The total of \"All Timers\" leaves out \"Idle\" unless the setting\n"
                          "includeIdleInSumofTimes is true, and Corvale's own time when\n"
                          "includeSelfInSumofTimes is false (it is true by default). A search adds up\n"
                          "each shown row's matching part. Nothing is written.\n");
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
        return *stop;
    const SumOfTimes sum(document.tracker(), document.view());
    Console::out() << text(sum, parsed->words);
    return ExitStatus::Success;
}

} // namespace corvale
