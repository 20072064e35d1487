#pragma once

// Reads the XML property-list format straight into our values: faster than
// going through a libplist tree, and strict where libplist is lenient (it
// clamps integers beyond 64 bits and recurses without bound). Malformed
// input yields an error with its line number.

#include "files/PropertyList.h"
#include "files/PropertyListXmlScanner.h"

#include <QByteArray>
#include <array>
#include <string>
#include <string_view>

namespace corvale {

class PropertyListXmlReader
{
public:
    static Result<PlistValue> parse(const QByteArray& bytes);

private:
    PropertyListXmlReader(const char* begin, const char* end) : m_scan(begin, end) {}

    bool parseDocument(PlistValue& out);
    bool parseValue(PlistValue& out, int depth);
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

    PropertyListXmlScanner m_scan;
    // Keys repeat in every record ("Name", "ActiveTime"...): sharing one
    // QString per key saves an allocation for each.
    std::array<CachedKey, 16> m_keys;
    std::size_t m_nextKeySlot = 0;
};

} // namespace corvale
