// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/StreamedXmlReader.h"

#include "plist/PropertyListText.h"

#include <algorithm>
#include <cstring>

namespace corvale {

namespace {

// A failure further from the end of the piece than this is the unit's own:
// markup is never cut where a longer look back would be needed (a comment,
// a CDATA section or a quoted attribute longer than this, cut by the end of
// a piece, makes the reading give up; the tree reading then takes the file).
constexpr qint64 kCutMargin = 64 * 1024;

// The length of the bytes up to the last character that is whole: a
// sequence that the next piece completes is left for then.
qint64 wholeCharacters(const char* bytes, qint64 size)
{
    qint64 lead = size;
    for (int back = 0; back < 4 && lead > 0; ++back) {
        const auto c = static_cast<unsigned char>(bytes[lead - 1]);
        --lead;
        if ((c & 0xC0) != 0x80) {
            const qint64 length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            return size - lead >= length ? size : lead;
        }
    }
    return size; // no lead byte close by: malformed, which the check tells
}

} // namespace

StreamedXmlReader::StreamedXmlReader(Source source, qint64 pieceSize)
    : PropertyListXmlReader(nullptr, nullptr), m_source(std::move(source)),
      m_capacity(std::max<qint64>(pieceSize, 16))
{}

bool StreamedXmlReader::start()
{
    m_piece = std::make_unique<char[]>(static_cast<std::size_t>(m_capacity));
    if (!fill() || m_size == 0)
        return false;
    m_scan.restart(m_piece.get(), m_piece.get(), m_piece.get() + m_size);
    return true;
}

bool StreamedXmlReader::ranOutOfPiece() const
{
    return !m_failed && !m_sourceEnded && m_piece.get() + m_size - m_scan.position() <= kCutMargin;
}

bool StreamedXmlReader::readMore(qint64 from)
{
    const qint64 kept = m_size - from;
    // A unit that fills half the piece or more gets a piece twice as large.
    if (kept * 2 > m_capacity) {
        const qint64 capacity = m_capacity * 2;
        auto larger = std::make_unique<char[]>(static_cast<std::size_t>(capacity));
        std::memcpy(larger.get(), m_piece.get() + from, static_cast<std::size_t>(kept));
        m_piece = std::move(larger);
        m_capacity = capacity;
    } else {
        std::memmove(m_piece.get(), m_piece.get() + from, static_cast<std::size_t>(kept));
    }
    m_size = kept;
    m_checked = std::max<qint64>(0, m_checked - from);
    const bool filled = fill();
    m_scan.restart(m_piece.get(), m_piece.get(), m_piece.get() + m_size);
    return filled;
}

bool StreamedXmlReader::fill()
{
    while (m_size < m_capacity && !m_sourceEnded) {
        const Result<qint64> read = m_source(m_piece.get() + m_size, m_capacity - m_size);
        if (!read) {
            m_failed = true;
            return false;
        }
        m_size += *read;
        m_sourceEnded = *read == 0;
    }
    const qint64 whole = m_sourceEnded ? m_size : wholeCharacters(m_piece.get(), m_size);
    const char* fresh = m_piece.get() + m_checked;
    const auto freshSize = static_cast<std::size_t>(whole - m_checked);
    if (std::memchr(fresh, 0, freshSize) || !PropertyListText::isValidUtf8(fresh, freshSize)) {
        m_failed = true;
        return false;
    }
    m_checked = whole;
    return true;
}

} // namespace corvale
