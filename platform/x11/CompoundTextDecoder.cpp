// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/CompoundTextDecoder.h"

#include <QStringDecoder>
#include <cstdint>

namespace corvale {

namespace {

constexpr char Esc = 0x1b;
constexpr unsigned char Csi = 0x9b;
constexpr QChar Replacement(0xfffd);

bool isGraphic(unsigned char c)
{
    return (c >= 0x20 && c < 0x7f) || c >= 0xa0;
}

// The right halves of ISO 8859, by the final byte of their ISO 2022 designation.
QByteArray ninetySixSetConverter(char final)
{
    switch (final) {
    case 'B':
        return "ISO-8859-2";
    case 'C':
        return "ISO-8859-3";
    case 'D':
        return "ISO-8859-4";
    case 'F':
        return "ISO-8859-7";
    case 'G':
        return "ISO-8859-6";
    case 'H':
        return "ISO-8859-8";
    case 'L':
        return "ISO-8859-5";
    case 'M':
        return "ISO-8859-9";
    case 'T':
        return "TIS-620";
    case 'V':
        return "ISO-8859-10";
    case 'Y':
        return "ISO-8859-13";
    case '_':
        return "ISO-8859-14";
    case 'b':
        return "ISO-8859-15";
    case 'f':
        return "ISO-8859-16";
    default:
        return {};
    }
}

// The 94x94 sets, decoded through their EUC form (both bytes with the high bit set).
QByteArray twoByteSetConverter(char final)
{
    switch (final) {
    case 'A':
        return "GB2312";
    case 'B':
        return "EUC-JP";
    case 'C':
        return "EUC-KR";
    default:
        return {};
    }
}

} // namespace

QString CompoundTextDecoder::decode(const QByteArray& bytes)
{
    return CompoundTextDecoder(bytes).run();
}

char CompoundTextDecoder::peek(qsizetype ahead) const
{
    const qsizetype at = m_pos + ahead;
    return at < m_bytes.size() ? m_bytes[at] : '\0';
}

QString CompoundTextDecoder::run()
{
    while (m_pos < m_bytes.size()) {
        const auto c = static_cast<unsigned char>(m_bytes[m_pos]);
        if (c == Esc) {
            escape();
        } else if (c == Csi) {
            // Direction changes ("CSI 1 ]", "CSI 2 ]", "CSI ]") carry no characters.
            ++m_pos;
            while (m_pos < m_bytes.size() && static_cast<unsigned char>(peek()) >= 0x20 &&
                   static_cast<unsigned char>(peek()) < 0x40)
                ++m_pos;
            if (m_pos < m_bytes.size())
                ++m_pos;
        } else if (c == ' ' || c == '\t' || c == '\n') {
            m_text.append(QChar(char16_t{c}));
            ++m_pos;
        } else if (isGraphic(c)) {
            const bool right = c >= 0x80;
            const qsizetype start = m_pos;
            while (m_pos < m_bytes.size()) {
                const auto d = static_cast<unsigned char>(peek());
                if (!isGraphic(d) || d == ' ' || (d >= 0x80) != right)
                    break;
                ++m_pos;
            }
            appendRun(right ? m_right : m_left, m_bytes.mid(start, m_pos - start));
        } else {
            // Other controls have no place in compound text.
            ++m_pos;
        }
    }
    return m_text;
}

void CompoundTextDecoder::escape()
{
    const char first = peek(1);
    const char second = peek(2);
    const char third = peek(3);
    if (first == '%' && second == 'G') {
        m_pos += 3;
        utf8Segment();
    } else if (first == '%' && second == '/') {
        extendedSegment();
    } else if (first == '(' || first == ')' || first == '-') {
        designate(first != '(', false, first == '-', second);
        m_pos += 3;
    } else if (first == '$' && (second == '(' || second == ')')) {
        designate(second == ')', true, false, third);
        m_pos += 4;
    } else if (first == '$' && second >= '@' && second <= 'B') {
        designate(false, true, false, second);
        m_pos += 3;
    } else {
        // Skip an unknown sequence: intermediates, then one final byte.
        ++m_pos;
        while (m_pos < m_bytes.size() && peek() >= 0x20 && peek() < 0x30)
            ++m_pos;
        if (m_pos < m_bytes.size())
            ++m_pos;
    }
}

void CompoundTextDecoder::designate(bool toRight, bool twoByte, bool ninetySix, char final)
{
    Designation d;
    if (ninetySix && final == 'A') {
        d.set = Set::Latin1Right;
    } else if (!twoByte && !ninetySix && (final == 'B' || final == 'J')) {
        d.set = Set::Ascii; // JIS Roman differs from ASCII in two symbols only
    } else {
        d.converter = twoByte     ? twoByteSetConverter(final)
                      : ninetySix ? ninetySixSetConverter(final)
                                  : QByteArray();
        d.set = d.converter.isEmpty() ? Set::Unknown : Set::Named;
    }
    (toRight ? m_right : m_left) = d;
}

void CompoundTextDecoder::utf8Segment()
{
    const qsizetype end = m_bytes.indexOf("\x1b%@", m_pos);
    const qsizetype stop = end < 0 ? m_bytes.size() : end;
    m_text.append(QString::fromUtf8(m_bytes.mid(m_pos, stop - m_pos)));
    m_pos = end < 0 ? stop : stop + 3;
}

void CompoundTextDecoder::extendedSegment()
{
    // ESC % / F M L, then M and L give the length of "name STX data" in 7-bit halves.
    const auto m = static_cast<unsigned char>(peek(4));
    const auto l = static_cast<unsigned char>(peek(5));
    m_pos += 6;
    if (m < 0x80 || l < 0x80) {
        m_text.append(Replacement);
        return;
    }
    const int length = (m - 0x80) * 0x80 + (l - 0x80);
    const QByteArray segment = m_bytes.mid(m_pos, length);
    m_pos += length;
    const qsizetype stx = segment.indexOf('\x02');
    if (stx < 0) {
        m_text.append(Replacement);
        return;
    }
    appendNamed(segment.left(stx).toUpper(), segment.mid(stx + 1));
}

void CompoundTextDecoder::appendRun(const Designation& set, QByteArray bytes)
{
    switch (set.set) {
    case Set::Ascii:
        for (char& b : bytes)
            b = static_cast<char>(b & 0x7f);
        m_text.append(QString::fromLatin1(bytes));
        return;
    case Set::Latin1Right:
        for (char& b : bytes)
            b = static_cast<char>(b | 0x80);
        m_text.append(QString::fromLatin1(bytes));
        return;
    case Set::Named:
        for (char& b : bytes)
            b = static_cast<char>(b | 0x80);
        appendNamed(set.converter, bytes);
        return;
    case Set::Unknown:
        m_text.append(Replacement);
        return;
    }
}

void CompoundTextDecoder::appendNamed(const QByteArray& converter, const QByteArray& bytes)
{
    QStringDecoder decoder(converter.constData());
    if (!decoder.isValid()) {
        m_text.append(Replacement);
        return;
    }
    m_text.append(decoder.decode(bytes));
}

} // namespace corvale
