// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PlistXmlWriter.h"

#include "base/AtomicFileWriter.h"
#include "plist/XmlCharacters.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace corvale {

namespace {

constexpr std::string_view kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                     "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                     "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                     "<plist version=\"1.0\">\n";
constexpr std::string_view kFooter = "</plist>\n";
constexpr int kBase64LineLength = 76;
// What a streaming writer gathers before it hands the text over.
constexpr std::size_t kPieceSize = 64 * 1024;

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's algorithm):
// QDateTime::toString costs a locale lookup per call, which shows in big files.
void civilFromDays(std::int64_t days, std::int64_t& year, unsigned& month, unsigned& day)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    day = dayOfYear - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2);
}

void appendDigits(std::string& out, std::int64_t value, int width)
{
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    for (int pad = width - static_cast<int>(end - buffer); pad > 0; --pad)
        out += '0';
    out.append(buffer, end);
}

} // namespace

QByteArray PlistXmlWriter::write(const PlistValue& value)
{
    PlistXmlWriter writer;
    writer.m_out.reserve(4096);
    writer.writeHeader();
    if (!value.isNone())
        writer.writeValue(value, 0);
    writer.writeFooter();
    return QByteArray(writer.m_out.data(), static_cast<qsizetype>(writer.m_out.size()));
}

PlistXmlWriter::PlistXmlWriter(Sink sink) : m_sink(std::move(sink))
{
    m_out.reserve(kPieceSize + 4096);
}

PlistXmlWriter::Sink PlistXmlWriter::fileSink(AtomicFileWriter& file)
{
    return [&file](const char* data, std::size_t size) { return file.write(data, size); };
}

void PlistXmlWriter::writeHeader()
{
    m_out.append(kHeader);
}

void PlistXmlWriter::writeFooter()
{
    m_out.append(kFooter);
}

void PlistXmlWriter::openElement(const char* tag, int depth)
{
    indent(depth);
    m_out.append(tag);
}

void PlistXmlWriter::closeElement(const char* tag, int depth)
{
    indent(depth);
    m_out.append(tag);
    flushIfFull();
}

void PlistXmlWriter::writeKey(QLatin1StringView prefix, QStringView name, int depth)
{
    indent(depth);
    m_out.append("<key>");
    m_out.append(prefix.data(), static_cast<std::size_t>(prefix.size())); // plain ASCII: nothing to escape
    writeEscaped(name);
    m_out.append("</key>\n");
}

void PlistXmlWriter::flushIfFull()
{
    if (!m_sink || m_out.size() < kPieceSize)
        return;
    if (!m_sinkFailed)
        m_sinkFailed = !m_sink(m_out.data(), m_out.size());
    m_out.clear();
}

bool PlistXmlWriter::finish()
{
    if (m_sink && !m_sinkFailed && !m_out.empty())
        m_sinkFailed = !m_sink(m_out.data(), m_out.size());
    m_out.clear();
    return !m_sinkFailed;
}

void PlistXmlWriter::indent(int depth)
{
    m_out.append(static_cast<std::size_t>(depth), '\t');
}

void PlistXmlWriter::writeValue(const PlistValue& value, int depth)
{
    indent(depth);
    switch (value.type()) {
    case PlistValue::Type::None:
        break;
    case PlistValue::Type::String:
        m_out.append("<string>");
        writeEscaped(value.toString());
        m_out.append("</string>\n");
        break;
    case PlistValue::Type::Real:
        m_out.append("<real>");
        writeReal(value.toReal());
        m_out.append("</real>\n");
        break;
    case PlistValue::Type::Integer:
        m_out.append("<integer>");
        writeInteger(value.toInteger());
        m_out.append("</integer>\n");
        break;
    case PlistValue::Type::Boolean:
        m_out.append(value.toBool() ? "<true/>\n" : "<false/>\n");
        break;
    case PlistValue::Type::Date:
        m_out.append("<date>");
        writeDate(value.toDate());
        m_out.append("</date>\n");
        break;
    case PlistValue::Type::Data:
        writeDataElement(value.toData().constData(), static_cast<std::size_t>(value.toData().size()), depth);
        break;
    case PlistValue::Type::Array:
        writeArray(value.toArray(), depth);
        break;
    case PlistValue::Type::Dictionary:
        writeDictionary(value.toDictionary(), depth);
        break;
    }
    flushIfFull();
}

// None stands for "absent": such elements and entries are left out.
void PlistXmlWriter::writeArray(const PlistArray& array, int depth)
{
    bool empty = true;
    for (const PlistValue& item : array) {
        if (item.isNone())
            continue;
        if (empty)
            m_out.append("<array>\n");
        empty = false;
        writeValue(item, depth + 1);
    }
    if (empty) {
        m_out.append("<array/>\n");
        return;
    }
    indent(depth);
    m_out.append("</array>\n");
}

void PlistXmlWriter::writeDictionary(const PlistDictionary& dictionary, int depth)
{
    bool empty = true;
    for (const auto& [key, item] : dictionary) {
        if (item.isNone())
            continue;
        if (empty)
            m_out.append("<dict>\n");
        empty = false;
        indent(depth + 1);
        m_out.append("<key>");
        writeEscaped(key);
        m_out.append("</key>\n");
        writeValue(item, depth + 1);
    }
    if (empty) {
        m_out.append("<dict/>\n");
        return;
    }
    indent(depth);
    m_out.append("</dict>\n");
}

void PlistXmlWriter::writeData(const char* data, std::size_t size, int depth)
{
    indent(depth);
    writeDataElement(data, size, depth);
}

void PlistXmlWriter::writeDataElement(const char* data, std::size_t size, int depth)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    m_out.append("<data>\n");
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    int column = 0;
    for (std::size_t i = 0; i < size; i += 3) {
        if (column == 0)
            indent(depth);
        const unsigned b0 = bytes[i];
        const unsigned b1 = i + 1 < size ? bytes[i + 1] : 0;
        const unsigned b2 = i + 2 < size ? bytes[i + 2] : 0;
        m_out += kAlphabet[b0 >> 2];
        m_out += kAlphabet[((b0 & 3) << 4) | (b1 >> 4)];
        m_out += i + 1 < size ? kAlphabet[((b1 & 15) << 2) | (b2 >> 6)] : '=';
        m_out += i + 2 < size ? kAlphabet[b2 & 63] : '=';
        column += 4;
        if (column >= kBase64LineLength) {
            m_out += '\n';
            column = 0;
        }
    }
    if (column != 0)
        m_out += '\n';
    indent(depth);
    m_out.append("</data>\n");
    flushIfFull();
}

// Whole seconds in UTC, the precision of the format. Years are kept within
// four digits, which every reader of the format expects.
void PlistXmlWriter::writeDate(const QDateTime& date)
{
    constexpr std::int64_t kFirst = -62135596800;  // 0001-01-01T00:00:00Z
    constexpr std::int64_t kLast = 253402300799;   // 9999-12-31T23:59:59Z
    constexpr std::int64_t kReference = 978307200; // 2001-01-01T00:00:00Z
    std::int64_t seconds = kReference;
    if (date.isValid()) {
        const std::int64_t ms = date.toMSecsSinceEpoch();
        seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    }
    seconds = std::clamp(seconds, kFirst, kLast);
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t secondOfDay = seconds - days * 86400;
    std::int64_t year;
    unsigned month, day;
    civilFromDays(days, year, month, day);
    appendDigits(m_out, year, 4);
    m_out += '-';
    appendDigits(m_out, month, 2);
    m_out += '-';
    appendDigits(m_out, day, 2);
    m_out += 'T';
    appendDigits(m_out, secondOfDay / 3600, 2);
    m_out += ':';
    appendDigits(m_out, secondOfDay / 60 % 60, 2);
    m_out += ':';
    appendDigits(m_out, secondOfDay % 60, 2);
    m_out += 'Z';
}

// The shortest text that reads back to the same double ("3600", "0.1",
// "1e+300"); strtod, Python's float() and Apple's reader all accept it.
void PlistXmlWriter::writeReal(double value)
{
    if (std::isnan(value)) {
        m_out.append("nan");
        return;
    }
    if (std::isinf(value)) {
        m_out.append(value > 0 ? "+infinity" : "-infinity");
        return;
    }
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, end);
}

void PlistXmlWriter::writeInteger(std::int64_t value)
{
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    m_out.append(buffer, end);
}

// UTF-16 to UTF-8 straight into the output, escaping markup. A carriage
// return is written as a character reference because XML readers turn a raw
// one into a line feed. NUL, the other C0 controls, U+FFFE and U+FFFF cannot
// appear in XML at all, not even as references: one in a window title would
// make the whole file unreadable to other readers, so each becomes U+FFFD, as
// do unpaired surrogates.
void PlistXmlWriter::writeEscaped(QStringView text)
{
    const char16_t* p = text.utf16(); // no copy of literal text, unlike QString::utf16()
    const char16_t* end = p + text.size();
    while (p < end) {
        char32_t c = *p++;
        if (c < 0x80) {
            switch (c) {
            case '&':
                m_out.append("&amp;");
                break;
            case '<':
                m_out.append("&lt;");
                break;
            case '>':
                m_out.append("&gt;");
                break;
            case '\r':
                m_out.append("&#13;");
                break;
            default:
                if (XmlCharacters::isAllowed(c))
                    m_out += static_cast<char>(c);
                else
                    m_out.append("\xEF\xBF\xBD");
            }
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            if (c <= 0xDBFF && p < end && *p >= 0xDC00 && *p <= 0xDFFF)
                c = 0x10000 + ((c - 0xD800) << 10) + (*p++ - 0xDC00);
            else
                c = XmlCharacters::kReplacement;
        } else if (!XmlCharacters::isAllowed(c)) {
            c = XmlCharacters::kReplacement; // U+FFFE and U+FFFF
        }
        if (c < 0x800) {
            m_out += static_cast<char>(0xC0 | (c >> 6));
        } else if (c < 0x10000) {
            m_out += static_cast<char>(0xE0 | (c >> 12));
            m_out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        } else {
            m_out += static_cast<char>(0xF0 | (c >> 18));
            m_out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            m_out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        }
        m_out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace corvale
