// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/RulesCommand.h"

#include "base/Localized.h"
#include "base/NameList.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/SettingsCommand.h"
#include "plist/UserDefaults.h"
#include "shell/RuleSet.h"

#include <optional>

namespace corvale {

namespace {

// The synopsis, as the command line names options (never translated).
const QString kSynopsis = QStringLiteral("rules [list | add NAME [--block] [--rename NEW] "
                                         "[--categories NAMES] [--no-titles] [--replace] | remove NAME]");

QString usage()
{
    return localized("usage: corvale %1").arg(kSynopsis);
}

} // namespace

QString RulesCommand::details()
{
    return tr("Without arguments (or with 'list'), lists the rules: 'on' or 'off', then what\n"
              "each does, as the rule table of the preference window shows it. 'add NAME'\n"
              "adds a rule for the application of that name as Corvale shows it: --block\n"
              "books its time to \"Private\", without its name or window titles; --rename NEW\n"
              "books it under NEW; --categories NAMES (\"Work, Admin\") makes its timer a\n"
              "member of those timer sets (made when missing); --no-titles books it without\n"
              "window timers or titles. --rename, --categories and --no-titles go together;\n"
              "--block goes alone. A rule of that name is replaced only with --replace, and\n"
              "stays switched on or off as it was. 'remove NAME' removes the rule. Timers\n"
              "booked before a rule stay as they are.\n");
}

int RulesCommand::run(const QStringList& arguments)
{
    return SettingsCommand::withUserSettings(&RulesCommand::run, arguments);
}

int RulesCommand::run(UserDefaults& defaults, const QStringList& arguments)
{
    const QString action = arguments.value(0);
    if (arguments.isEmpty() || (action == QLatin1String("list") && arguments.size() == 1))
        return list(defaults);
    if (action == QLatin1String("add"))
        return add(defaults, arguments.mid(1));
    if (action == QLatin1String("remove"))
        return remove(defaults, arguments.mid(1));
    Console::error(usage());
    return ExitStatus::Usage;
}

int RulesCommand::list(const UserDefaults& defaults)
{
    const RuleSet rules = RuleSet::fromSettings(defaults);
    if (rules.count() == 0) {
        Console::out() << tr("No rules. 'corvale rules add NAME --block' adds one.") << '\n';
        return ExitStatus::Success;
    }
    for (const QString& key : rules.sortedKeys()) {
        const PlistDictionary record = rules.record(key);
        Console::out() << (RuleSet::isActive(record) ? "on   " : "off  ") << RuleSet::description(key, record)
                       << '\n';
    }
    return ExitStatus::Success;
}

int RulesCommand::add(UserDefaults& defaults, const QStringList& arguments)
{
    std::optional<QString> name;
    RuleRecord record;
    bool replace = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--block")) {
            record.block = true;
        } else if (argument == QLatin1String("--no-titles")) {
            record.recordTitles = false;
        } else if (argument == QLatin1String("--replace")) {
            replace = true;
        } else if (argument == QLatin1String("--rename") && hasValue) {
            record.enableRename = true;
            record.rename = arguments[++i];
            if (record.rename.trimmed().isEmpty()) {
                Console::error(tr("--rename needs the name to book the application under"));
                return ExitStatus::Usage;
            }
        } else if (argument == QLatin1String("--categories") && hasValue) {
            record.categories = arguments[++i];
            if (namesOfList(record.categories).isEmpty()) {
                Console::error(tr("--categories needs the names of timer sets, separated by commas"));
                return ExitStatus::Usage;
            }
        } else if (!argument.startsWith(QLatin1String("--")) && !name) {
            name = argument;
        } else {
            Console::error(usage());
            return ExitStatus::Usage;
        }
    }
    if (!name) {
        Console::error(usage());
        return ExitStatus::Usage;
    }
    if (const QString problem = RuleSet::nameProblem(*name); !problem.isEmpty()) {
        Console::error(problem);
        return ExitStatus::Usage;
    }
    const bool shapes = record.enableRename || !record.categories.isEmpty() || !record.recordTitles;
    if (record.block && shapes) {
        Console::error(tr("--block books nothing under the application's name: it goes without --rename, "
                          "--categories and --no-titles"));
        return ExitStatus::Usage;
    }
    if (!record.block && !shapes) {
        Console::error(
            tr("say what the rule does: --block, --rename NEW, --categories \"A, B\" or --no-titles"));
        return ExitStatus::Usage;
    }
    RuleSet rules = RuleSet::fromSettings(defaults);
    const bool exists = rules.contains(*name);
    if (exists && !replace) {
        Console::error(tr("there is a rule for '%1' already; --replace replaces it").arg(*name));
        return ExitStatus::Usage;
    }
    rules.save(exists ? &*name : nullptr, *name, record);
    rules.writeTo(defaults);
    const int status = SettingsCommand::save(defaults);
    if (status == ExitStatus::Success)
        Console::out() << RuleSet::description(*name, rules.record(*name)) << '\n';
    return status;
}

int RulesCommand::remove(UserDefaults& defaults, const QStringList& arguments)
{
    if (arguments.size() != 1) {
        Console::error(usage());
        return ExitStatus::Usage;
    }
    RuleSet rules = RuleSet::fromSettings(defaults);
    if (!rules.remove(arguments[0])) {
        Console::error(tr("there is no rule for '%1'").arg(arguments[0]));
        return ExitStatus::Usage;
    }
    rules.writeTo(defaults);
    const int status = SettingsCommand::save(defaults);
    if (status == ExitStatus::Success)
        Console::out() << tr("Removed the rule for '%1'").arg(arguments[0]) << '\n';
    return status;
}

} // namespace corvale
