// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Our files against independent readers and writers: fixtures written by
// Python's plistlib (scripts/make-plist-fixtures.py), plistlib reading what
// we write, and libplist reading it too.

#include "plist/PropertyList.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <plist/plist.h>

using namespace corvale;

namespace {

const QString kFixtures = QStringLiteral(CORVALE_TEST_DATA "/plist/");

QString str(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

QDateTime utc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

QByteArray byteRange(int from, int to)
{
    QByteArray bytes;
    for (int i = from; i < to; ++i)
        bytes += static_cast<char>(i);
    return bytes;
}

PlistValue node(const QString& name, double seconds, const QByteArray& uuid, bool branched,
                const QString& renamed = QString())
{
    PlistDictionary record;
    record.insert(str("Name"), name);
    record.insert(str("ActiveTime"), seconds);
    record.insert(str("UUID"), uuid);
    record.insert(str("Branched"), branched);
    if (!renamed.isNull())
        record.insert(str("Renamed Name"), renamed);
    return record;
}

PlistValue application(PlistValue app, PlistArray windows)
{
    PlistDictionary entry;
    entry.insert(str("App"), std::move(app));
    entry.insert(str("Windows"), std::move(windows));
    return entry;
}

// The same content as database() in scripts/make-plist-fixtures.py.
PlistValue fixtureDatabase()
{
    const QString report = str("Report \u2014 draft.txt");
    PlistDictionary root;
    root.insert(str("Version"), str("1.5"));
    root.insert(str("Apps"),
                PlistArray{application(node(str("Editor"), 3600.0, byteRange(0, 16), false, str("My editor")),
                                       {node(report, 1234.5, byteRange(16, 32), false),
                                        node(report, 0.1, byteRange(32, 48), true)}),
                           application(node(str("Idle"), 59.25, QByteArray(16, '\xff'), false), {})});
    root.insert(str("LastResetDate"), utc(2026, 12, 18, 15, 9, 20));
    return root;
}

PlistValue read(const QString& name)
{
    Result<PlistValue> value = Plist::readFile(kFixtures + name);
    EXPECT_TRUE(value.ok()) << name.toStdString() << ": " << value.error().toStdString();
    return value.ok() ? *value : PlistValue();
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

} // namespace

TEST(PropertyListInteropTest, ReadsPlistlibDatabasesWithTheirKeyOrder)
{
    for (const char* name : {"database.xml", "database.bin"})
        EXPECT_EQ(read(str(name)), fixtureDatabase()) << name;
}

TEST(PropertyListInteropTest, ReadsPlistlibScalars)
{
    for (const char* name : {"scalars.xml", "scalars.bin"}) {
        SCOPED_TRACE(name);
        const PlistValue value = read(str(name));
        const PlistDictionary& d = value.toDictionary();
        ASSERT_EQ(d.size(), 13u);
        EXPECT_EQ(d.entries()[0].first, str("int max")); // file order, not sorted
        EXPECT_EQ(*d.find(str("int max")), PlistValue(std::numeric_limits<std::int64_t>::max()));
        EXPECT_EQ(*d.find(str("int min")), PlistValue(std::numeric_limits<std::int64_t>::min()));
        EXPECT_EQ(*d.find(str("negative")), PlistValue(-42));
        EXPECT_EQ(*d.find(str("unsigned above int64")), PlistValue(18446744073709551615.0));
        const double reals[] = {0.1, 1.0 / 3.0, -0.0, 5e-324, 1.7976931348623157e308, 3600.0, 1e21};
        const PlistArray& readReals = d.find(str("reals"))->toArray();
        ASSERT_EQ(readReals.size(), std::size(reals));
        for (std::size_t i = 0; i < std::size(reals); ++i) {
            EXPECT_TRUE(readReals[i].isReal());
            EXPECT_TRUE(sameBits(readReals[i].toReal(), reals[i])) << i;
        }
        EXPECT_EQ(d.find(str("text"))->toString(),
                  str("caf\u00e9 \u6642\u9593 \U0001F600 a&b <c> \"q\" 'a'"));
        EXPECT_EQ(*d.find(str("dates")),
                  PlistValue(PlistArray{PlistValue(utc(1, 1, 1)), PlistValue(utc(1969, 7, 20, 20, 17, 40)),
                                        PlistValue(utc(9999, 12, 31, 23, 59, 59))}));
        EXPECT_EQ(*d.find(str("data")),
                  PlistValue(PlistArray{PlistValue(QByteArray()), PlistValue(QByteArray(1, '\0')),
                                        PlistValue(byteRange(0, 2)), PlistValue(byteRange(0, 3)),
                                        PlistValue(byteRange(0, 256))}));
        EXPECT_EQ(*d.find(str("empty array")), PlistValue(PlistArray()));
        EXPECT_EQ(*d.find(str("empty dict")), PlistValue(PlistDictionary()));
        EXPECT_EQ(*d.find(str("true")), PlistValue(true));
        EXPECT_EQ(*d.find(str("false")), PlistValue(false));
        const PlistValue shared(PlistArray{PlistValue(1), PlistValue(2), PlistValue(3)});
        EXPECT_EQ(*d.find(str("shared")), PlistValue(PlistArray{shared, shared}));
    }
}

TEST(PropertyListInteropTest, ReadsControlCharactersFromPlistlibBinary)
{
    QString expected;
    for (char16_t c = 1; c < 32; ++c)
        expected.append(QChar(c));
    expected.append(QChar(0x7F));
    EXPECT_EQ(read(str("control-characters.bin")).toDictionary().find(str("text"))->toString(), expected);
}

namespace {

// What we write for plistlib and libplist to read. Control characters only
// go to the binary file: XML 1.0 (and so plistlib) cannot carry them.
PlistValue ourDatabase(bool withControlCharacters)
{
    PlistValue root = fixtureDatabase();
    PlistDictionary extra;
    extra.insert(str("text"), str("a\rb\r\nc & <d> \U0001F600 \u00e9") +
                                  (withControlCharacters ? str("\x01\x1f") : QString()));
    extra.insert(str("reals"),
                 PlistArray{PlistValue(0.1), PlistValue(-0.0), PlistValue(1e300),
                            PlistValue(std::numeric_limits<double>::denorm_min()), PlistValue(std::nan(""))});
    extra.insert(str("integers"), PlistArray{PlistValue(std::numeric_limits<std::int64_t>::min()),
                                             PlistValue(-1), PlistValue(255), PlistValue(65536),
                                             PlistValue(std::numeric_limits<std::int64_t>::max())});
    extra.insert(str("long data"), byteRange(0, 200));
    root.dictionary().insert(str("Extra"), PlistValue(extra));
    return root;
}

constexpr const char* kPlistlibCheck = R"PY(
import datetime, math, plistlib, sys

def node(name, seconds, uuid, branched, renamed=None):
    record = {"Name": name, "ActiveTime": seconds, "UUID": uuid, "Branched": branched}
    if renamed is not None:
        record["Renamed Name"] = renamed
    return record

report = "Report \u2014 draft.txt"
expected_apps = [
    {"App": node("Editor", 3600.0, bytes(range(16)), False, "My editor"),
     "Windows": [node(report, 1234.5, bytes(range(16, 32)), False), node(report, 0.1, bytes(range(32, 48)), True)]},
    {"App": node("Idle", 59.25, b"\xff" * 16, False), "Windows": []},
]

def check(path, controls):
    with open(path, "rb") as f:
        root = plistlib.load(f)
    assert list(root) == ["Version", "Apps", "LastResetDate", "Extra"], list(root)
    assert root["Version"] == "1.5"
    assert root["Apps"] == expected_apps, root["Apps"]
    for entry in root["Apps"]:
        assert list(entry) == ["App", "Windows"]
        for record in [entry["App"]] + entry["Windows"]:
            keys = ["Name", "ActiveTime", "UUID", "Branched", "Renamed Name"]
            assert list(record) == keys[:len(record)], list(record)
            assert isinstance(record["ActiveTime"], float)
    assert root["LastResetDate"] == datetime.datetime(2026, 12, 18, 15, 9, 20), root["LastResetDate"]
    extra = root["Extra"]
    text = "a\rb\r\nc & <d> \U0001F600 \u00e9" + ("\x01\x1f" if controls else "")
    assert extra["text"] == text, repr(extra["text"])
    reals = extra["reals"]
    assert reals[0] == 0.1 and reals[2] == 1e300 and reals[3] == 5e-324, reals
    assert reals[1] == 0.0 and math.copysign(1, reals[1]) < 0, reals
    assert math.isnan(reals[4])
    assert extra["integers"] == [-2**63, -1, 255, 65536, 2**63 - 1], extra["integers"]
    assert extra["long data"] == bytes(range(200))

check(sys.argv[1], False)
check(sys.argv[2], True)
print("ok")
)PY";

} // namespace

TEST(PropertyListInteropTest, PlistlibReadsWhatWeWrite)
{
    const QString python = QStandardPaths::findExecutable(str("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString xmlPath = dir.filePath(str("ours.xml"));
    const QString binaryPath = dir.filePath(str("ours.bin"));
    ASSERT_TRUE(Plist::writeFile(xmlPath, ourDatabase(false), Plist::Format::Xml).ok());
    ASSERT_TRUE(Plist::writeFile(binaryPath, ourDatabase(true), Plist::Format::Binary).ok());

    QProcess process;
    process.start(python, {str("-c"), QString::fromUtf8(kPlistlibCheck), xmlPath, binaryPath});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput().trimmed(), "ok");
}

namespace {

struct LibplistTree
{
    plist_t root = nullptr;
    ~LibplistTree() { plist_free(root); }
};

std::vector<std::string> libplistKeys(plist_t dictionary)
{
    std::vector<std::string> keys;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(dictionary, &it);
    for (;;) {
        char* key = nullptr;
        plist_t value = nullptr;
        plist_dict_next_item(dictionary, it, &key, &value);
        if (!value)
            break;
        keys.emplace_back(key);
        std::free(key);
    }
    std::free(it);
    return keys;
}

} // namespace

TEST(PropertyListInteropTest, LibplistReadsWhatWeWrite)
{
    const QByteArray xml = Plist::toXml(ourDatabase(false));
    const QByteArray binary = Plist::toBinary(ourDatabase(true));
    LibplistTree fromXml, fromBinary;
    plist_from_xml(xml.constData(), static_cast<uint32_t>(xml.size()), &fromXml.root);
    plist_from_bin(binary.constData(), static_cast<uint32_t>(binary.size()), &fromBinary.root);
    for (plist_t root : {fromXml.root, fromBinary.root}) {
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(libplistKeys(root),
                  (std::vector<std::string>{"Version", "Apps", "LastResetDate", "Extra"}));
        plist_t editor = plist_access_path(root, 3, "Apps", 0, "App");
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(libplistKeys(editor),
                  (std::vector<std::string>{"Name", "ActiveTime", "UUID", "Branched", "Renamed Name"}));
        double seconds = 0;
        plist_get_real_val(plist_dict_get_item(editor, "ActiveTime"), &seconds);
        EXPECT_EQ(seconds, 3600.0);
        uint64_t length = 0;
        plist_t window = plist_access_path(root, 5, "Apps", 0, "Windows", 0, "Name");
        ASSERT_NE(window, nullptr);
        const char* title = plist_get_string_ptr(window, &length);
        EXPECT_EQ(std::string(title, length), "Report \u2014 draft.txt");
        int32_t sec = 0, usec = 0;
        plist_get_date_val(plist_dict_get_item(root, "LastResetDate"), &sec, &usec);
        EXPECT_EQ(sec, 819299360); // 2026-12-18T15:09:20Z in seconds from 2001
    }
    double tenth = 0;
    plist_get_real_val(plist_access_path(fromBinary.root, 3, "Extra", "reals", 0), &tenth);
    EXPECT_EQ(tenth, 0.1);
}
