#pragma once

// Writes a property list in Apple's published XML format. Written directly
// rather than through libplist: it keeps our key order and formatting exact
// and is several times faster than building a libplist tree first.

#include "files/PropertyList.h"

#include <QByteArray>
#include <string>

namespace corvale {

class PlistXmlWriter
{
public:
    static QByteArray write(const PlistValue& value);

private:
    void writeValue(const PlistValue& value, int depth);
    void writeArray(const PlistArray& array, int depth);
    void writeDictionary(const PlistDictionary& dictionary, int depth);
    void writeData(const QByteArray& data, int depth);
    void writeDate(const QDateTime& date);
    void writeReal(double value);
    void writeInteger(std::int64_t value);
    void writeEscaped(const QString& text);
    void indent(int depth);

    std::string m_out;
};

} // namespace corvale
