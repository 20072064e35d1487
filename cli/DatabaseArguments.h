// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The options the database commands share: --db FILE (the main database for
// this command only), --yes (answers every question), --format NAME, and the
// view options --search S, --cutoff SECONDS, --project NAME and --words, in
// any order among the positional arguments.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

struct DatabaseArguments
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    enum Option
    {
        Database = 1,
        Yes = 2,
        Format = 4,
        Search = 8,
        Cutoff = 16,
        Project = 32,
        Words = 64
    };

    QString database;
    bool yes = false;
    QString format;
    QString search;
    std::optional<float> cutoff; // seconds, 0 or more
    std::optional<QString> project;
    bool words = false;
    QStringList positional;

    // Nothing (with a message naming the usage) for an option the command does
    // not take, a missing option value, or the wrong number of positional
    // arguments.
    static std::optional<DatabaseArguments> parse(const QStringList& arguments, int acceptedOptions,
                                                  int positionalCount, const QString& usage);
};

} // namespace corvale
