// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11TextDecoding.h"

#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

QByteArray bytes(const char* text)
{
    return QByteArray(text);
}

} // namespace

TEST(X11TextDecoding, InvalidUtf8BecomesReplacementAndControlsAreDropped)
{
    EXPECT_EQ(x11text::fromUtf8(bytes("Caf\xc3\xa9")), QStringLiteral("Café"));
    EXPECT_EQ(x11text::fromUtf8(bytes("Bad\xff"
                                      "Name")),
              QStringLiteral("Bad\uFFFDName"));
    EXPECT_TRUE(x11text::fromUtf8(bytes("cut \xe2\x82")).startsWith(QStringLiteral("cut \uFFFD")));
    // Encoded surrogates are not UTF-8 either.
    EXPECT_FALSE(x11text::fromUtf8(bytes("\xed\xa0\x80")).contains(QChar(0xd800)));
    EXPECT_EQ(x11text::fromUtf8(QByteArray("a\0b\nc\rd\te\x1b"
                                           "f\x7f",
                                           12)),
              QStringLiteral("abcd\tef"));
    // C1 controls, whether written as UTF-8 or as Latin-1 bytes.
    EXPECT_EQ(x11text::fromUtf8(bytes("x\xc2\x85y")), QStringLiteral("xy"));
    EXPECT_EQ(x11text::fromLatin1(bytes("x\x85y\x9b")), QStringLiteral("xy"));
    // U+FFFE and U+FFFF are valid UTF-8 but no characters of XML: one in a
    // title would make the database unreadable to other readers.
    EXPECT_EQ(x11text::fromUtf8(bytes("Page \xef\xbf\xbf\xef\xbf\xbe"
                                      "title")),
              QStringLiteral("Page title"));
    EXPECT_EQ(x11text::sanitized(QString(QChar(0xdc00)) + QStringLiteral("lone \U0001F600")),
              QStringLiteral("lone \U0001F600"));
}

TEST(X11TextDecoding, StringIsLatin1)
{
    EXPECT_EQ(x11text::fromLatin1(bytes("Caf\xe9 \xbd")), QStringLiteral("Café ½"));
}

struct CompoundCase
{
    const char* name;
    QByteArray bytes;
    QString expected;
};

TEST(X11TextDecoding, CompoundText)
{
    const CompoundCase cases[] = {
        {"ascii", bytes("Report.txt"), QStringLiteral("Report.txt")},
        {"Latin-1 right half by default",
         bytes("Stra\xdf"
               "e"),
         QStringLiteral("Straße")},
        {"Latin-1 designated", bytes("\x1b-Ana\xefve"), QStringLiteral("naïve")},
        {"UTF-8 segment", bytes("Price \x1b%G\xe2\x82\xac\x1b%@ 5"), QStringLiteral("Price € 5")},
        {"unterminated UTF-8 segment", bytes("\x1b%G\xc3\xa9t\xc3\xa9"), QStringLiteral("été")},
        {"ASCII designated back", bytes("\x1b$(Q!!\x1b(Bok"), QStringLiteral("\uFFFDok")},
        {"direction marks are dropped",
         bytes("\x9b"
               "2]abc\x9b]"),
         QStringLiteral("abc")},
        {"unknown escape skipped", bytes("a\x1b#5b"), QStringLiteral("ab")},
        {"controls dropped",
         bytes("a\x07"
               "b\x1b"),
         QStringLiteral("ab")},
        {"truncated extended segment", bytes("x\x1b%/1"), QStringLiteral("x\uFFFD")},
    };
    for (const CompoundCase& c : cases)
        EXPECT_EQ(x11text::fromCompoundText(c.bytes), c.expected) << c.name;
}

TEST(X11TextDecoding, CompoundTextOtherCharsetsWhereQtKnowsThem)
{
    if (!QStringDecoder("ISO-8859-2").isValid() || !QStringDecoder("EUC-JP").isValid())
        GTEST_SKIP() << "Qt was built without the converters for ISO 8859-2 and EUC-JP";
    // Latin-2 right half: 0xB3 is ł.
    EXPECT_EQ(x11text::fromCompoundText(bytes("\x1b-B\xb3\xf3"
                                              "d\xbc")),
              QStringLiteral("łódź"));
    // JIS X 0208 in GL: 0x46 0x7C 0x4B 0x5C is 日本.
    EXPECT_EQ(x11text::fromCompoundText(bytes("\x1b$(BF|K\\\x1b(B!")), QStringLiteral("日本!"));
    // An extended segment naming its encoding.
    const QByteArray segment = "\x1b%/1\x80\x89"
                               "koi8-r\x02\xf0\xd2";
    EXPECT_EQ(x11text::fromCompoundText(segment + "!"), QStringLiteral("Пр!"));
}
