// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the store keeps of a node record of the database file: read from a
// parsed dictionary, or straight from the XML by DatabaseXmlReader, and turned
// into nodes by the same constructors.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <QString>
#include <optional>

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
    // The seconds a stored time stands for: a number, or a string holding one
    // (as other writers and the flat layout store them); nothing for any other
    // value, or for one that is not finite.
    static std::optional<double> readSeconds(const PlistValue& value);
};

} // namespace corvale
