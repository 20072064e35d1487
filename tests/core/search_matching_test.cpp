// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SearchMatching.h"

#include <gtest/gtest.h>
#include <random>

using corvale::SearchMatching;

namespace {

struct MatchCase
{
    const char* name;
    const char* search;
    bool matches;
};

class SearchMatchingCases : public ::testing::TestWithParam<MatchCase>
{
};

TEST_P(SearchMatchingCases, FollowsTheRule)
{
    const MatchCase& c = GetParam();
    EXPECT_EQ(SearchMatching::nameContains(QString::fromUtf8(c.name), QString::fromUtf8(c.search)), c.matches)
        << "name \"" << c.name << "\" search \"" << c.search << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Table, SearchMatchingCases,
    ::testing::Values(
        // Case is ignored, in both directions.
        MatchCase{"Mail", "mail", true}, MatchCase{"MAILBOX", "mail", true},
        MatchCase{"mailbox", "MaIL", true}, MatchCase{"Notes", "mail", false},
        MatchCase{"Inbox", "inbox", true},
        // Empty search matches everything, even an empty name.
        MatchCase{"Anything", "", true}, MatchCase{"", "", true}, MatchCase{"", "a", false},
        // Canonical equivalence: precomposed U+00E9 against e + U+0301, either way round.
        MatchCase{"Caf\xc3\xa9 menu", "cafe\xcc\x81", true},
        MatchCase{"Cafe\xcc\x81 menu", "caf\xc3\xa9", true}, MatchCase{"CAF\xc3\x89", "caf\xc3\xa9", true},
        MatchCase{"CAFE\xcc\x81", "caf\xc3\xa9", true},
        // Diacritics count: a bare letter is not found in an accented one, in either spelling.
        MatchCase{"Caf\xc3\xa9", "cafe", false}, MatchCase{"Cafe\xcc\x81", "cafe", false},
        MatchCase{"Caf\xc3\xa9", "e", false}, MatchCase{"Cafe", "caf\xc3\xa9", false},
        // A later plain occurrence is still found after a rejected one.
        MatchCase{"Cafe\xcc\x81 and cafe", "cafe", true},
        // Non-Latin scripts fold too; Hangul syllables are not split by decomposition.
        MatchCase{"\xce\xa3\xce\x91\xce\xa3", "\xcf\x83\xce\xb1", true},
        MatchCase{"\xea\xb0\x81", "\xea\xb0\x80", false},
        MatchCase{"\xea\xb0\x80\xea\xb0\x81", "\xea\xb0\x80", true},
        // Compatibility forms are not folded into their plain letters; the Kelvin sign is a canonical K.
        MatchCase{"\xef\xac\x81le", "fi", false}, MatchCase{"5 \xe2\x84\xaa", "k", true},
        // Emoji and right-to-left text are ordinary characters.
        MatchCase{"Build \xf0\x9f\x9a\x80 log", "\xf0\x9f\x9a\x80", true},
        MatchCase{"\xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d world", "\xd7\x9c\xd7\x95", true}));

TEST(SearchMatching, PreparedMatcherKeepsItsStringAndAnswersRepeatedly)
{
    const SearchMatching matching(QStringLiteral("Doc"));
    EXPECT_EQ(matching.searchString(), QStringLiteral("Doc"));
    EXPECT_FALSE(matching.matchesEverything());
    EXPECT_TRUE(matching.matches(QStringLiteral("my document")));
    EXPECT_FALSE(matching.matches(QStringLiteral("Mail")));
    EXPECT_TRUE(SearchMatching().matchesEverything());
    EXPECT_TRUE(SearchMatching(QString()).matches(QStringLiteral("x")));
}

// Names of ASCII only take a skipping search: it must find exactly what a
// plain case-insensitive scan finds, at every position and with repeats.
TEST(SearchMatching, AsciiNamesAnswerAsAPlainScanDoes)
{
    std::mt19937 random(12);
    const QString letters = QStringLiteral("abAB -.5");
    const auto text = [&](int length) {
        QString made;
        for (int i = 0; i < length; ++i)
            made += letters[int(random() % letters.size())];
        return made;
    };
    for (int round = 0; round < 3000; ++round) {
        const QString needle = text(1 + int(random() % 5));
        const QString name = text(int(random() % 14));
        EXPECT_EQ(SearchMatching(needle).matches(name), name.contains(needle, Qt::CaseInsensitive))
            << name.toStdString() << " / " << needle.toStdString();
    }
}

} // namespace
