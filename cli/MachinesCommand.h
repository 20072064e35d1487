// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale machines`: the machines that share their history through the
// folder "syncFolder" names, with their names, last snapshot, reach and
// total, and what is wrong with any of them (a snapshot skipped, a clock
// ahead, conflict copies, another machine under this one's id).
// `corvale machines forget NAME`: removes that machine's files from the
// folder, after a question.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class MachinesCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    static QString details();
    static int run(const QStringList& arguments);
};

} // namespace corvale
