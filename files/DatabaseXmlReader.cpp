// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseXmlReader.h"

#include "files/DatabaseFile.h"
#include "plist/PropertyListXmlScalars.h"

#include <cmath>

namespace corvale {
namespace {

// The node keys, one bit each, so that a repeated key is seen.
enum NodeKey : unsigned
{
    NameKey = 1,
    ActiveTimeKey = 2,
    UuidKey = 4,
    BranchedKey = 8,
    RenamedNameKey = 16
};

} // namespace

std::optional<PlistDictionary> DatabaseXmlReader::read(Source source, const Receive& receive,
                                                       qint64 pieceSize)
{
    DatabaseXmlReader reader(std::move(source), pieceSize);
    PlistDictionary root;
    // Any markup error on the way, also one a loop went past, leaves the
    // verdict to the full reader: the two never disagree on a file.
    if (!reader.start() || !reader.readRoot(root, receive))
        return std::nullopt;
    return root;
}

bool DatabaseXmlReader::readStartTag(std::string_view& name, bool& selfClosing)
{
    if (!m_scan.skipMisc() || m_scan.atEnd() || m_scan.peek() != '<' || m_scan.startsWith("</") ||
        m_scan.startsWith("<!"))
        return false;
    return m_scan.readStartTag(name, selfClosing);
}

bool DatabaseXmlReader::atEndTag()
{
    return m_scan.skipMisc() && m_scan.startsWith("</");
}

bool DatabaseXmlReader::readElementText(std::string_view name, std::string_view& text)
{
    // The view may lie in the scanner's buffer, which the end tag leaves alone.
    return m_scan.readText(text) && m_scan.startsWith("</") && m_scan.readEndTag(name);
}

bool DatabaseXmlReader::readKeyText(std::string_view& key)
{
    std::string_view name;
    bool selfClosing = false;
    return readStartTag(name, selfClosing) && name == "key" && !selfClosing && readElementText("key", key);
}

bool DatabaseXmlReader::readRoot(PlistDictionary& root, const Receive& receive)
{
    const bool opened = readUnit([this] {
        std::string_view name;
        bool selfClosing = false;
        return m_scan.skipProlog() && readStartTag(name, selfClosing) && name == "plist" && !selfClosing &&
               readStartTag(name, selfClosing) && name == "dict" && !selfClosing;
    });
    if (!opened)
        return false;
    std::vector<PlistDictionary::Entry> entries;
    bool sawApps = false;
    for (;;) {
        // One root entry at a time; the "Apps" array is read entry by entry.
        bool ended = false;
        bool apps = false;
        bool appsHoldEntries = false;
        PlistValue value;
        QString key;
        const bool read = readUnit([&] {
            apps = false;
            ended = atEndTag();
            if (ended)
                return true;
            std::string_view keyText;
            if (!readKeyText(keyText))
                return false;
            key = PropertyListXmlScanner::toQString(keyText);
            if (key == DatabaseKeys::Apps) {
                std::string_view name;
                bool selfClosing = false;
                apps = true;
                if (sawApps || !readStartTag(name, selfClosing) || name != "array")
                    return false;
                appsHoldEntries = !selfClosing;
                return true;
            }
            for (const PlistDictionary::Entry& entry : entries) {
                if (entry.first == key)
                    return false;
            }
            if (!m_scan.skipMisc() || m_scan.startsWith("</"))
                return false;
            value = PlistValue();
            return parseValue(value, 2);
        });
        if (!read)
            return false;
        if (ended)
            break;
        if (apps) {
            sawApps = true;
            if (appsHoldEntries && !readApps(receive))
                return false;
            continue;
        }
        entries.emplace_back(std::move(key), std::move(value));
    }
    const bool closed = readUnit([this] {
        return m_scan.readEndTag("dict") && m_scan.skipMisc() && m_scan.readEndTag("plist") &&
               m_scan.skipMisc() && atEndOfFile();
    });
    if (!closed)
        return false;
    root = PlistDictionary::fromEntries(std::move(entries));
    return sawApps && DatabaseFile::isCurrentLayout(root);
}

bool DatabaseXmlReader::readApps(const Receive& receive)
{
    for (;;) {
        bool ended = false;
        DatabaseAppRecord entry;
        const bool read = readUnit([&] {
            entry = DatabaseAppRecord();
            ended = atEndTag();
            if (ended)
                return m_scan.readEndTag("array");
            std::string_view name;
            bool selfClosing = false;
            return readStartTag(name, selfClosing) && name == "dict" && !selfClosing && readAppEntry(entry);
        });
        if (!read)
            return false;
        if (ended)
            return true;
        receive(std::move(entry));
    }
}

bool DatabaseXmlReader::readAppEntry(DatabaseAppRecord& out)
{
    bool sawApp = false;
    bool sawWindows = false;
    while (!atEndTag()) {
        std::string_view key;
        std::string_view name;
        bool selfClosing = false;
        if (!readKeyText(key))
            return false;
        if (key == "App" && !sawApp) {
            sawApp = true;
            if (!readStartTag(name, selfClosing) || name != "dict" ||
                (!selfClosing && !readNodeRecord(out.app)))
                return false;
        } else if (key == "Windows" && !sawWindows) {
            sawWindows = true;
            if (!readStartTag(name, selfClosing) || name != "array" ||
                (!selfClosing && !readWindows(out.windows)))
                return false;
        } else {
            return false; // kept or skipped the way the tree reading does it
        }
    }
    // An entry without an application record is skipped, with a warning, by the tree reading.
    return sawApp && m_scan.readEndTag("dict");
}

bool DatabaseXmlReader::readWindows(std::vector<DatabaseNodeRecord>& out)
{
    while (!atEndTag()) {
        std::string_view name;
        bool selfClosing = false;
        if (!readStartTag(name, selfClosing) || name != "dict")
            return false;
        out.emplace_back();
        if (!selfClosing && !readNodeRecord(out.back()))
            return false;
    }
    return m_scan.readEndTag("array");
}

bool DatabaseXmlReader::readNodeRecord(DatabaseNodeRecord& out)
{
    unsigned seen = 0;
    while (!atEndTag()) {
        std::string_view key;
        std::string_view name;
        std::string_view text;
        bool selfClosing = false;
        if (!readKeyText(key) || !readStartTag(name, selfClosing))
            return false;
        unsigned bit = 0;
        if (key == "Name" || key == "Renamed Name") {
            bit = key == "Name" ? NameKey : RenamedNameKey;
            if (name != "string")
                return false;
            QString value;
            if (!selfClosing) {
                if (!readElementText(name, text))
                    return false;
                value = PropertyListXmlScanner::toQString(text);
                // Kept by the node: no room beyond the text (UTF-8 read into
                // UTF-16 is given a unit a byte).
                if (value.capacity() != value.size())
                    value.squeeze();
            }
            if (bit == NameKey)
                out.name = std::move(value);
            else
                out.renamedName = std::move(value);
        } else if (key == "ActiveTime") {
            bit = ActiveTimeKey;
            if (selfClosing || !m_scan.readText(text))
                return false;
            double seconds = 0;
            if (name == "real") {
                if (!PropertyListXmlScalars::parseReal(text, seconds))
                    return false;
            } else if (name == "integer") {
                PlistValue integer;
                if (!PropertyListXmlScalars::parseInteger(text, integer))
                    return false;
                seconds = integer.toReal();
            } else {
                return false;
            }
            if (!m_scan.startsWith("</") || !m_scan.readEndTag(name))
                return false;
            // NaN or infinity would poison every sum: read as no time, as the tree reading does.
            out.activeTime = std::isfinite(seconds) ? seconds : 0.0;
        } else if (key == "UUID") {
            bit = UuidKey;
            QByteArray bytes;
            if (name != "data" || (!selfClosing && (!m_scan.readText(text) ||
                                                    !PropertyListXmlScalars::parseBase64(text, bytes) ||
                                                    !m_scan.startsWith("</") || !m_scan.readEndTag(name))))
                return false;
            out.uuid = std::move(bytes);
        } else if (key == "Branched") {
            bit = BranchedKey;
            if (!selfClosing || (name != "true" && name != "false"))
                return false;
            out.branched = name == "true";
        } else {
            return false;
        }
        if (seen & bit)
            return false;
        seen |= bit;
    }
    return m_scan.readEndTag("dict");
}

} // namespace corvale
