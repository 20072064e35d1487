// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads the XML property-list format straight into our values: faster than
// going through a libplist tree, and strict where libplist is lenient (it
// clamps integers beyond 64 bits and recurses without bound). Malformed
// input yields an error with its line number.

#include "plist/PropertyList.h"
#include "plist/PropertyListXmlScanner.h"

#include <QByteArray>
#include <QCoreApplication>
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvale {

class PropertyListXmlReader
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static Result<PlistValue> parse(const QByteArray& bytes);

protected:
    // Why the bytes cannot be an XML property list, before any markup is read.
    static std::optional<QString> encodingError(const QByteArray& bytes);
    PropertyListXmlReader(const char* begin, const char* end) : m_scan(begin, end) {}
    // Any value at the scanner's '<'; depth counts the enclosing containers.
    bool parseValue(PlistValue& out, int depth);

    PropertyListXmlScanner m_scan;

private:
    bool parseDocument(PlistValue& out);
    bool parseArray(PlistValue& out, int depth);
    bool parseDictionary(PlistValue& out, int depth);
    bool parseScalar(std::string_view name, bool selfClosing, PlistValue& out);
    bool readString(QString& out);
    bool readKey(QString& out);

    struct CachedKey
    {
        std::string bytes;
        QString key;
    };

    // Keys repeat in every record ("Name", "ActiveTime"...): sharing one
    // QString per key saves an allocation for each.
    std::array<CachedKey, 16> m_keys;
    std::size_t m_nextKeySlot = 0;
};

} // namespace corvale
