// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale export-csv OUT [--db FILE]`: the CSV export of the whole store.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class ExportCsvCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    static QString details();
};

} // namespace corvale
