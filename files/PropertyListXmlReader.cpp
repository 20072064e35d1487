#include "files/PropertyListXmlReader.h"

#include "files/PropertyListLimits.h"
#include "files/PropertyListText.h"
#include "files/PropertyListXmlScalars.h"

#include <cstring>

namespace corvale {

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == '.' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

QString quoted(std::string_view name)
{
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace

Result<PlistValue> PropertyListXmlReader::parse(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return Result<PlistValue>::failure(QStringLiteral("empty file"));
    // Checking the encoding once up front lets every string below be taken
    // over without a second look.
    if (std::memchr(bytes.constData(), 0, static_cast<std::size_t>(bytes.size())))
        return Result<PlistValue>::failure(QStringLiteral("not a UTF-8 text file (contains NUL bytes)"));
    if (!PropertyListText::isValidUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return Result<PlistValue>::failure(QStringLiteral("not valid UTF-8"));
    PropertyListXmlReader reader(bytes.constData(), bytes.constData() + bytes.size());
    PlistValue value;
    if (!reader.parseDocument(value))
        return Result<PlistValue>::failure(reader.m_error);
    return value;
}

bool PropertyListXmlReader::fail(QString message)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("line %1: %2").arg(lineOf(m_p)).arg(message);
    return false;
}

int PropertyListXmlReader::lineOf(const char* at) const
{
    int line = 1;
    for (const char* p = m_begin; p < at && p < m_end; ++p)
        line += *p == '\n';
    return line;
}

bool PropertyListXmlReader::startsWith(std::string_view text) const
{
    return static_cast<std::size_t>(m_end - m_p) >= text.size() &&
           std::memcmp(m_p, text.data(), text.size()) == 0;
}

bool PropertyListXmlReader::parseDocument(PlistValue& out)
{
    if (!parseProlog())
        return false;
    std::string_view name;
    bool selfClosing = false;
    if (m_p == m_end)
        return fail(QStringLiteral("no <plist> element"));
    if (*m_p != '<')
        return fail(QStringLiteral("text before the <plist> element"));
    if (!readStartTag(name, selfClosing))
        return false;
    if (name != "plist")
        return fail(QStringLiteral("the root element is <%1>, not <plist>").arg(quoted(name)));
    if (!selfClosing) {
        if (!skipMisc())
            return false;
        if (!startsWith("</") && !parseValue(out, 1))
            return false;
        if (!skipMisc() || !readEndTag("plist"))
            return false;
    }
    if (!skipMisc())
        return false;
    if (m_p != m_end)
        return fail(QStringLiteral("content after </plist>"));
    return true;
}

bool PropertyListXmlReader::parseProlog()
{
    if (startsWith("\xEF\xBB\xBF"))
        m_p += 3;
    if (startsWith("<?xml") && m_p + 5 < m_end && (isSpace(m_p[5]) || m_p[5] == '?')) {
        const char* start = m_p;
        if (!skipPast("?>", "XML declaration"))
            return false;
        if (!checkXmlDeclaration(std::string_view(start, static_cast<std::size_t>(m_p - start))))
            return false;
    }
    for (;;) {
        if (!skipMisc())
            return false;
        if (!startsWith("<!DOCTYPE"))
            return true;
        if (!skipDoctype())
            return false;
    }
}

bool PropertyListXmlReader::checkXmlDeclaration(std::string_view declaration)
{
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return true;
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos)
        return fail(QStringLiteral("malformed XML declaration"));
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos)
        return fail(QStringLiteral("malformed XML declaration"));
    QString encoding = quoted(declaration.substr(open + 1, close - open - 1)).toLower();
    if (encoding != QLatin1String("utf-8") && encoding != QLatin1String("utf8") &&
        encoding != QLatin1String("us-ascii"))
        return fail(QStringLiteral("unsupported encoding %1").arg(encoding));
    return true;
}

bool PropertyListXmlReader::skipDoctype()
{
    // Quoted identifiers may hold '>' and an internal subset may hold
    // declarations: neither ends the DOCTYPE.
    m_p += 9;
    int bracket = 0;
    while (m_p < m_end) {
        const char c = *m_p++;
        if (c == '"' || c == '\'') {
            const void* close = std::memchr(m_p, c, static_cast<std::size_t>(m_end - m_p));
            if (!close)
                break;
            m_p = static_cast<const char*>(close) + 1;
        } else if (c == '[') {
            ++bracket;
        } else if (c == ']') {
            --bracket;
        } else if (c == '>' && bracket <= 0) {
            return true;
        }
    }
    return fail(QStringLiteral("unterminated DOCTYPE"));
}

bool PropertyListXmlReader::skipPast(std::string_view terminator, const char* what)
{
    const char* start = m_p;
    for (const char* p = m_p; static_cast<std::size_t>(m_end - p) >= terminator.size(); ++p) {
        p = static_cast<const char*>(std::memchr(p, terminator[0], static_cast<std::size_t>(m_end - p)));
        if (!p)
            break;
        if (static_cast<std::size_t>(m_end - p) >= terminator.size() &&
            std::memcmp(p, terminator.data(), terminator.size()) == 0) {
            m_p = p + terminator.size();
            return true;
        }
    }
    m_p = start;
    return fail(QStringLiteral("unterminated %1").arg(QLatin1String(what)));
}

bool PropertyListXmlReader::skipMisc()
{
    for (;;) {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        if (startsWith("<!--")) {
            m_p += 4;
            if (!skipPast("-->", "comment"))
                return false;
        } else if (startsWith("<?")) {
            m_p += 2;
            if (!skipPast("?>", "processing instruction"))
                return false;
        } else {
            return true;
        }
    }
}

bool PropertyListXmlReader::readStartTag(std::string_view& name, bool& selfClosing)
{
    ++m_p; // '<'
    const char* start = m_p;
    while (m_p < m_end && isNameChar(*m_p))
        ++m_p;
    name = std::string_view(start, static_cast<std::size_t>(m_p - start));
    if (name.empty())
        return fail(QStringLiteral("malformed tag"));
    // Attributes (plist's version) are not needed: skip them, minding quotes.
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '>') {
            selfClosing = m_p[-1] == '/';
            ++m_p;
            return true;
        }
        if (c == '"' || c == '\'') {
            const void* close = std::memchr(m_p + 1, c, static_cast<std::size_t>(m_end - m_p - 1));
            if (!close)
                break;
            m_p = static_cast<const char*>(close);
        } else if (c == '<') {
            break;
        }
        ++m_p;
    }
    return fail(QStringLiteral("unterminated <%1> tag").arg(quoted(name)));
}

bool PropertyListXmlReader::readEndTag(std::string_view name)
{
    if (!startsWith("</"))
        return fail(m_p == m_end ? QStringLiteral("the file ends before </%1>").arg(quoted(name))
                                 : QStringLiteral("expected </%1>").arg(quoted(name)));
    m_p += 2;
    if (!startsWith(name) || (m_p + name.size() < m_end && isNameChar(m_p[name.size()])))
        return fail(QStringLiteral("expected </%1>").arg(quoted(name)));
    m_p += name.size();
    while (m_p < m_end && isSpace(*m_p))
        ++m_p;
    if (m_p == m_end || *m_p != '>')
        return fail(QStringLiteral("malformed </%1>").arg(quoted(name)));
    ++m_p;
    return true;
}

bool PropertyListXmlReader::parseValue(PlistValue& out, int depth)
{
    if (depth > PropertyListLimits::kMaxDepth)
        return fail(QStringLiteral("nesting deeper than %1 levels").arg(PropertyListLimits::kMaxDepth));
    if (m_p == m_end)
        return fail(QStringLiteral("the file ends where a value was expected"));
    if (*m_p != '<')
        return fail(QStringLiteral("text where a value was expected"));
    if (startsWith("</") || startsWith("<!"))
        return fail(QStringLiteral("a value was expected"));
    std::string_view name;
    bool selfClosing = false;
    if (!readStartTag(name, selfClosing))
        return false;
    if (name == "dict") {
        if (selfClosing) {
            out = PlistValue(PlistDictionary());
            return true;
        }
        return parseDictionary(out, depth);
    }
    if (name == "array") {
        if (selfClosing) {
            out = PlistValue(PlistArray());
            return true;
        }
        return parseArray(out, depth);
    }
    return parseScalar(name, selfClosing, out);
}

bool PropertyListXmlReader::parseArray(PlistValue& out, int depth)
{
    PlistArray array;
    for (;;) {
        if (!skipMisc())
            return false;
        if (startsWith("</"))
            break;
        array.emplace_back();
        if (!parseValue(array.back(), depth + 1))
            return false;
    }
    if (!readEndTag("array"))
        return false;
    out = PlistValue(std::move(array));
    return true;
}

bool PropertyListXmlReader::parseDictionary(PlistValue& out, int depth)
{
    std::vector<PlistDictionary::Entry> entries;
    for (;;) {
        if (!skipMisc())
            return false;
        if (startsWith("</"))
            break;
        if (m_p == m_end || *m_p != '<')
            return fail(m_p == m_end ? QStringLiteral("the file ends inside a <dict>")
                                     : QStringLiteral("text inside a <dict>"));
        std::string_view name;
        bool selfClosing = false;
        if (!readStartTag(name, selfClosing))
            return false;
        if (name != "key")
            return fail(QStringLiteral("<%1> where a <key> was expected").arg(quoted(name)));
        QString key;
        if (!selfClosing && !readKey(key))
            return false;
        if (!skipMisc())
            return false;
        if (startsWith("</"))
            return fail(QStringLiteral("the key \"%1\" has no value").arg(key));
        PlistValue value;
        if (!parseValue(value, depth + 1))
            return false;
        entries.emplace_back(std::move(key), std::move(value));
    }
    if (!readEndTag("dict"))
        return false;
    out = PlistValue(PlistDictionary::fromEntries(std::move(entries)));
    return true;
}

bool PropertyListXmlReader::parseScalar(std::string_view name, bool selfClosing, PlistValue& out)
{
    if (name == "string") {
        QString text;
        if (!selfClosing && (!readString(text) || !readEndTag(name)))
            return false;
        out = PlistValue(std::move(text));
        return true;
    }
    if (name == "key")
        return fail(QStringLiteral("<key> outside a <dict>"));
    const bool isBoolean = name == "true" || name == "false";
    const bool known = isBoolean || name == "integer" || name == "real" || name == "date" || name == "data";
    if (!known)
        return fail(QStringLiteral("unknown element <%1>").arg(quoted(name)));
    std::string_view text;
    if (!selfClosing && (!readText(text)))
        return false;
    // The text view may point into m_text: use it before reading the end tag.
    bool ok = true;
    if (isBoolean) {
        ok = PropertyListXmlScalars::trimmed(text).empty();
        out = PlistValue(name == "true");
    } else if (name == "integer") {
        ok = PropertyListXmlScalars::parseInteger(text, out);
    } else if (name == "real") {
        double real = 0;
        ok = PropertyListXmlScalars::parseReal(text, real);
        out = PlistValue(real);
    } else if (name == "date") {
        QDateTime date;
        ok = PropertyListXmlScalars::parseDate(text, date);
        out = PlistValue(std::move(date));
    } else {
        QByteArray data;
        ok = PropertyListXmlScalars::parseBase64(text, data);
        out = PlistValue(std::move(data));
    }
    if (!ok)
        return fail(QStringLiteral("malformed <%1>: \"%2\"").arg(quoted(name), quoted(text.substr(0, 40))));
    return selfClosing || readEndTag(name);
}

bool PropertyListXmlReader::readString(QString& out)
{
    std::string_view text;
    if (!readText(text))
        return false;
    out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

bool PropertyListXmlReader::readKey(QString& out)
{
    std::string_view text;
    if (!readText(text))
        return false;
    for (const CachedKey& cached : m_keys) {
        if (cached.bytes == text) {
            out = cached.key;
            return readEndTag("key");
        }
    }
    out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (text.size() <= 32) {
        CachedKey& slot = m_keys[m_nextKeySlot];
        m_nextKeySlot = (m_nextKeySlot + 1) % m_keys.size();
        slot.bytes.assign(text);
        slot.key = out;
    }
    return readEndTag("key");
}

bool PropertyListXmlReader::readText(std::string_view& text)
{
    // Plain text (no entity, no carriage return, no CDATA) is the rule: hand
    // out a view of the input without copying.
    const char* start = m_p;
    const char* p = m_p;
    while (p < m_end && *p != '<' && *p != '&' && *p != '\r')
        ++p;
    if (p < m_end && *p == '<' && !(p + 1 < m_end && (p[1] == '!' || p[1] == '?'))) {
        text = std::string_view(start, static_cast<std::size_t>(p - start));
        m_p = p;
        return true;
    }
    m_text.assign(start, p);
    m_p = p;
    while (m_p < m_end) {
        const char c = *m_p;
        if (c == '&') {
            if (!readEntity())
                return false;
        } else if (c == '\r') {
            // XML line-end handling: CR LF and a lone CR both read as LF.
            m_text += '\n';
            ++m_p;
            if (m_p < m_end && *m_p == '\n')
                ++m_p;
        } else if (c == '<') {
            if (startsWith("<![CDATA[")) {
                m_p += 9;
                const char* body = m_p;
                if (!skipPast("]]>", "CDATA section"))
                    return false;
                m_text.append(body, m_p - 3);
            } else if (startsWith("<!--")) {
                m_p += 4;
                if (!skipPast("-->", "comment"))
                    return false;
            } else if (startsWith("<?")) {
                m_p += 2;
                if (!skipPast("?>", "processing instruction"))
                    return false;
            } else {
                text = m_text;
                return true;
            }
        } else {
            m_text += c;
            ++m_p;
        }
    }
    return fail(QStringLiteral("the file ends inside an element"));
}

bool PropertyListXmlReader::readEntity()
{
    const char* semicolon = static_cast<const char*>(
        std::memchr(m_p, ';', static_cast<std::size_t>(std::min<std::ptrdiff_t>(m_end - m_p, 12))));
    if (!semicolon)
        return fail(QStringLiteral("malformed entity reference"));
    const std::string_view name(m_p + 1, static_cast<std::size_t>(semicolon - m_p - 1));
    if (name == "amp") {
        m_text += '&';
    } else if (name == "lt") {
        m_text += '<';
    } else if (name == "gt") {
        m_text += '>';
    } else if (name == "quot") {
        m_text += '"';
    } else if (name == "apos") {
        m_text += '\'';
    } else if (name.size() >= 2 && name[0] == '#') {
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        char32_t code = 0;
        if (digits.empty())
            return fail(QStringLiteral("malformed character reference"));
        for (const char d : digits) {
            int value;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                value = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                value = d - 'A' + 10;
            else
                return fail(QStringLiteral("malformed character reference"));
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
            if (code > 0x10FFFF)
                return fail(QStringLiteral("character reference beyond Unicode"));
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            return fail(QStringLiteral("character reference to an invalid character"));
        appendUtf8(m_text, code);
    } else {
        return fail(QStringLiteral("unknown entity &%1;").arg(quoted(name)));
    }
    m_p = semicolon + 1;
    return true;
}

} // namespace corvale
