// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The CSV export of the time store: UTF-16LE with a byte-order mark, lines
// ending in a line feed, two header lines and one line per window (or per
// application without windows). Spreadsheets open the files as they are.

#include "Classes/TimeStoreNode.h"
#include "base/Result.h"

#include <QByteArray>
#include <QString>

namespace corvale {

class CsvExport
{
public:
    // A name as a CSV field: in double quotation marks, each one inside doubled.
    // A name that begins with =, +, - or @ is written as it is: spreadsheets
    // may take it for a formula, but the layout of the file is fixed.
    static QString formatString(const QString& name);

    // The text of the file for the applications (or their filtered proxies), in
    // their order. totalSeconds is the total of the whole store, whatever is
    // exported.
    static QString csvText(const TimeStoreNodeList& applications, double totalSeconds);
    // That text as the bytes of the file: FF FE, then UTF-16LE.
    static QByteArray csvData(const TimeStoreNodeList& applications, double totalSeconds);

    // Writes through a temporary file in the same folder, so that a failed
    // write leaves any earlier file intact. On failure logs "Error Exporting"
    // with the path and the reason, and returns the reason.
    static Status writeCsvFile(const QByteArray& data, const QString& path);
    static Status exportCSVSet(const TimeStoreNodeList& applications, double totalSeconds,
                               const QString& path);
};

} // namespace corvale
