// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale import FILE [--yes] [--db FILE]`: replaces the timers (and the
// projects, when FILE has them) with FILE's, after a backup of the current
// ones, and writes the main database.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class ImportCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    static QString details();
};

} // namespace corvale
