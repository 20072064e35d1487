// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SearchMatching.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <mutex>

namespace corvale {

namespace {

bool isAscii(QStringView text)
{
    return QtPrivate::isAscii(text); // vectorised
}

char16_t asciiLower(char16_t c)
{
    // Without a branch: window titles mix cases at random.
    return static_cast<char16_t>(c + ((static_cast<unsigned>(c - u'A') < 26u) << 5));
}

// What a character of a name can contribute to a match of a search string of
// ASCII only: its ASCII case-folded form, or nothing (0xFFFF). Besides ASCII,
// only four characters become a lone ASCII character under decomposition and
// folding (long s, Kelvin sign, Greek question mark, Greek varia). Any other
// character decomposes to a letter followed by a combining mark, or to
// nothing ASCII at all, and a match cannot end before such a mark.
char16_t asciiContribution(char16_t c)
{
    if (c < 0x80)
        return asciiLower(c);
    switch (c) {
    case 0x017F:
        return u's';
    case 0x212A:
        return u'k';
    case 0x037E:
        return u';';
    case 0x1FEF:
        return u'`';
    default:
        return 0xFFFF;
    }
}

// The needle is ASCII and already folded (lower case).
template <char16_t (*Fold)(char16_t)> bool containsFolded(QStringView text, QStringView needle)
{
    const qsizetype last = text.size() - needle.size();
    const char16_t first = needle.front().unicode();
    for (qsizetype at = 0; at <= last; ++at) {
        if (Fold(text[at].unicode()) != first)
            continue;
        qsizetype i = 1;
        while (i < needle.size() && Fold(text[at + i].unicode()) == needle[i].unicode())
            ++i;
        if (i == needle.size())
            return true;
    }
    return false;
}

// The same test for a name of ASCII only, skipping ahead as Horspool's
// search does: the folded character under the needle's last position tells
// how far the needle can move. Every name is read on each keystroke, and most
// positions are skipped. The skips are 1 to 255 (a shorter skip is safe).
bool asciiContainsFolded(QStringView text, QStringView needle, const QByteArray& skips)
{
    const qsizetype length = needle.size();
    const qsizetype last = text.size() - length;
    const char16_t* chars = text.utf16();
    const char16_t* wanted = needle.utf16();
    for (qsizetype at = 0; at <= last;) {
        qsizetype i = length - 1;
        while (asciiLower(chars[at + i]) == wanted[i]) {
            if (i == 0)
                return true;
            --i;
        }
        at += static_cast<unsigned char>(skips[asciiLower(chars[at + length - 1])]);
    }
    return false;
}

// The skip of every ASCII character for a folded ASCII needle.
QByteArray horspoolSkips(QStringView needle)
{
    const qsizetype length = needle.size();
    QByteArray skips(128, static_cast<char>(std::min<qsizetype>(length, 255)));
    for (qsizetype i = 0; i + 1 < length; ++i)
        skips[needle[i].unicode()] = static_cast<char>(std::min<qsizetype>(length - 1 - i, 255));
    return skips;
}

// Unicode's canonical caseless form: NFD(fold(NFD(text))). Folding can
// produce sequences that need reordering, hence the second decomposition.
QString caselessCanonicalForm(const QString& text)
{
    return text.normalized(QString::NormalizationForm_D)
        .toCaseFolded()
        .normalized(QString::NormalizationForm_D);
}

// The serial of a folded search string. The last few strings keep theirs:
// the filtered view and the sums of each tick search the same string anew,
// and a project's search may alternate with the store's. Serials count up
// from 1; only a string that is not among the recent ones takes a new one.
std::uint32_t serialForFolded(const QString& folded)
{
    struct Recent
    {
        QString folded;
        std::uint32_t serial = 0;
    };
    static std::mutex lock;
    static std::array<Recent, 8> recent;
    static std::size_t oldest = 0;
    static std::uint32_t lastSerial = 0;

    const std::lock_guard guard(lock);
    for (const Recent& entry : recent) {
        if (entry.serial != 0 && entry.folded == folded)
            return entry.serial;
    }
    if (++lastSerial == 0)
        ++lastSerial;
    recent[oldest] = {folded, lastSerial};
    oldest = (oldest + 1) % recent.size();
    return lastSerial;
}

} // namespace

SearchMatching::SearchMatching(const QString& searchString)
    : m_searchString(searchString), m_folded(caselessCanonicalForm(searchString)),
      m_foldedIsAscii(isAscii(m_folded)), m_serial(serialForFolded(m_folded))
{
    if (m_foldedIsAscii && !m_folded.isEmpty())
        m_asciiSkips = horspoolSkips(m_folded);
}

bool SearchMatching::matches(const QString& name) const
{
    if (m_folded.isEmpty())
        return true;

    // Names of ASCII only are the common case, and the outline matches every
    // node on each keystroke: they need neither normalisation nor boundaries
    // (an ASCII name decomposes to itself and every position is a boundary).
    if (isAscii(name))
        return m_foldedIsAscii && asciiContainsFolded(name, m_folded, m_asciiSkips);
    // A name with other characters needs the full rule below, which is slow;
    // for an ASCII search string most such names are ruled out here first.
    if (m_foldedIsAscii && !containsFolded<asciiContribution>(name, m_folded))
        return false;

    const QString folded = caselessCanonicalForm(name);
    qsizetype at = folded.indexOf(m_folded);
    if (at < 0)
        return false;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, folded);
    for (; at >= 0; at = folded.indexOf(m_folded, at + 1)) {
        graphemes.setPosition(at);
        if (!graphemes.isAtBoundary())
            continue;
        graphemes.setPosition(at + m_folded.size());
        if (graphemes.isAtBoundary())
            return true;
    }
    return false;
}

bool SearchMatching::nameContains(const QString& name, const QString& searchString)
{
    return SearchMatching(searchString).matches(name);
}

} // namespace corvale
