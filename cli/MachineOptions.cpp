// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/MachineOptions.h"

namespace corvale {

Result<MachineChoice> MachineOptions::take(QStringList& arguments)
{
    MachineChoice choice;
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--all-machines")) {
            choice.all = true;
        } else if (argument == QLatin1String("--machine")) {
            if (i + 1 >= arguments.size() || arguments[i + 1].isEmpty())
                return Error{tr("--machine needs the name of a machine (see 'corvale machines')")};
            choice.machine = arguments[++i];
        } else if (argument.startsWith(QLatin1String("--machine="))) {
            choice.machine = argument.mid(10);
        } else {
            rest.append(argument);
        }
    }
    if (choice.all && choice.machine)
        return Error{tr("give --all-machines or --machine NAME, not both")};
    arguments = rest;
    return choice;
}

} // namespace corvale
