#pragma once

// `corvale report`: prints what the main window's outline would show of the
// store: "All Timers" or a project, searched and cut off, as a table, as JSON
// or as one of the four renderings a copy of every row gives.

#include "Classes/TimeStoreNode.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

class ReportCommand
{
public:
    static int run(const QStringList& arguments);
    static QString details();

    // The lines of the table: each top-level row, then its children indented,
    // largest first, with the time in the clock form.
    static QString table(const TimeStoreNodeList& rows);
    // The file's version is null for a flat file or no file.
    static QByteArray json(const TimeStoreNodeList& rows, const QDateTime& lastResetDate,
                           const std::optional<QString>& fileVersion);

private:
    static QJsonObject nodeObject(const TimeStoreNode& node);
};

} // namespace corvale
