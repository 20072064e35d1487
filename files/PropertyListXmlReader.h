#pragma once

// Reads the XML property-list format straight into our values: faster than
// going through a libplist tree, and strict where libplist is lenient (it
// clamps integers beyond 64 bits and recurses without bound). Malformed
// input yields an error with its line number.

#include "files/PropertyList.h"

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
    PropertyListXmlReader(const char* begin, const char* end) : m_begin(begin), m_p(begin), m_end(end) {}

    bool parseDocument(PlistValue& out);
    bool parseProlog();
    bool parseValue(PlistValue& out, int depth);
    bool parseArray(PlistValue& out, int depth);
    bool parseDictionary(PlistValue& out, int depth);
    bool parseScalar(std::string_view name, bool selfClosing, PlistValue& out);

    bool readStartTag(std::string_view& name, bool& selfClosing);
    bool readEndTag(std::string_view name);
    // White space, comments and processing instructions between elements.
    bool skipMisc();
    bool skipPast(std::string_view terminator, const char* what);
    bool skipDoctype();
    bool checkXmlDeclaration(std::string_view declaration);

    // The character data up to the next tag, entities and CDATA resolved. The
    // view points into the input or into m_text and lives until the next read.
    bool readText(std::string_view& text);
    bool readEntity();
    bool readString(QString& out);
    bool readKey(QString& out);

    bool startsWith(std::string_view text) const;
    bool fail(QString message);
    int lineOf(const char* at) const;

    struct CachedKey
    {
        std::string bytes;
        QString key;
    };

    const char* m_begin;
    const char* m_p;
    const char* m_end;
    std::string m_text;
    QString m_error;
    // Keys repeat in every record ("Name", "ActiveTime"...): sharing one
    // QString per key saves an allocation for each.
    std::array<CachedKey, 16> m_keys;
    std::size_t m_nextKeySlot = 0;
};

} // namespace corvale
