// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale clear [--yes] [--db FILE]`: clears every timer and writes the
// emptied database.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class ClearCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    static QString details();
};

} // namespace corvale
