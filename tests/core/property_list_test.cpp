// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/PropertyList.h"
#include "plist/XmlCharacters.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

using namespace corvale;

namespace {

QString str(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QByteArray uuid(char first)
{
    QByteArray bytes(16, '\0');
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<char>(first + i);
    return bytes;
}

PlistValue nodeRecord()
{
    PlistDictionary node;
    node.insert(str("Name"), str("Report & <notes>"));
    node.insert(str("ActiveTime"), 3600.0);
    node.insert(str("UUID"), uuid(0));
    node.insert(str("Branched"), true);
    node.insert(str("Renamed Name"), str("Mine"));
    return node;
}

// Every format, so that each round-trip check covers both.
Result<PlistValue> viaXml(const PlistValue& value)
{
    return Plist::parse(Plist::toXml(value));
}

Result<PlistValue> viaBinary(const PlistValue& value)
{
    return Plist::parse(Plist::toBinary(value));
}

using RoundTrip = Result<PlistValue> (*)(const PlistValue&);
const RoundTrip kRoundTrips[] = {viaXml, viaBinary};

PlistValue roundTrip(RoundTrip through, const PlistValue& value)
{
    Result<PlistValue> read = through(value);
    EXPECT_TRUE(read.ok()) << read.error().toStdString();
    return read.ok() ? *read : PlistValue();
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

TEST(PlistValueTest, TypedReadsOfAnotherTypeGiveEmptyValues)
{
    const PlistValue text(str("12"));
    EXPECT_EQ(text.toInteger(), 0);
    EXPECT_EQ(text.toReal(), 0.0);
    EXPECT_FALSE(text.toBool());
    EXPECT_FALSE(text.toDate().isValid());
    EXPECT_TRUE(text.toArray().empty());
    EXPECT_TRUE(text.toDictionary().isEmpty());
    EXPECT_TRUE(PlistValue(true).toString().isEmpty());
    EXPECT_EQ(PlistValue(true).toInteger(), 0);
    EXPECT_TRUE(PlistValue().isNone());
}

TEST(PlistValueTest, NumbersConvertAndOutOfRangeRealsSaturate)
{
    EXPECT_EQ(PlistValue(7).toReal(), 7.0);
    EXPECT_EQ(PlistValue(-2.9).toInteger(), -2);
    EXPECT_EQ(PlistValue(1e300).toInteger(), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(PlistValue(-1e300).toInteger(), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(PlistValue(std::nan("")).toInteger(), 0);
    EXPECT_TRUE(PlistValue(7).isNumber());
    EXPECT_TRUE(PlistValue(7.5).isNumber());
}

TEST(PlistValueTest, CopiesAreIndependentAfterAWrite)
{
    PlistValue original(PlistArray{PlistValue(1), PlistValue(PlistDictionary())});
    PlistValue copy = original;
    copy.array().push_back(PlistValue(2));
    copy.array()[1].dictionary().insert(str("k"), PlistValue(true));
    EXPECT_EQ(original.toArray().size(), 2u);
    EXPECT_TRUE(original.toArray()[1].toDictionary().isEmpty());
    EXPECT_EQ(copy.toArray().size(), 3u);
    EXPECT_NE(original, copy);
}

TEST(PlistValueTest, MutableAccessTurnsOtherTypesIntoEmptyContainers)
{
    PlistValue value(5);
    value.array().push_back(PlistValue(1));
    EXPECT_TRUE(value.isArray());
    EXPECT_EQ(value.toArray().size(), 1u);
    value.dictionary().insert(str("a"), PlistValue(1));
    EXPECT_TRUE(value.isDictionary());
}

TEST(PlistValueTest, EqualityComparesContentNotSharing)
{
    const PlistValue a = nodeRecord();
    const PlistValue b = nodeRecord();
    EXPECT_EQ(a, b);
    EXPECT_NE(PlistValue(1), PlistValue(1.0)); // an integer is not a real
    PlistDictionary reordered;
    for (auto it = a.toDictionary().entries().rbegin(); it != a.toDictionary().entries().rend(); ++it)
        reordered.insert(it->first, it->second);
    EXPECT_NE(a, PlistValue(reordered)); // key order is part of the value
}

TEST(PlistDictionaryTest, InsertReplacesInPlaceAndRemoveKeepsOrder)
{
    PlistDictionary d;
    d.insert(str("a"), PlistValue(1));
    d.insert(str("b"), PlistValue(2));
    d.insert(str("c"), PlistValue(3));
    d.insert(str("a"), PlistValue(10));
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d.entries()[0].first, str("a"));
    EXPECT_EQ(d.find(str("a"))->toInteger(), 10);
    EXPECT_TRUE(d.remove(str("b")));
    EXPECT_FALSE(d.remove(str("b")));
    EXPECT_FALSE(d.contains(str("b")));
    EXPECT_EQ(d.entries()[1].first, str("c"));
    EXPECT_EQ(d.find(str("zz")), nullptr);
}

TEST(PlistDictionaryTest, FromEntriesKeepsFirstPlaceAndLastValueOfARepeatedKey)
{
    for (const int size : {3, 40}) { // both sides of the switch to hashing
        std::vector<PlistDictionary::Entry> entries;
        entries.reserve(size + 1);
        for (int i = 0; i < size; ++i)
            entries.emplace_back(QString::number(i), PlistValue(i));
        entries.emplace_back(str("0"), PlistValue(-1));
        const PlistDictionary d = PlistDictionary::fromEntries(entries);
        ASSERT_EQ(d.size(), static_cast<std::size_t>(size)) << size;
        EXPECT_EQ(d.entries().front().first, str("0"));
        EXPECT_EQ(d.entries().front().second.toInteger(), -1);
        EXPECT_EQ(d.entries().back().first, QString::number(size - 1));
    }
}

TEST(PlistXmlWriterTest, WritesApplesFormatExactly)
{
    PlistDictionary root;
    root.insert(str("Version"), str("1.5"));
    root.insert(str("Apps"),
                PlistArray{nodeRecord(), PlistValue(PlistArray()), PlistValue(PlistDictionary())});
    root.insert(str("Count"), -7);
    root.insert(str("Absent"), PlistValue()); // left out
    root.insert(str("LastResetDate"), utc(2026, 12, 18, 15, 9, 20));
    const QByteArray expected = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                                "<plist version=\"1.0\">\n"
                                "<dict>\n"
                                "\t<key>Version</key>\n"
                                "\t<string>1.5</string>\n"
                                "\t<key>Apps</key>\n"
                                "\t<array>\n"
                                "\t\t<dict>\n"
                                "\t\t\t<key>Name</key>\n"
                                "\t\t\t<string>Report &amp; &lt;notes&gt;</string>\n"
                                "\t\t\t<key>ActiveTime</key>\n"
                                "\t\t\t<real>3600</real>\n"
                                "\t\t\t<key>UUID</key>\n"
                                "\t\t\t<data>\n"
                                "\t\t\tAAECAwQFBgcICQoLDA0ODw==\n"
                                "\t\t\t</data>\n"
                                "\t\t\t<key>Branched</key>\n"
                                "\t\t\t<true/>\n"
                                "\t\t\t<key>Renamed Name</key>\n"
                                "\t\t\t<string>Mine</string>\n"
                                "\t\t</dict>\n"
                                "\t\t<array/>\n"
                                "\t\t<dict/>\n"
                                "\t</array>\n"
                                "\t<key>Count</key>\n"
                                "\t<integer>-7</integer>\n"
                                "\t<key>LastResetDate</key>\n"
                                "\t<date>2026-12-18T15:09:20Z</date>\n"
                                "</dict>\n"
                                "</plist>\n";
    EXPECT_EQ(Plist::toXml(root).toStdString(), expected.toStdString());
}

TEST(PlistXmlWriterTest, BreaksLongDataIntoLinesOf76)
{
    const QByteArray xml = Plist::toXml(PlistValue(QByteArray(100, '\x7f')));
    const QList<QByteArray> lines = xml.split('\n');
    const qsizetype open = lines.indexOf("<data>");
    ASSERT_GE(open, 0);
    EXPECT_EQ(lines[open + 1].size(), 76);
    EXPECT_EQ(lines[open + 2].size(), 136 - 76);
    EXPECT_TRUE(lines[open + 2].endsWith("fw=="));
    EXPECT_EQ(lines[open + 3], "</data>");
}

TEST(PlistXmlWriterTest, WritesCarriageReturnsAsReferencesAndWhatXmlCannotHoldAsReplacement)
{
    QString text = str("a\rb");
    text.append(QChar(0xD800)); // unpaired surrogate
    text.append(QChar(0));
    const QByteArray xml = Plist::toXml(PlistValue(text));
    EXPECT_TRUE(xml.contains("<string>a&#13;b\xEF\xBF\xBD\xEF\xBF\xBD</string>")) << xml.toStdString();
    // Still a file every reader accepts, ours included.
    EXPECT_TRUE(Plist::parse(xml).ok());
}

TEST(PropertyListTest, RealsRoundTripBitForBit)
{
    const double reals[] = {0.1,
                            1.0 / 3.0,
                            -0.0,
                            3600.0,
                            1e21,
                            123456789.123456789,
                            std::numeric_limits<double>::denorm_min(),
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::lowest(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const RoundTrip through : kRoundTrips) {
        for (const double real : reals) {
            const PlistValue read = roundTrip(through, PlistValue(real));
            ASSERT_TRUE(read.isReal()) << real;
            EXPECT_TRUE(sameBits(read.toReal(), real)) << real << " read as " << read.toReal();
        }
        EXPECT_TRUE(std::isnan(roundTrip(through, PlistValue(std::nan(""))).toReal()));
    }
}

TEST(PropertyListTest, IntegersRoundTripAcrossTheirRange)
{
    const std::int64_t integers[] = {0,
                                     1,
                                     -1,
                                     255,
                                     256,
                                     65535,
                                     65536,
                                     4294967295LL,
                                     4294967296LL,
                                     std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min()};
    for (const RoundTrip through : kRoundTrips) {
        for (const std::int64_t integer : integers) {
            const PlistValue read = roundTrip(through, PlistValue(integer));
            EXPECT_TRUE(read.isInteger()) << integer;
            EXPECT_EQ(read.toInteger(), integer);
        }
    }
}

TEST(PropertyListTest, TextRoundTripsWhateverItHolds)
{
    QString controls;
    for (char16_t c = 1; c < 32; ++c)
        controls.append(QChar(c));
    const QString texts[] = {QString(),
                             str(" leading and trailing spaces \t"),
                             str("caf\u00e9 \u6642\u9593 e\u0301 \u200f\u05e9\u05dc\u05d5\u05dd"),
                             str("\U0001F600\U0001F469\u200D\U0001F4BB astral"),
                             str("<![CDATA[ ]]> &amp; &#13; \"quoted\" 'single'"),
                             str("line\r\nbreaks\rand\nmore"),
                             controls};
    for (const RoundTrip through : kRoundTrips) {
        for (const QString& text : texts) {
            // XML holds no C0 controls but tab, line feed and carriage return:
            // the others come back as U+FFFD; binary holds everything.
            const QString expected = through == viaXml ? XmlCharacters::cleaned(text) : text;
            EXPECT_EQ(roundTrip(through, PlistValue(text)).toString(), expected) << text.toStdString();
            PlistDictionary asKey;
            asKey.insert(text, PlistValue(1));
            EXPECT_EQ(roundTrip(through, PlistValue(asKey)).toDictionary().entries().front().first, expected);
        }
    }
}

// What strict XML readers refuse never reaches the file: each such character
// is written as U+FFFD, a supplementary character stays whole.
TEST(PropertyListTest, XmlHoldsOnlyXmlCharacters)
{
    const struct
    {
        QString text;
        QString written;
    } cases[] = {
        {str("a\uFFFFb\uFFFEc"), str("a\uFFFDb\uFFFDc")},
        {str("bell\x07"
             "esc\x1b"
             " nul") +
             QChar(0) + str("."),
         str("bell\uFFFDesc\uFFFD nul\uFFFD.")},
        {str("tab\tlf\ncr\r"), str("tab\tlf\ncr\r")},
        {QString(QChar(0xD800)) + str("lone") + QChar(0xDC00), str("\uFFFDlone\uFFFD")},
        {str("\U0001F600 \U0010FFFF"), str("\U0001F600 \U0010FFFF")},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(XmlCharacters::cleaned(text), written);
        const QByteArray xml =
            Plist::toXml(PlistValue(PlistDictionary::fromEntries({{text, PlistValue(text)}})));
        EXPECT_FALSE(xml.contains("\xEF\xBF\xBF") || xml.contains("\xEF\xBF\xBE") || xml.contains('\x07') ||
                     xml.contains('\x1b') || xml.contains('\0'))
            << xml.toStdString();
        const PlistValue read = Plist::parse(xml).value();
        EXPECT_EQ(read.toDictionary().entries().front().first, written);
        EXPECT_EQ(read.toDictionary().entries().front().second.toString(), written);
    }
}

TEST(PropertyListTest, DataRoundTripsAtEveryPaddingLength)
{
    for (const RoundTrip through : kRoundTrips) {
        for (int size = 0; size <= 7; ++size) {
            QByteArray data(size, '\0');
            for (int i = 0; i < size; ++i)
                data[i] = static_cast<char>(0xF0 + i * 37);
            const PlistValue read = roundTrip(through, PlistValue(data));
            EXPECT_TRUE(read.isData());
            EXPECT_EQ(read.toData(), data) << size;
        }
        QByteArray all(256, '\0');
        for (int i = 0; i < 256; ++i)
            all[i] = static_cast<char>(i);
        EXPECT_EQ(roundTrip(through, PlistValue(all)).toData(), all);
    }
}

TEST(PropertyListTest, DatesRoundTripToTheSecond)
{
    const QDateTime dates[] = {utc(2026, 12, 18, 15, 9, 20), utc(1969, 7, 20, 20, 17, 40), utc(2001, 1, 1),
                               utc(1900, 2, 28, 23, 59, 59), utc(2400, 2, 29, 12),         utc(1, 1, 1),
                               utc(9999, 12, 31, 23, 59, 59)};
    for (const RoundTrip through : kRoundTrips) {
        for (const QDateTime& date : dates) {
            const PlistValue read = roundTrip(through, PlistValue(date));
            ASSERT_TRUE(read.isDate());
            EXPECT_EQ(read.toDate(), date) << date.toString(Qt::ISODate).toStdString();
            EXPECT_EQ(read.toDate().timeSpec(), Qt::UTC);
        }
        // A local time is the same moment in UTC.
        const QDateTime local = utc(2026, 6, 1, 12).toLocalTime();
        EXPECT_EQ(roundTrip(through, PlistValue(local)).toDate(), local);
    }
    // Below the second, XML drops the fraction; binary keeps milliseconds.
    const QDateTime fraction = utc(2026, 12, 18, 15, 9, 20).addMSecs(750);
    EXPECT_EQ(roundTrip(viaXml, PlistValue(fraction)).toDate(), utc(2026, 12, 18, 15, 9, 20));
    EXPECT_EQ(roundTrip(viaBinary, PlistValue(fraction)).toDate(), fraction);
}

TEST(PropertyListTest, TreesRoundTripWithKeyOrderAndNoneLeftOut)
{
    PlistDictionary root;
    root.insert(str("Zeta"), PlistArray{nodeRecord(), PlistValue(), nodeRecord()});
    root.insert(str("Alpha"), PlistValue(PlistDictionary()));
    root.insert(str("Absent"), PlistValue());
    root.insert(str("Mid"), PlistValue(PlistArray()));
    PlistDictionary expected;
    expected.insert(str("Zeta"), PlistArray{nodeRecord(), nodeRecord()});
    expected.insert(str("Alpha"), PlistValue(PlistDictionary()));
    expected.insert(str("Mid"), PlistValue(PlistArray()));
    for (const RoundTrip through : kRoundTrips)
        EXPECT_EQ(roundTrip(through, PlistValue(root)), PlistValue(expected));
}

TEST(PropertyListTest, NoValueRoundTripsAsNoValue)
{
    for (const RoundTrip through : kRoundTrips)
        EXPECT_TRUE(roundTrip(through, PlistValue()).isNone());
}

TEST(PropertyListTest, LiteralTextRoundTrips)
{
    // Literal-backed strings have no heap copy of their own; the writers
    // must read them where they lie (a dangling view here once showed only
    // under AddressSanitizer).
    PlistDictionary record;
    record.insert(QStringLiteral("Name"), QStringLiteral("Editor \u2014 literal"));
    record.insert(QStringLiteral("Other"), QStringLiteral("Name"));
    const PlistValue value(PlistArray{PlistValue(record), PlistValue(record)});
    for (const RoundTrip through : kRoundTrips)
        EXPECT_EQ(roundTrip(through, value), value);
}

TEST(PropertyListTest, BinaryWriterStoresEqualScalarsOnce)
{
    PlistArray many;
    for (int i = 0; i < 1000; ++i)
        many.push_back(nodeRecord());
    // 1,000 records with the same keys and values: each record is only its
    // dictionary of references (about 25 bytes), not its 100 bytes of content.
    EXPECT_LT(Plist::toBinary(PlistValue(many)).size(), 1000 * 40);
}

TEST(PropertyListTest, ReadsWhatItWritesThroughFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Plist::Format format : {Plist::Format::Xml, Plist::Format::Binary}) {
        const QString path = dir.filePath(str("records.plist"));
        ASSERT_TRUE(Plist::writeFile(path, nodeRecord(), format).ok());
        Result<PlistValue> read = Plist::readFile(path);
        ASSERT_TRUE(read.ok()) << read.error().toStdString();
        EXPECT_EQ(*read, nodeRecord());
    }
    Result<PlistValue> missing = Plist::readFile(dir.filePath(str("missing.plist")));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().contains(str("missing.plist")));
    EXPECT_FALSE(Plist::writeFile(dir.filePath(str("no/such/folder/x.plist")), nodeRecord()).ok());
}
