// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/RegistryXmlReader.h"

#include "plist/PropertyListXmlScalars.h"

namespace corvale {

bool RegistryXmlReader::read(Source source, const Take& take, qint64 pieceSize)
{
    RegistryXmlReader reader(std::move(source), pieceSize);
    return reader.start() && reader.readEntries(take);
}

bool RegistryXmlReader::readEntries(const Take& take)
{
    bool empty = false;
    const bool opened = readUnit([&] {
        std::string_view name;
        bool selfClosing = false;
        if (!m_scan.skipProlog() || m_scan.atEnd() || m_scan.peek() != '<' ||
            !m_scan.readStartTag(name, selfClosing) || name != "plist" || selfClosing || !m_scan.skipMisc() ||
            m_scan.atEnd() || !m_scan.startsWith("<dict") || !m_scan.readStartTag(name, selfClosing) ||
            name != "dict")
            return false;
        empty = selfClosing;
        return true;
    });
    if (!opened)
        return false;
    for (bool ended = empty; !ended;) {
        if (!readUnit([&] { return readEntry(ended); }))
            return false;
        if (ended)
            break;
        take(m_key, m_uuid);
        m_previousKey = m_key;
        m_first = false;
    }
    return readUnit([&] {
        return m_scan.skipMisc() && m_scan.readEndTag("plist") && m_scan.skipMisc() && atEndOfFile();
    });
}

bool RegistryXmlReader::readEntry(bool& ended)
{
    ended = false;
    if (!m_scan.skipMisc())
        return false;
    if (m_scan.startsWith("</")) {
        ended = true;
        return m_scan.readEndTag("dict");
    }
    std::string_view name;
    std::string_view text;
    bool selfClosing = false;
    if (m_scan.atEnd() || m_scan.peek() != '<' || m_scan.startsWith("<!") ||
        !m_scan.readStartTag(name, selfClosing) || name != "key" || selfClosing || !m_scan.readText(text) ||
        !m_scan.startsWith("</") || !m_scan.readEndTag("key"))
        return false;
    // Strictly ascending, as our writer sorts them: no key comes twice.
    if (!m_first && !(m_previousKey < text))
        return false;
    m_key.assign(text);
    if (!m_scan.skipMisc() || m_scan.atEnd() || m_scan.peek() != '<' || m_scan.startsWith("</") ||
        m_scan.startsWith("<!") || !m_scan.readStartTag(name, selfClosing) || name != "data")
        return false;
    // Decoded as the tree reading decodes it: an empty element too.
    QByteArray uuid;
    if (selfClosing)
        text = {};
    else if (!m_scan.readText(text))
        return false;
    if (!PropertyListXmlScalars::parseBase64(text, uuid) || (!selfClosing && !m_scan.readEndTag("data")))
        return false;
    m_uuid = std::move(uuid);
    return true;
}

} // namespace corvale
