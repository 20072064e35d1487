// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Writes a property list in Apple's published XML format. Written directly
// rather than through libplist: it keeps our key order and formatting exact
// and is several times faster than building a libplist tree first.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QStringView>
#include <functional>
#include <string>

namespace corvale {

class AtomicFileWriter;

class PlistXmlWriter
{
public:
    static QByteArray write(const PlistValue& value);

    // Takes the text piece by piece; false when it could not be taken (a
    // failed write), which ends the writing.
    using Sink = std::function<bool(const char* data, std::size_t size)>;
    // A writer that hands its text to the sink every few tens of kilobytes,
    // so that a large file is never held whole: the caller writes the
    // framing below and the values in between, in file order.
    explicit PlistXmlWriter(Sink sink);
    // Writes each piece whole to the file; a failed write refuses it, and
    // the file keeps the reason.
    static Sink fileSink(AtomicFileWriter& file);

    void writeHeader();
    void writeFooter();
    // "<dict>"/"</dict>" and "<array>"/"</array>" on lines of their own at
    // the depth given; an empty container is written as "<dict/>" or
    // "<array/>" instead, in one call.
    void openDictionary(int depth) { openElement("<dict>\n", depth); }
    void closeDictionary(int depth) { closeElement("</dict>\n", depth); }
    void openArray(int depth) { openElement("<array>\n", depth); }
    void closeArray(int depth) { closeElement("</array>\n", depth); }
    void writeEmptyDictionary(int depth) { openElement("<dict/>\n", depth); }
    void writeEmptyArray(int depth) { openElement("<array/>\n", depth); }
    // A dictionary key: the prefix (plain ASCII letters, written as it is)
    // followed directly by the name.
    void writeKey(QLatin1StringView prefix, QStringView name, int depth);
    void writeKey(QStringView key, int depth) { writeKey(QLatin1StringView(), key, depth); }
    void writeValue(const PlistValue& value, int depth);
    void writeData(const char* data, std::size_t size, int depth);
    // Hands over what is left. False when the sink refused any piece.
    bool finish();

private:
    PlistXmlWriter() = default;

    // The element from its start tag on: the caller has indented the line.
    void writeDataElement(const char* data, std::size_t size, int depth);
    void writeArray(const PlistArray& array, int depth);
    void writeDictionary(const PlistDictionary& dictionary, int depth);
    void writeDate(const QDateTime& date);
    void writeReal(double value);
    void writeInteger(std::int64_t value);
    void writeEscaped(QStringView text);
    void indent(int depth);
    void openElement(const char* tag, int depth);
    void closeElement(const char* tag, int depth);
    // Hands the text over once there is enough of it.
    void flushIfFull();

    std::string m_out;
    Sink m_sink;
    bool m_sinkFailed = false;
};

} // namespace corvale
