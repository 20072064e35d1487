// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Dispatches `corvale ARGUMENTS...` to a command of the table, and answers
// --help and --version.

#include "cli/CommandTable.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

namespace corvale {

class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The arguments without the program's name, and the commands to offer
    // (in the order --help lists them); answers the exit status, or ends the
    // process with it (see ProcessExit).
    static int run(const QStringList& arguments, const std::vector<Command>& commands);
    static QString helpText(const std::vector<Command>& commands);
    static QString versionText();

private:
    static QString commandHelpText(const Command& command);
    static int dispatch(const QStringList& arguments, const std::vector<Command>& commands);
};

} // namespace corvale
