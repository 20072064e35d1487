// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/DatabaseArguments.h"

#include "base/Localized.h"
#include "cli/Console.h"

#include <cmath>

namespace corvale {

namespace {

std::optional<DatabaseArguments> usageError(const QString& problem, const QString& usage)
{
    Console::error(problem + QLatin1Char('\n') + localized("usage: corvale %1").arg(usage));
    return std::nullopt;
}

// A cutoff is held as a float: a number that is not finite there, or is
// negative, cannot be one the user meant.
std::optional<float> cutoffSeconds(const QString& text)
{
    bool ok = false;
    const float seconds = text.trimmed().toFloat(&ok);
    if (!ok || !std::isfinite(seconds) || seconds < 0.0f)
        return std::nullopt;
    return seconds;
}

} // namespace

std::optional<DatabaseArguments> DatabaseArguments::parse(const QStringList& arguments, int acceptedOptions,
                                                          int positionalCount, const QString& usage)
{
    DatabaseArguments parsed;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString argument = arguments[i];
        if (optionsEnded || !argument.startsWith(QLatin1String("--")) || argument == QLatin1String("-")) {
            parsed.positional.append(argument);
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
            continue;
        }
        QString value;
        bool hasInlineValue = false;
        if (const qsizetype equals = argument.indexOf(QLatin1Char('=')); equals > 0) {
            value = argument.mid(equals + 1);
            argument.truncate(equals);
            hasInlineValue = true;
        }
        const auto takeValue = [&]() -> std::optional<QString> {
            if (hasInlineValue)
                return value;
            if (i + 1 >= arguments.size())
                return std::nullopt;
            return arguments[++i];
        };
        if (argument == QLatin1String("--db") && (acceptedOptions & Database)) {
            const std::optional<QString> path = takeValue();
            if (!path || path->isEmpty())
                return usageError(localized("--db needs a file"), usage);
            parsed.database = *path;
        } else if (argument == QLatin1String("--format") && (acceptedOptions & Format)) {
            const std::optional<QString> format = takeValue();
            if (!format)
                return usageError(localized("--format needs a name"), usage);
            parsed.format = *format;
        } else if (argument == QLatin1String("--yes") && (acceptedOptions & Yes) && !hasInlineValue) {
            parsed.yes = true;
        } else if (argument == QLatin1String("--search") && (acceptedOptions & Search)) {
            const std::optional<QString> text = takeValue();
            if (!text)
                return usageError(localized("--search needs a string"), usage);
            parsed.search = *text;
        } else if (argument == QLatin1String("--cutoff") && (acceptedOptions & Cutoff)) {
            const std::optional<QString> text = takeValue();
            parsed.cutoff = text ? cutoffSeconds(*text) : std::nullopt;
            if (!parsed.cutoff)
                return usageError(localized("--cutoff needs a number of seconds, 0 or more"), usage);
        } else if (argument == QLatin1String("--project") && (acceptedOptions & Project)) {
            parsed.project = takeValue();
            if (!parsed.project)
                return usageError(localized("--project needs a name"), usage);
        } else if (argument == QLatin1String("--words") && (acceptedOptions & Words) && !hasInlineValue) {
            parsed.words = true;
        } else {
            return usageError(localized("unknown option '%1'").arg(arguments[i]), usage);
        }
    }
    if (parsed.positional.size() != positionalCount)
        return usageError(positionalCount == 0
                              ? localized("unexpected argument '%1'").arg(parsed.positional.value(0))
                              : localized("wrong number of arguments"),
                          usage);
    return parsed;
}

} // namespace corvale
