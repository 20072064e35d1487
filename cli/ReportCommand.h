// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale report`: prints what the main window's outline would show of the
// store: "All Timers" or a project, searched and cut off, as a table, as JSON
// or as one of the four renderings a copy of every row gives.

#include "Classes/TimeStoreNode.h"
#include "cli/Utf8Output.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

class ReportCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    static QString details();

    // The lines of the table in UTF-8: each top-level row, then its children
    // indented, largest first, with the time in the clock form. The columns
    // are padded to the longest name in UTF-16 units, as they always were.
    static void table(const TimeStoreNodeList& rows, Utf8Output& out);
    // The document in QJsonDocument's indented form, with the keys of each
    // object in order. The file's version is null for a flat file or no file.
    static void json(const TimeStoreNodeList& rows, const QDateTime& lastResetDate,
                     const std::optional<QString>& fileVersion, Utf8Output& out);
};

} // namespace corvale
