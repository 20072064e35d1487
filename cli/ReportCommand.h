#pragma once

// `corvale report [--db FILE] [--format table|json]`: prints the store.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

class TimeStoreNode;
class TimeTracker;

class ReportCommand
{
public:
    static int run(const QStringList& arguments);
    static QString details();

    // The lines of the table: each application, then its windows indented,
    // largest first, with the time in the clock form.
    static QString table(const TimeTracker& tracker);
    // The file's version is null for a flat file or no file.
    static QByteArray json(const TimeTracker& tracker, const std::optional<QString>& fileVersion);

private:
    static QJsonObject nodeObject(const TimeStoreNode& node);
};

} // namespace corvale
