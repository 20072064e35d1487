// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale history prune --before DATE`: removes the intervals before the
// local start of DATE from the history.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class HistoryCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static QString details();
    static int run(const QStringList& arguments);
};

} // namespace corvale
