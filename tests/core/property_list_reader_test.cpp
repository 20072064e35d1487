// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The readers against hostile and unusual input: every broken file gives an
// error (never a crash, a hang or an exception), and every well-formed oddity
// reads as Apple's and Python's readers read it.

#include "plist/PropertyList.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace corvale;

namespace {

QByteArray plist(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body + "\n</plist>\n";
}

QByteArray repeated(const QByteArray& part, int times)
{
    QByteArray out;
    out.reserve(part.size() * times);
    for (int i = 0; i < times; ++i)
        out += part;
    return out;
}

QByteArray nestedArrays(int levels, bool closed = true)
{
    return plist(repeated("<array>", levels) + (closed ? repeated("</array>", levels) : QByteArray()));
}

QByteArray bigEndian(std::uint64_t value, int width)
{
    QByteArray bytes(width, '\0');
    for (int i = width - 1; i >= 0; --i, value >>= 8)
        bytes[i] = static_cast<char>(value & 0xFF);
    return bytes;
}

// A binary property list from raw objects; the trailer fields can be
// overridden to make them lie.
struct Binary
{
    std::vector<QByteArray> objects;
    int refSize = 1;
    int offsetSize = 0; // 0: as small as the offsets allow
    std::int64_t objectCount = -1;
    std::uint64_t top = 0;
    std::int64_t offsetTable = -1;
    std::int64_t firstOffset = -1;

    QByteArray bytes() const
    {
        QByteArray out = "bplist00";
        std::vector<std::uint64_t> offsets;
        for (const QByteArray& object : objects) {
            offsets.push_back(static_cast<std::uint64_t>(out.size()));
            out += object;
        }
        if (firstOffset >= 0 && !offsets.empty())
            offsets[0] = static_cast<std::uint64_t>(firstOffset);
        const std::uint64_t table = static_cast<std::uint64_t>(out.size());
        const int width = offsetSize ? offsetSize : (table > 255 ? 2 : 1);
        for (const std::uint64_t offset : offsets)
            out += bigEndian(offset, std::min(width, 8));
        out += QByteArray(6, '\0');
        out += static_cast<char>(width);
        out += static_cast<char>(refSize);
        out += bigEndian(objectCount >= 0 ? static_cast<std::uint64_t>(objectCount) : objects.size(), 8);
        out += bigEndian(top, 8);
        out += bigEndian(offsetTable >= 0 ? static_cast<std::uint64_t>(offsetTable) : table, 8);
        return out;
    }
};

QByteArray obj(std::initializer_list<int> bytes)
{
    QByteArray out;
    for (const int b : bytes)
        out += static_cast<char>(b);
    return out;
}

Binary chainOfArrays(int levels)
{
    Binary binary;
    binary.refSize = 4;
    for (int i = 0; i < levels; ++i)
        binary.objects.push_back(obj({0xA1}) + bigEndian(static_cast<std::uint64_t>(i + 1), 4));
    binary.objects.push_back(obj({0x09}));
    return binary;
}

// Each object refers twice to the next: 2^levels values from a few bytes.
Binary doublingArrays(int levels)
{
    Binary binary;
    for (int i = 0; i < levels; ++i)
        binary.objects.push_back(obj({0xA2, i + 1, i + 1}));
    binary.objects.push_back(obj({0x10, 0x01}));
    return binary;
}

struct Case
{
    const char* name;
    QByteArray bytes;
};

} // namespace

TEST(PropertyListReaderTest, RejectsBrokenXml)
{
    const QByteArray valid = plist("<dict><key>Name</key><string>x</string></dict>");
    const Case cases[] = {
        {"empty file", ""},
        {"white space only", " \n\t "},
        {"truncated", valid.left(valid.size() / 2)},
        {"no root element", "<?xml version=\"1.0\"?>\n"},
        {"wrong root element", "<?xml version=\"1.0\"?><html><body/></html>"},
        {"text before the root", "hello <plist><true/></plist>"},
        {"content after the root", plist("<true/>") + "<plist/>"},
        {"two values in plist", plist("<true/><false/>")},
        {"mismatched end tag", plist("<array></dict>")},
        {"unclosed dict", plist("<dict><key>a</key><true/>")},
        {"key without value", plist("<dict><key>a</key></dict>")},
        {"value without key", plist("<dict><string>a</string></dict>")},
        {"key outside dict", plist("<key>a</key>")},
        {"text inside dict", plist("<dict>stray<key>a</key><true/></dict>")},
        {"text inside array", plist("<array><true/>stray</array>")},
        {"unknown element", plist("<number>1</number>")},
        {"unterminated tag", "<plist"},
        {"text in a boolean", plist("<true>yes</true>")},
        {"bad base64 character", plist("<data>AAE*</data>")},
        {"base64 single trailing character", plist("<data>AAECA</data>")},
        {"base64 data after padding", plist("<data>AA==AA==</data>")},
        {"base64 lone padding", plist("<data>====</data>")},
        {"integer with letters", plist("<integer>12a</integer>")},
        {"empty integer", plist("<integer></integer>")},
        {"self-closed integer", plist("<integer/>")},
        {"integer beyond 64 bits", plist("<integer>18446744073709551616</integer>")},
        {"integer far beyond 64 bits", plist("<integer>99999999999999999999999999</integer>")},
        {"integer below INT64_MIN", plist("<integer>-9223372036854775809</integer>")},
        {"real with two points", plist("<real>1.2.3</real>")},
        {"empty real", plist("<real> </real>")},
        {"real out of range", plist("<real>1e400</real>")},
        {"real with double sign", plist("<real>--1</real>")},
        {"month 13", plist("<date>2026-13-01T00:00:00Z</date>")},
        {"February 30", plist("<date>2026-02-30T00:00:00Z</date>")},
        {"hour 25", plist("<date>2026-12-18T25:00:00Z</date>")},
        {"date without zone", plist("<date>2026-12-18T15:09:20</date>")},
        {"date with offset", plist("<date>2026-12-18T15:09:20+01:00</date>")},
        {"deeply nested arrays", nestedArrays(100000)},
        {"deeply nested unclosed arrays", nestedArrays(100000, false)},
        {"one level too deep", nestedArrays(513)},
        {"invalid UTF-8", plist("<string>\xC3\x28</string>")},
        {"overlong UTF-8", plist("<string>\xC0\xAF</string>")},
        {"UTF-8 surrogate", plist("<string>\xED\xA0\x80</string>")},
        {"UTF-8 beyond U+10FFFF", plist("<string>\xF4\x90\x80\x80</string>")},
        {"truncated UTF-8 at the end", plist("<string>a</string>") + "\xE2\x82"},
        {"Latin-1 text", plist("<string>caf\xE9</string>")},
        {"NUL byte", plist(QByteArray("<string>a\0b</string>", 20))},
        {"UTF-16 file", QByteArray("\xFF\xFE<\0p\0l\0i\0s\0t\0/\0>\0", 18)},
        {"unsupported encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><plist><true/></plist>"},
        {"unknown entity", plist("<string>&nbsp;</string>")},
        {"unterminated entity", plist("<string>&amp</string>")},
        {"character reference to NUL", plist("<string>&#0;</string>")},
        {"character reference to a surrogate", plist("<string>&#xD800;</string>")},
        {"character reference beyond Unicode", plist("<string>&#x110000;</string>")},
        {"huge character reference", plist("<string>&#99999999999;</string>")},
        {"empty character reference", plist("<string>&#;</string>")},
        {"unterminated comment", plist("<!-- <true/>")},
        {"unterminated CDATA", plist("<string><![CDATA[abc</string>")},
        {"unterminated DOCTYPE", "<!DOCTYPE plist [ <!ENTITY a 'b'> <plist/>"},
        {"unterminated processing instruction", "<?xml version=\"1.0\""},
    };
    for (const Case& c : cases) {
        Result<PlistValue> result = Plist::parse(c.bytes);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_FALSE(result.error().isEmpty()) << c.name;
    }
}

TEST(PropertyListReaderTest, RejectsBrokenBinary)
{
    const QByteArray yes = obj({0x09});
    // Shared objects whose nesting adds up past the limit, though each was
    // within it where first read.
    Binary sharedDepth{.objects = {}, .refSize = 2};
    sharedDepth.objects.push_back(obj({0xA2}) + bigEndian(1, 2) + bigEndian(300, 2));
    for (int i = 1; i < 600; ++i)
        sharedDepth.objects.push_back(obj({0xA1}) +
                                      bigEndian(static_cast<std::uint64_t>(i == 599 ? 1 : i + 1), 2));
    QByteArray wrongVersion = Binary{.objects = {yes}}.bytes();
    wrongVersion[7] = '1';
    const QByteArray valid = Plist::toBinary(PlistValue(PlistArray{PlistValue(QStringLiteral("x"))}));

    const Case cases[] = {
        {"magic only", "bplist00"},
        {"truncated", valid.left(valid.size() - 5)},
        {"wrong version", wrongVersion},
        {"reference cycle", Binary{.objects = {obj({0xA1, 0x00})}}.bytes()},
        {"reference out of range", Binary{.objects = {obj({0xA1, 0x05})}}.bytes()},
        {"offset table beyond the file", Binary{.objects = {yes}, .offsetTable = 1 << 20}.bytes()},
        {"offset table overlapping the trailer", Binary{.objects = {yes}, .objectCount = 1000}.bytes()},
        {"object beyond the objects", Binary{.objects = {yes}, .firstOffset = 200}.bytes()},
        {"object inside the header", Binary{.objects = {yes}, .firstOffset = 2}.bytes()},
        {"no objects", Binary{.objects = {yes}, .objectCount = 0}.bytes()},
        {"top object out of range", Binary{.objects = {yes}, .top = 1}.bytes()},
        {"offset size too large", Binary{.objects = {yes}, .offsetSize = 0x7F}.bytes()},
        {"reference size zero", Binary{.objects = {obj({0xA1, 0x00}), yes}, .refSize = 0}.bytes()},
        {"array count past the file",
         Binary{.objects = {obj({0xAF, 0x13}) + bigEndian(std::uint64_t(1) << 62, 8)}}.bytes()},
        {"dictionary count past the file",
         Binary{.objects = {obj({0xDF, 0x13}) + bigEndian(~0ULL, 8)}}.bytes()},
        {"data length past the file",
         Binary{.objects = {obj({0x4F, 0x13}) + bigEndian(~0ULL >> 1, 8)}}.bytes()},
        {"dictionary key not a string",
         Binary{.objects = {obj({0xD1, 0x01, 0x02}), obj({0x10, 0x01}), yes}}.bytes()},
        {"integer beyond 64 bits",
         Binary{.objects = {obj({0x14}) + bigEndian(1, 8) + bigEndian(0, 8)}}.bytes()},
        {"truncated integer", Binary{.objects = {obj({0x13, 0x01})}}.bytes()},
        {"NaN date", Binary{.objects = {obj({0x33, 0x7F, 0xF8, 0, 0, 0, 0, 0, 0})}}.bytes()},
        {"non-ASCII byte in an ASCII string", Binary{.objects = {obj({0x52, 'a', 0xE9})}}.bytes()},
        {"unpaired surrogate", Binary{.objects = {obj({0x61, 0xD8, 0x00})}}.bytes()},
        {"UID", Binary{.objects = {obj({0x80, 0x01})}}.bytes()},
        {"set", Binary{.objects = {obj({0xC1, 0x01}), yes}}.bytes()},
        {"fill byte", Binary{.objects = {obj({0x0F})}}.bytes()},
        {"unknown marker", Binary{.objects = {obj({0x70})}}.bytes()},
        {"malformed length", Binary{.objects = {obj({0x5F, 0x23, 0, 0, 0, 0, 0, 0, 0, 3}) + "abc"}}.bytes()},
        {"deep nesting", chainOfArrays(100000).bytes()},
        {"one level too deep", chainOfArrays(512).bytes()},
        {"nesting deepened through sharing", sharedDepth.bytes()},
        {"exponential sharing", doublingArrays(40).bytes()},
    };
    for (const Case& c : cases) {
        Result<PlistValue> result = Plist::parse(c.bytes);
        EXPECT_FALSE(result.ok()) << c.name;
        EXPECT_FALSE(result.error().isEmpty()) << c.name;
    }
}

TEST(PropertyListReaderTest, NestingUpToTheLimitReads)
{
    Result<PlistValue> xml = Plist::parse(nestedArrays(512));
    ASSERT_TRUE(xml.ok()) << xml.error().toStdString();
    // The innermost value of a 511-array chain sits on level 512.
    Result<PlistValue> binary = Plist::parse(chainOfArrays(511).bytes());
    ASSERT_TRUE(binary.ok()) << binary.error().toStdString();
}

TEST(PropertyListReaderTest, SharedBinaryObjectsReadWithinTheBudget)
{
    // 2^16 values from 17 objects: shared, as Apple's and Python's writers
    // may share them, and within what a consumer can walk.
    Result<PlistValue> read = Plist::parse(doublingArrays(16).bytes());
    ASSERT_TRUE(read.ok()) << read.error().toStdString();
    PlistValue value = *read;
    for (int level = 0; level < 16; ++level) {
        ASSERT_EQ(value.toArray().size(), 2u);
        value = value.toArray()[1];
    }
    EXPECT_EQ(value.toInteger(), 1);
}

TEST(PropertyListReaderTest, ErrorsNameTheLine)
{
    Result<PlistValue> result = Plist::parse("<plist>\n<array>\n<integer>x</integer>\n</array>\n</plist>");
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().startsWith(QStringLiteral("line 3:"))) << result.error().toStdString();
}

TEST(PropertyListReaderTest, ReadsWellFormedOddities)
{
    struct Accepted
    {
        const char* name;
        QByteArray bytes;
        PlistValue expected;
    };
    PlistDictionary repeatedKey;
    repeatedKey.insert(QStringLiteral("a"), PlistValue(2));
    repeatedKey.insert(QStringLiteral("b"), PlistValue(3));
    const Accepted cases[] = {
        {"no declaration", "<plist><string>x</string></plist>", PlistValue(QStringLiteral("x"))},
        {"byte-order mark", "\xEF\xBB\xBF<plist><true/></plist>", PlistValue(true)},
        {"DOCTYPE with internal subset",
         "<?xml version='1.0' encoding='utf-8'?><!DOCTYPE plist [ <!ENTITY x \"]>\"> "
         "]><plist><false/></plist>",
         PlistValue(false)},
        {"comments and processing instructions everywhere",
         "<!-- a --><plist><!-- b --><array><?pi x?><integer>1</integer><!-- c --></array></plist><!-- d -->",
         PlistValue(PlistArray{PlistValue(1)})},
        {"empty plist", "<plist version=\"1.0\"/>", PlistValue()},
        {"empty plist element", plist(""), PlistValue()},
        {"entities and references", plist("<string>&lt;&amp;&gt;&quot;&apos;&#65;&#x1F600;</string>"),
         PlistValue(QString::fromUtf8("<&>\"'A\U0001F600"))},
        {"CDATA and a comment inside text", plist("<string>a<![CDATA[<b>&amp;]]><!-- x -->c</string>"),
         PlistValue(QStringLiteral("a<b>&amp;c"))},
        {"raw line ends normalised", plist("<string>a\r\nb\rc</string>"),
         PlistValue(QStringLiteral("a\nb\nc"))},
        {"white space kept in strings", plist("<string> a </string>"), PlistValue(QStringLiteral(" a "))},
        {"self-closed string", plist("<string/>"), PlistValue(QString())},
        {"integer with white space and sign", plist("<integer>\n +42 \n</integer>"), PlistValue(42)},
        {"hexadecimal integer", plist("<integer>0x1F</integer>"), PlistValue(31)},
        {"INT64_MIN", plist("<integer>-9223372036854775808</integer>"),
         PlistValue(std::numeric_limits<std::int64_t>::min())},
        {"unsigned above INT64_MAX becomes a real", plist("<integer>18446744073709551615</integer>"),
         PlistValue(18446744073709551615.0)},
        {"real written as an integer", plist("<real>3600</real>"), PlistValue(3600.0)},
        {"real with exponent and plus", plist("<real>+1.5E3</real>"), PlistValue(1500.0)},
        {"Apple's infinity", plist("<real>-infinity</real>"),
         PlistValue(-std::numeric_limits<double>::infinity())},
        {"date without seconds", plist("<date>2026-12-18T15:09Z</date>"),
         PlistValue(QDateTime(QDate(2026, 12, 18), QTime(15, 9), Qt::UTC))},
        {"date only", plist("<date>2026-12-18Z</date>"),
         PlistValue(QDateTime(QDate(2026, 12, 18), QTime(0, 0), Qt::UTC))},
        {"leap day", plist("<date>2024-02-29T00:00:00Z</date>"),
         PlistValue(QDateTime(QDate(2024, 2, 29), QTime(0, 0), Qt::UTC))},
        {"base64 broken over lines, unpadded", plist("<data>\n\tAA\n\tEC\n</data>"),
         PlistValue(QByteArray("\x00\x01\x02", 3))},
        {"self-closed data", plist("<data/>"), PlistValue(QByteArray())},
        {"boolean written open", plist("<true> </true>"), PlistValue(true)},
        {"attributes with quotes", plist("<dict a='>' b=\"/\"></dict>"), PlistValue(PlistDictionary())},
        {"repeated key keeps the later value",
         plist("<dict><key>a</key><integer>1</integer><key>b</key>"
               "<integer>3</integer><key>a</key><integer>2</integer></dict>"),
         PlistValue(repeatedKey)},
    };
    for (const Accepted& c : cases) {
        Result<PlistValue> result = Plist::parse(c.bytes);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().toStdString();
        EXPECT_EQ(*result, c.expected) << c.name;
    }
}

// Cutting or corrupting a valid file anywhere must give a value or an error;
// under AddressSanitizer this also proves that no read strays outside.
TEST(PropertyListReaderTest, SurvivesEveryTruncationAndCorruption)
{
    PlistDictionary record;
    record.insert(QStringLiteral("Name"), QString::fromUtf8("Caf\u00e9 \U0001F600 & <x>"));
    record.insert(QStringLiteral("ActiveTime"), 3600.5);
    record.insert(QStringLiteral("UUID"), QByteArray(16, '\x5A'));
    record.insert(QStringLiteral("Branched"), false);
    record.insert(QStringLiteral("Count"), std::int64_t(-1) << 40);
    record.insert(QStringLiteral("When"), QDateTime(QDate(2026, 12, 18), QTime(15, 9, 20), Qt::UTC));
    const PlistValue value(PlistArray{PlistValue(record), PlistValue(PlistArray{PlistValue(record)})});
    const QByteArray xml = Plist::toXml(value);
    const QByteArray binary = Plist::toBinary(value);

    const qsizetype xmlEnd = xml.lastIndexOf("</plist>");
    for (qsizetype size = 0; size < xml.size(); ++size) {
        const bool ok = Plist::parse(xml.left(size)).ok();
        if (size <= xmlEnd) {
            EXPECT_FALSE(ok) << "XML cut at " << size;
        }
    }
    for (qsizetype size = 0; size < binary.size(); ++size)
        Plist::parse(binary.left(size));

    std::mt19937 random(20261218);
    for (const QByteArray& original : {xml, binary}) {
        for (qsizetype at = 0; at < original.size(); ++at) {
            for (const char replacement : {'\0', '\xFF', '<', '/', '&', '\x80', '\x0F', '\x7F'}) {
                QByteArray corrupted = original;
                corrupted[at] = replacement;
                Plist::parse(corrupted);
            }
            QByteArray corrupted = original;
            corrupted[at] = static_cast<char>(random());
            Plist::parse(corrupted);
        }
    }
}
