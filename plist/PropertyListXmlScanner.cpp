// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyListXmlScanner.h"

#include "base/Localized.h"

#include <algorithm>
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

} // namespace

bool PropertyListXmlScanner::fail(const QString& message)
{
    if (m_error.isEmpty())
        m_error = QStringLiteral("line %1: %2").arg(lineOf(m_p)).arg(message);
    return false;
}

int PropertyListXmlScanner::lineOf(const char* at) const
{
    int line = 1;
    for (const char* p = m_begin; p < at && p < m_end; ++p)
        line += *p == '\n';
    return line;
}

QString PropertyListXmlScanner::toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

bool PropertyListXmlScanner::skipProlog()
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

bool PropertyListXmlScanner::checkXmlDeclaration(std::string_view declaration)
{
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return true;
    const std::size_t open = declaration.find_first_of("\"'", at);
    if (open == std::string_view::npos)
        return fail(localized("malformed XML declaration"));
    const std::size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos)
        return fail(localized("malformed XML declaration"));
    QString encoding = toQString(declaration.substr(open + 1, close - open - 1)).toLower();
    if (encoding != QLatin1String("utf-8") && encoding != QLatin1String("utf8") &&
        encoding != QLatin1String("us-ascii"))
        return fail(localized("unsupported encoding %1").arg(encoding));
    return true;
}

bool PropertyListXmlScanner::skipDoctype()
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
    return fail(localized("unterminated DOCTYPE"));
}

bool PropertyListXmlScanner::skipPast(std::string_view terminator, const char* what)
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

bool PropertyListXmlScanner::skipMisc()
{
    for (;;) {
        while (m_p < m_end && isSpace(*m_p))
            ++m_p;
        bool skipped = false;
        if (!skipCommentOrInstruction(skipped))
            return false;
        if (!skipped)
            return true;
    }
}

bool PropertyListXmlScanner::skipCommentOrInstruction(bool& skipped)
{
    skipped = true;
    // A failure leaves the scanner at the "<": a second look sees the same error.
    const char* start = m_p;
    bool ended = true;
    if (startsWith("<!--")) {
        m_p += 4;
        ended = skipPast("-->", "comment");
    } else if (startsWith("<?")) {
        m_p += 2;
        ended = skipPast("?>", "processing instruction");
    } else {
        skipped = false;
    }
    if (!ended)
        m_p = start;
    return ended;
}

bool PropertyListXmlScanner::readStartTag(std::string_view& name, bool& selfClosing)
{
    ++m_p; // '<'
    const char* start = m_p;
    while (m_p < m_end && isNameChar(*m_p))
        ++m_p;
    name = std::string_view(start, static_cast<std::size_t>(m_p - start));
    if (name.empty())
        return fail(localized("malformed tag"));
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
    return fail(QStringLiteral("unterminated <%1> tag").arg(toQString(name)));
}

bool PropertyListXmlScanner::readEndTag(std::string_view name)
{
    if (!startsWith("</"))
        return fail(m_p == m_end ? localized("the file ends before </%1>").arg(toQString(name))
                                 : QStringLiteral("expected </%1>").arg(toQString(name)));
    m_p += 2;
    if (!startsWith(name) || (m_p + name.size() < m_end && isNameChar(m_p[name.size()])))
        return fail(QStringLiteral("expected </%1>").arg(toQString(name)));
    m_p += name.size();
    while (m_p < m_end && isSpace(*m_p))
        ++m_p;
    if (m_p == m_end || *m_p != '>')
        return fail(QStringLiteral("malformed </%1>").arg(toQString(name)));
    ++m_p;
    return true;
}

bool PropertyListXmlScanner::readText(std::string_view& text)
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
            } else {
                bool skipped = false;
                if (!skipCommentOrInstruction(skipped))
                    return false;
                if (!skipped) {
                    text = m_text;
                    return true;
                }
            }
        } else {
            m_text += c;
            ++m_p;
        }
    }
    return fail(localized("the file ends inside an element"));
}

bool PropertyListXmlScanner::readEntity()
{
    const char* semicolon = static_cast<const char*>(
        std::memchr(m_p, ';', static_cast<std::size_t>(std::min<std::ptrdiff_t>(m_end - m_p, 12))));
    if (!semicolon)
        return fail(localized("malformed entity reference"));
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
            return fail(localized("malformed character reference"));
        for (const char d : digits) {
            int value;
            if (d >= '0' && d <= '9')
                value = d - '0';
            else if (hex && d >= 'a' && d <= 'f')
                value = d - 'a' + 10;
            else if (hex && d >= 'A' && d <= 'F')
                value = d - 'A' + 10;
            else
                return fail(localized("malformed character reference"));
            code = code * (hex ? 16 : 10) + static_cast<char32_t>(value);
            if (code > 0x10FFFF)
                return fail(localized("character reference beyond Unicode"));
        }
        if (code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            return fail(localized("character reference to an invalid character"));
        appendUtf8(m_text, code);
    } else {
        return fail(localized("unknown entity &%1;").arg(toQString(name)));
    }
    m_p = semicolon + 1;
    return true;
}

} // namespace corvale
