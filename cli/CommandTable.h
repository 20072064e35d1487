// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The subcommands of `corvale`. A command is one file with a static run();
// adding one means adding its line to the table in CommandTable.cpp. The
// commands that build the whole document (track) live in app/ and are put
// in front of these by the program's main.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvale {

namespace ExitStatus {
inline constexpr int Success = 0;
inline constexpr int Failure = 1; // the work could not be done (a file could not be written...)
inline constexpr int Usage = 2;   // the command line was wrong, or an input file is unusable
} // namespace ExitStatus

struct Command
{
    QString name;
    QString synopsis; // the arguments after the name, as --help lists them
    QString summary;  // one line
    QString details;  // further lines for `corvale NAME --help`; may be empty
    // Gets the arguments after the command's name; answers the exit status.
    int (*run)(const QStringList& arguments);
};

class CommandTable
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The commands that need no more than the database.
    static const std::vector<Command>& commands();
    static const Command* find(const std::vector<Command>& commands, const QString& name);
};

} // namespace corvale
