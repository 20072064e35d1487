// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads a database file in the layout our writer makes straight into node
// records, without the property-list tree in between (the tree of a large
// database costs more than the nodes made from it), and a piece of the file
// at a time: each "Apps" entry is handed on as soon as it has been read, so
// that what the reading holds is one entry, not the file. It is a fast path
// only: anything it does not recognise (binary files, an unknown key or
// type in a record, a repeated key, malformed markup) makes it give up, and
// the caller reads the file through the tree, which keeps every error and
// every lenient reading of other writers' files as it is.

#include "files/DatabaseAppRecord.h"
#include "plist/StreamedXmlReader.h"

#include <functional>
#include <optional>
#include <vector>

namespace corvale {

class DatabaseXmlReader : private StreamedXmlReader
{
public:
    using Receive = std::function<void(DatabaseAppRecord&& entry)>;

    // Every root entry except "Apps", as the tree reader gives them, when the
    // bytes are a current-layout database with an "Apps" array written the
    // plain way; its entries went to `receive` in their order. Nothing
    // otherwise: what `receive` was given is then void.
    static std::optional<PlistDictionary> read(Source source, const Receive& receive,
                                               qint64 pieceSize = kPieceSize);

private:
    using StreamedXmlReader::StreamedXmlReader;

    bool readRoot(PlistDictionary& root, const Receive& receive);
    bool readApps(const Receive& receive);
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
