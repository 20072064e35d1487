// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CommandLine.h"

#include "base/Localized.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/ProcessExit.h"

#include <algorithm>

namespace corvale {

namespace {

bool isHelpOption(const QString& argument)
{
    return argument == QLatin1String("--help") || argument == QLatin1String("-h") ||
           argument == QLatin1String("help");
}

QString usageLine(const Command& command)
{
    return command.synopsis.isEmpty() ? command.name : command.name + QLatin1Char(' ') + command.synopsis;
}

} // namespace

QString CommandLine::helpText(const std::vector<Command>& commands)
{
    qsizetype width = QStringLiteral("--version").size();
    for (const Command& command : commands)
        width = std::max(width, command.name.size());
    const auto line = [width](const QString& name, const QString& summary) {
        return Console::wrapped(QStringLiteral("  ") + name.leftJustified(width) + QStringLiteral("  ") +
                                    summary,
                                static_cast<int>(width) + 2) +
               QLatin1Char('\n');
    };
    QString text = localized("Usage: corvale COMMAND [ARGUMENTS]\n\n"
                             "Tracks the time spent in each application and window of the desktop,\n"
                             "and shows, exports and clears the timers.\n\nCommands:\n");
    for (const Command& command : commands)
        text += line(command.name, command.summary);
    text += line(QStringLiteral("--help"), localized("print this list"));
    text += line(QStringLiteral("--version"), localized("print the version"));
    text += localized("\nRun 'corvale COMMAND --help' for its options and what it does.\n");
    return text;
}

QString CommandLine::versionText()
{
    return QStringLiteral("corvale " CORVALE_VERSION "\n");
}

QString CommandLine::commandHelpText(const Command& command)
{
    // Continuation lines stand under the synopsis, wherever the language puts it.
    const QString usage = localized("Usage: corvale %1");
    QString text =
        Console::wrapped(usage.arg(usageLine(command)), int(std::max<qsizetype>(0, usage.indexOf(u"%1")))) +
        QLatin1Char('\n') + Console::wrapped(QStringLiteral("  ") + command.summary) + QLatin1Char('\n');
    if (!command.details.isEmpty())
        text += QLatin1Char('\n') + Console::wrapped(command.details);
    return text;
}

int CommandLine::run(const QStringList& arguments, const std::vector<Command>& commands)
{
    Console::installMessageHandler();
    return ProcessExit::finish(dispatch(arguments, commands));
}

int CommandLine::dispatch(const QStringList& arguments, const std::vector<Command>& commands)
{
    if (arguments.isEmpty()) {
        Console::err() << helpText(commands);
        return ExitStatus::Usage;
    }
    const QString& first = arguments.first();
    if (isHelpOption(first)) {
        Console::out() << helpText(commands);
        return ExitStatus::Success;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-V")) {
        Console::out() << versionText();
        return ExitStatus::Success;
    }
    const Command* command = CommandTable::find(commands, first);
    if (!command) {
        Console::error(localized("unknown command '%1'. Run 'corvale --help' for the list.").arg(first));
        return ExitStatus::Usage;
    }
    if (arguments.size() > 1 &&
        (arguments[1] == QLatin1String("--help") || arguments[1] == QLatin1String("-h"))) {
        Console::out() << commandHelpText(*command);
        return ExitStatus::Success;
    }
    return command->run(arguments.mid(1));
}

} // namespace corvale
