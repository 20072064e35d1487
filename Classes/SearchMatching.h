// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The search rule of the outline: a name matches when it contains the search
// string, ignoring case. Canonically equivalent spellings (a precomposed letter
// and the letter followed by its combining mark) are equal, but diacritics are
// not ignored: "e" is not found in "é", and a match never ends or starts in
// the middle of a user-perceived character.

#include <QByteArray>
#include <QString>
#include <cstdint>

namespace corvale {

class SearchMatching
{
public:
    // An empty or null search string matches every name.
    explicit SearchMatching(const QString& searchString = QString());

    bool matchesEverything() const { return m_folded.isEmpty(); }
    bool matches(const QString& name) const;

    const QString& searchString() const { return m_searchString; }
    // Searches of the same string made one after another share a serial, never
    // 0, so that an answer remembered for one (TimeStoreNode::matchesSearch)
    // serves the others; a string not among the last few searched gets a new one.
    std::uint32_t serial() const { return m_serial; }

    // One-off test, for callers that match a single name.
    static bool nameContains(const QString& name, const QString& searchString);

private:
    QString m_searchString;
    QString m_folded; // decomposed, case folded, decomposed again
    bool m_foldedIsAscii = true;
    std::uint32_t m_serial = 0;
    // For names of ASCII only: how far the search moves on after each
    // character (128 entries, shared by copies).
    QByteArray m_asciiSkips;
};

} // namespace corvale
