// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/ProjectsCommand.h"

#include "base/Localized.h"
#include "cli/CliShownView.h"
#include "cli/CliViewDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/ProcessExit.h"
#include "mainwindow/Renderings.h"

#include <algorithm>
#include <array>

namespace corvale {

QString ProjectsCommand::details()
{
    return localized("Reads the projects file (\"Corvale Projects\" beside the database) and the\n"
                     "main database (or FILE), and prints one line per row of the project list: the\n"
                     "row (0 is \"All Timers\", the whole store; row i + 1 is the i-th project), the\n"
                     "label, the colour tag (0 none, 1 to 6 the label colours; '-' for \"All\n"
                     "Timers\", which has none) and the members: the timers the project lists, or\n"
                     "the applications of the store. 'corvale report --project LABEL' shows a\n"
                     "project. A missing or unreadable projects file is an empty list. Nothing is\n"
                     "written.\n");
}

int ProjectsCommand::run(const QStringList& arguments)
{
    const QString usage = QStringLiteral("projects [--db FILE]");
    const std::optional<DatabaseArguments> parsed =
        DatabaseArguments::parse(arguments, DatabaseArguments::Database, 0, usage);
    if (!parsed)
        return ExitStatus::Usage;
    CliViewDocument document(*parsed);
    if (const std::optional<int> stop = document.open(usage))
        return ProcessExit::finish(*stop);
    Console::out() << table(document.view().projects(), document.tracker().fullTimeSet().size());
    return ProcessExit::finish(ExitStatus::Success);
}

QString ProjectsCommand::table(const std::vector<ProjectRecord>& projects, std::size_t applicationCount)
{
    using Row = std::array<QString, 4>;
    std::vector<Row> rows{
        {QStringLiteral("row"), QStringLiteral("label"), QStringLiteral("colour"), QStringLiteral("members")},
        {QStringLiteral("0"), CliShownView::allTimersLabel(), QStringLiteral("-"),
         QString::number(applicationCount)}};
    for (std::size_t i = 0; i < projects.size(); ++i) {
        const ProjectRecord& project = projects[i];
        rows.push_back({QString::number(i + 1), Renderings::singleLine(project.label()),
                        QString::number(project.colorTag()), QString::number(project.subtree().size())});
    }
    std::array<qsizetype, 4> widths{};
    for (const Row& row : rows) {
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], row[column].size());
    }
    QString text;
    for (const Row& row : rows) {
        QString line = row[0].leftJustified(widths[0]) + QStringLiteral("  ") +
                       row[1].leftJustified(widths[1]) + QStringLiteral("  ") +
                       row[2].leftJustified(widths[2]) + QStringLiteral("  ") + row[3];
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace corvale
