// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads a database file in the layout our writer makes straight into node
// records, without the property-list tree in between (the tree of a large
// database costs more than the nodes made from it). It is a fast path only:
// anything it does not recognise (binary files, an unknown key or type in a
// record, a repeated key, malformed markup) makes it give up, and the caller
// reads the file through the tree, which keeps every error and every lenient
// reading of other writers' files as it is.

#include "files/DatabaseAppRecord.h"
#include "plist/PropertyListXmlReader.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace corvale {

struct DatabaseDirectRead
{
    // Every root entry except "Apps", as the tree reader gives them.
    PlistDictionary root;
    std::vector<DatabaseAppRecord> apps;
};

class DatabaseXmlReader : private PropertyListXmlReader
{
public:
    // Nothing when the bytes are not a current-layout database with an
    // "Apps" array, written the plain way.
    static std::optional<DatabaseDirectRead> read(const QByteArray& bytes);

private:
    using PropertyListXmlReader::PropertyListXmlReader;

    bool readRoot(DatabaseDirectRead& out);
    bool readApps(std::vector<DatabaseAppRecord>& out);
    bool readAppEntry(DatabaseAppRecord& out);
    bool readWindows(std::vector<DatabaseNodeRecord>& out);
    bool readNodeRecord(DatabaseNodeRecord& out);
    // The next element's start tag, after white space and comments; false at
    // anything else (an end tag, text, the end of the file).
    bool readStartTag(std::string_view& name, bool& selfClosing);
    bool atEndTag();
    // "<key>text</key>" as it is in the file.
    bool readKeyText(std::string_view& key);
    bool readElementText(std::string_view name, std::string_view& text);
};

} // namespace corvale
