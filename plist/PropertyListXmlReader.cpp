// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyListXmlReader.h"

#include "base/Localized.h"
#include "plist/PropertyListLimits.h"
#include "plist/PropertyListText.h"
#include "plist/PropertyListXmlScalars.h"

#include <cstring>

namespace corvale {

std::optional<QString> PropertyListXmlReader::encodingError(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return localized("empty file");
    // Checking the encoding once up front lets every string below be taken
    // over without a second look.
    if (std::memchr(bytes.constData(), 0, static_cast<std::size_t>(bytes.size())))
        return localized("not a UTF-8 text file (contains NUL bytes)");
    if (!PropertyListText::isValidUtf8(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return localized("not valid UTF-8");
    return std::nullopt;
}

Result<PlistValue> PropertyListXmlReader::parse(const QByteArray& bytes)
{
    if (std::optional<QString> error = encodingError(bytes))
        return Result<PlistValue>::failure(std::move(*error));
    PropertyListXmlReader reader(bytes.constData(), bytes.constData() + bytes.size());
    PlistValue value;
    if (!reader.parseDocument(value))
        return Result<PlistValue>::failure(reader.m_scan.error());
    return value;
}

bool PropertyListXmlReader::parseDocument(PlistValue& out)
{
    if (!m_scan.skipProlog())
        return false;
    std::string_view name;
    bool selfClosing = false;
    if (m_scan.atEnd())
        return m_scan.fail(QStringLiteral("no <plist> element"));
    if (m_scan.peek() != '<')
        return m_scan.fail(localized("text before the <plist> element"));
    if (!m_scan.readStartTag(name, selfClosing))
        return false;
    if (name != "plist")
        return m_scan.fail(
            localized("the root element is <%1>, not <plist>").arg(PropertyListXmlScanner::toQString(name)));
    if (!selfClosing) {
        if (!m_scan.skipMisc())
            return false;
        if (!m_scan.startsWith("</") && !parseValue(out, 1))
            return false;
        if (!m_scan.skipMisc() || !m_scan.readEndTag("plist"))
            return false;
    }
    if (!m_scan.skipMisc())
        return false;
    if (!m_scan.atEnd())
        return m_scan.fail(localized("content after </plist>"));
    return true;
}

bool PropertyListXmlReader::parseValue(PlistValue& out, int depth)
{
    if (depth > PropertyListLimits::kMaxDepth)
        return m_scan.fail(localized("nesting deeper than %1 levels").arg(PropertyListLimits::kMaxDepth));
    if (m_scan.atEnd())
        return m_scan.fail(localized("the file ends where a value was expected"));
    if (m_scan.peek() != '<')
        return m_scan.fail(localized("text where a value was expected"));
    if (m_scan.startsWith("</") || m_scan.startsWith("<!"))
        return m_scan.fail(localized("a value was expected"));
    std::string_view name;
    bool selfClosing = false;
    if (!m_scan.readStartTag(name, selfClosing))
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
        if (!m_scan.skipMisc())
            return false;
        if (m_scan.startsWith("</"))
            break;
        array.emplace_back();
        if (!parseValue(array.back(), depth + 1))
            return false;
    }
    if (!m_scan.readEndTag("array"))
        return false;
    out = PlistValue(std::move(array));
    return true;
}

bool PropertyListXmlReader::parseDictionary(PlistValue& out, int depth)
{
    std::vector<PlistDictionary::Entry> entries;
    for (;;) {
        if (!m_scan.skipMisc())
            return false;
        if (m_scan.startsWith("</"))
            break;
        if (m_scan.atEnd() || m_scan.peek() != '<')
            return m_scan.fail(m_scan.atEnd() ? localized("the file ends inside a <dict>")
                                              : localized("text inside a <dict>"));
        std::string_view name;
        bool selfClosing = false;
        if (!m_scan.readStartTag(name, selfClosing))
            return false;
        if (name != "key")
            return m_scan.fail(
                localized("<%1> where a <key> was expected").arg(PropertyListXmlScanner::toQString(name)));
        QString key;
        if (!selfClosing && !readKey(key))
            return false;
        if (!m_scan.skipMisc())
            return false;
        if (m_scan.startsWith("</"))
            return m_scan.fail(localized("the key \"%1\" has no value").arg(key));
        PlistValue value;
        if (!parseValue(value, depth + 1))
            return false;
        entries.emplace_back(std::move(key), std::move(value));
    }
    if (!m_scan.readEndTag("dict"))
        return false;
    out = PlistValue(PlistDictionary::fromEntries(std::move(entries)));
    return true;
}

bool PropertyListXmlReader::parseScalar(std::string_view name, bool selfClosing, PlistValue& out)
{
    if (name == "string") {
        QString text;
        if (!selfClosing && (!readString(text) || !m_scan.readEndTag(name)))
            return false;
        out = PlistValue(std::move(text));
        return true;
    }
    if (name == "key")
        return m_scan.fail(QStringLiteral("<key> outside a <dict>"));
    const bool isBoolean = name == "true" || name == "false";
    const bool known = isBoolean || name == "integer" || name == "real" || name == "date" || name == "data";
    if (!known)
        return m_scan.fail(localized("unknown element <%1>").arg(PropertyListXmlScanner::toQString(name)));
    std::string_view text;
    if (!selfClosing && (!m_scan.readText(text)))
        return false;
    // The text view may point into the scanner's buffer: use it before reading the end tag.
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
        return m_scan.fail(QStringLiteral("malformed <%1>: \"%2\"")
                               .arg(PropertyListXmlScanner::toQString(name),
                                    PropertyListXmlScanner::toQString(text.substr(0, 40))));
    return selfClosing || m_scan.readEndTag(name);
}

bool PropertyListXmlReader::readString(QString& out)
{
    std::string_view text;
    if (!m_scan.readText(text))
        return false;
    out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

bool PropertyListXmlReader::readKey(QString& out)
{
    std::string_view text;
    if (!m_scan.readText(text))
        return false;
    for (const CachedKey& cached : m_keys) {
        if (cached.bytes == text) {
            out = cached.key;
            return m_scan.readEndTag("key");
        }
    }
    out = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    if (text.size() <= 32) {
        CachedKey& slot = m_keys[m_nextKeySlot];
        m_nextKeySlot = (m_nextKeySlot + 1) % m_keys.size();
        slot.bytes.assign(text);
        slot.key = out;
    }
    return m_scan.readEndTag("key");
}

} // namespace corvale
