#pragma once

// What the store keeps of a node record of the database file, and of one
// "Apps" entry: read from a parsed dictionary, or straight from the XML by
// DatabaseXmlReader, and turned into nodes by the same constructors.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace corvale {

struct DatabaseNodeRecord
{
    QString name;                       // null when absent or not a string
    double activeTime = 0.0;            // 0 when absent or unreadable
    std::optional<QByteArray> uuid;     // a "UUID" data value
    bool branched = false;              // "Branched", read leniently
    std::optional<QString> renamedName; // a "Renamed Name" string

    // Reads the keys as other writers store them: times and flags may be
    // numbers or strings; values of another type count as absent.
    static DatabaseNodeRecord fromDictionary(const PlistDictionary& dictionary);
};

struct DatabaseAppRecord
{
    DatabaseNodeRecord app;
    std::vector<DatabaseNodeRecord> windows; // only the entries that were dictionaries
};

} // namespace corvale
