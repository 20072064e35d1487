// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CommandTable.h"

#include "base/Localized.h"
#include "cli/ClearCommand.h"
#include "cli/ExportCsvCommand.h"
#include "cli/HistoryCommand.h"
#include "cli/HistoryReportCommand.h"
#include "cli/ImportCommand.h"
#include "cli/MachinesCommand.h"
#include "cli/ProjectsCommand.h"
#include "cli/ReportCommand.h"
#include "cli/RulesCommand.h"
#include "cli/SettingsCommand.h"
#include "cli/SumCommand.h"

namespace corvale {

const std::vector<Command>& CommandTable::commands()
{
    static const std::vector<Command> table = {
        {QStringLiteral("report"),
         QStringLiteral(
             "[--db FILE] [--format FORMAT] [--search S] [--cutoff SECONDS] [--project NAME] [DAYS]"),
         localized("print the timers (table, json, html, rtf, tsv, text), or the history's days"),
         ReportCommand::details() + QLatin1Char('\n') + HistoryReportCommand::reportDetails(),
         &ReportCommand::run},
        {QStringLiteral("timeline"),
         QStringLiteral("[--day DATE] [--db FILE] [--format table|json] [--all-machines | --machine NAME]"),
         localized("print the intervals of a day from the history"), HistoryReportCommand::timelineDetails(),
         &HistoryReportCommand::runTimeline},
        {QStringLiteral("history"), QStringLiteral("prune --before DATE [--db FILE]"),
         localized("remove old intervals from the history"), HistoryCommand::details(), &HistoryCommand::run},
        {QStringLiteral("machines"), QStringLiteral("[--format table|json] | forget NAME [--yes]"),
         MachinesCommand::tr("list the machines that share their history, or forget one"),
         MachinesCommand::details(), &MachinesCommand::run},
        {QStringLiteral("projects"), QStringLiteral("[--db FILE]"),
         localized("list the projects with their colour and member count"), ProjectsCommand::details(),
         &ProjectsCommand::run},
        {QStringLiteral("sum"),
         QStringLiteral("[--db FILE] [--search S] [--cutoff SECONDS] [--project NAME] [--words]"),
         localized("print the sum of times with its mode and label"), SumCommand::details(),
         &SumCommand::run},
        {QStringLiteral("export-csv"),
         QStringLiteral("OUT [--db FILE] [--history [--since DATE [--until DATE]]]"),
         localized("write every timer to a CSV file"), ExportCsvCommand::details(), &ExportCsvCommand::run},
        {QStringLiteral("import"), QStringLiteral("FILE [--yes] [--db FILE]"),
         localized("replace the timers with a database file's, keeping a backup"), ImportCommand::details(),
         &ImportCommand::run},
        {QStringLiteral("clear"), QStringLiteral("[--yes] [--db FILE]"),
         localized("clear every timer and write the emptied database"), ClearCommand::details(),
         &ClearCommand::run},
        {QStringLiteral("rules"),
         QStringLiteral("[list | add NAME [--block] [--rename NEW] [--categories NAMES] [--no-titles] "
                        "[--replace] | remove NAME]"),
         localized("list, add or remove the rules that block, rename or file applications"),
         RulesCommand::details(), &RulesCommand::run},
        {QStringLiteral("settings"), QStringLiteral("[KEY [VALUE]]"),
         localized("print every setting, print one, or set one"), SettingsCommand::details(),
         &SettingsCommand::run},
    };
    return table;
}

const Command* CommandTable::find(const std::vector<Command>& commands, const QString& name)
{
    for (const Command& command : commands) {
        if (command.name == name)
            return &command;
    }
    return nullptr;
}

} // namespace corvale
