// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Reading the database straight into records must give the very store, the
// registry and the messages that reading it through the property-list tree
// gives, and hand anything unusual to the tree reading.

#include "files/DatabaseSnapshot.h"
#include "files/DatabaseXmlReader.h"
#include "files/LoadedApplications.h"
#include "plist/PlistXmlWriter.h"
#include "tests/core/DatabaseTestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

// Our writer's layout, with what other writers and hand edits put in: an
// integer time, entities, CDATA, CR LF, comments, a window without a name,
// an empty one, an empty UUID, a display name, two applications of one name.
const char* const kDatabase =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">\n<dict>\n"
    "\t<key>Version</key>\n\t<string>1.5</string>\n"
    "\t<key>Apps</key>\n\t<array>\n"
    "\t\t<dict>\n\t\t\t<key>App</key>\n\t\t\t<dict>\n"
    "\t\t\t\t<key>Name</key><string>Editor &amp; Co &#x263A;</string>\n"
    "\t\t\t\t<key>ActiveTime</key><real>90.5</real>\n"
    "\t\t\t\t<key>UUID</key><data>\n\t\t\t\tRUVFRUVFRUVFRUVFRUVFRQ==\n\t\t\t\t</data>\n"
    "\t\t\t\t<key>Branched</key><false/>\n"
    "\t\t\t\t<key>Renamed Name</key><string>My Editor</string>\n"
    "\t\t\t</dict>\n"
    "\t\t\t<key>Windows</key>\n\t\t\t<array>\n"
    "\t\t\t\t<!-- a comment -->\n"
    "\t\t\t\t<dict><key>Name</key><string><![CDATA[Report <draft>]]></string>"
    "<key>ActiveTime</key><integer>30</integer><key>UUID</key><data>UlJSUlJSUlJSUlJSUlJSUg==</data>"
    "<key>Branched</key><true/></dict>\n"
    "\t\t\t\t<dict><key>Name</key><string>Line one\r\nline two</string>"
    "<key>ActiveTime</key><real>-4</real><key>UUID</key><data></data></dict>\n"
    "\t\t\t\t<dict><key>ActiveTime</key><real>7</real></dict>\n"
    "\t\t\t\t<dict/>\n"
    "\t\t\t\t<dict><key>Name</key><string>No UUID</string><key>ActiveTime</key><real>3</real></dict>\n"
    "\t\t\t</array>\n"
    "\t\t</dict>\n"
    "\t\t<dict>\n\t\t\t<key>Windows</key><array/>\n\t\t\t<key>App</key>\n\t\t\t<dict>\n"
    "\t\t\t\t<key>Name</key><string>Editor &amp; Co &#x263A;</string>\n"
    "\t\t\t\t<key>ActiveTime</key><real>1e3</real>\n"
    "\t\t\t\t<key>UUID</key><data>T0RET0RET0Q=</data>\n"
    "\t\t\t</dict>\n\t\t</dict>\n"
    "\t\t<dict><key>App</key><dict/></dict>\n"
    "\t</array>\n"
    "\t<key>LastResetDate</key>\n\t<date>2024-01-15T08:30:00Z</date>\n"
    "</dict>\n</plist>\n";

// What a load left: its outcome and messages, the store as a save writes it,
// and the registry.
struct Loaded
{
    DatabaseReadOutcome outcome;
    bool storeReplaced;
    QString error;
    std::vector<QString> uiErrors;
    QByteArray saved;
    QHash<QString, QByteArray> registry;
    QStringList rootKeys;
    bool direct;
};

QByteArray savedText(const TimeTracker& tracker)
{
    QByteArray text;
    PlistXmlWriter writer([&text](const char* data, std::size_t size) {
        text.append(data, static_cast<qsizetype>(size));
        return true;
    });
    DatabaseSnapshot::take(tracker, std::nullopt).writeXml(writer);
    EXPECT_TRUE(writer.finish());
    return text;
}

// Every data value in the file: the UUIDs it stores.
void collectData(const PlistValue& value, QSet<QByteArray>& out)
{
    if (value.isData()) {
        out.insert(value.toData());
    } else if (value.isArray()) {
        for (const PlistValue& item : value.toArray())
            collectData(item, out);
    } else if (value.isDictionary()) {
        for (const auto& entry : value.toDictionary())
            collectData(entry.second, out);
    }
}

// Nodes without a stored UUID get a random one on each load: those are
// named by their first place in the saved text, the stored ones stay.
void nameFreshUuids(const QByteArray& file, QByteArray& saved, QHash<QString, QByteArray>& registry)
{
    QSet<QByteArray> stored;
    if (const Result<PlistValue> parsed = Plist::parse(file); parsed.ok())
        collectData(*parsed, stored);
    std::vector<std::pair<qsizetype, QByteArray>> fresh;
    for (const QByteArray& uuid : registry) {
        if (!stored.contains(uuid))
            fresh.emplace_back(saved.indexOf(uuid.toBase64()), uuid);
    }
    std::sort(fresh.begin(), fresh.end());
    for (std::size_t i = 0; i < fresh.size(); ++i) {
        const QByteArray name = "fresh-" + QByteArray::number(static_cast<int>(i));
        saved.replace(fresh[i].second.toBase64(), name);
        for (QByteArray& uuid : registry) {
            if (uuid == fresh[i].second)
                uuid = name;
        }
    }
}

// Pieces this small put the end of a piece inside every kind of markup.
constexpr qint64 kSmallPieces = 48;

Loaded load(const QByteArray& bytes, bool direct, qint64 pieceSize = StreamedXmlReader::kPieceSize)
{
    DatabaseDocument document;
    {
        QFile file(document.mainPath());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const QString path = document.mainPath();
    LoadedApplications received(*document.registry);
    const DatabaseReadResult read =
        direct ? DatabaseFile::readForLoad(path, received, pieceSize) : DatabaseFile::read(path);
    const DatabaseLoadResult result = document.controller->loadDatabase(path, read, &received);
    QStringList rootKeys;
    for (const auto& entry : read.root)
        rootKeys.append(entry.first);
    rootKeys.removeAll(DatabaseKeys::Apps);
    QByteArray saved = savedText(*document.tracker);
    QHash<QString, QByteArray> registry = document.registry->namesToUUIDs();
    nameFreshUuids(bytes, saved, registry);
    return {result.outcome, result.storeReplaced, result.error, document.ui.errors, saved, registry,
            rootKeys,       read.appsReceived};
}

// The error messages name the file, which lies in another folder each time.
QString withoutFolders(QString text)
{
    static const QRegularExpression folder(QStringLiteral("/[^ :]*/"));
    return text.replace(folder, QStringLiteral("/.../"));
}

void expectSameLoad(const QByteArray& bytes, const std::string& what, std::optional<bool> expectDirect)
{
    SCOPED_TRACE(what);
    const Loaded tree = load(bytes, false);
    // The whole file in one piece, and in many small ones.
    for (const qint64 pieceSize : {StreamedXmlReader::kPieceSize, kSmallPieces}) {
        SCOPED_TRACE(pieceSize);
        const Loaded direct = load(bytes, true, pieceSize);
        EXPECT_EQ(direct.outcome, tree.outcome);
        EXPECT_EQ(direct.storeReplaced, tree.storeReplaced);
        EXPECT_EQ(withoutFolders(direct.error), withoutFolders(tree.error));
        ASSERT_EQ(direct.uiErrors.size(), tree.uiErrors.size());
        for (std::size_t i = 0; i < tree.uiErrors.size(); ++i)
            EXPECT_EQ(withoutFolders(direct.uiErrors[i]), withoutFolders(tree.uiErrors[i]));
        EXPECT_EQ(direct.saved, tree.saved);
        EXPECT_EQ(direct.registry, tree.registry);
        EXPECT_EQ(direct.rootKeys, tree.rootKeys);
        if (expectDirect) {
            EXPECT_EQ(direct.direct, *expectDirect);
        }
    }
}

// The bytes as a source read a piece at a time.
StreamedXmlReader::Source sourceOf(const QByteArray& bytes)
{
    return [bytes, at = qsizetype(0)](char* into, qint64 most) mutable -> Result<qint64> {
        const qint64 n = std::min<qint64>(most, bytes.size() - at);
        std::memcpy(into, bytes.constData() + at, std::size_t(n));
        at += qsizetype(n);
        return n;
    };
}

bool readsStraight(const QByteArray& bytes, qint64 pieceSize = StreamedXmlReader::kPieceSize)
{
    return DatabaseXmlReader::read(
               sourceOf(bytes), [](DatabaseAppRecord&&) {}, pieceSize)
        .has_value();
}

QByteArray replaced(const char* from, const char* to)
{
    QByteArray bytes(kDatabase);
    EXPECT_TRUE(bytes.contains(from)) << from;
    return bytes.replace(from, to);
}

} // namespace

TEST(DatabaseDirectReadTest, EveryFixtureLoadsAsThroughTheTree)
{
    for (const char* folder : {"database", "plist"}) {
        const QDir dir(QStringLiteral(CORVALE_TEST_DATA "/") + folder);
        for (const QString& name : dir.entryList(QDir::Files))
            expectSameLoad(fileContents(dir.filePath(name)), name.toStdString(), std::nullopt);
    }
    // Our own layout is read directly; binary files go through the tree.
    EXPECT_TRUE(load(fileContents(databaseFixture(QStringLiteral("renamed.cvd"))), true).direct);
    EXPECT_FALSE(
        load(fileContents(databaseFixture(QStringLiteral("current-no-reset-date.bin.cvd"))), true).direct);
}

TEST(DatabaseDirectReadTest, WhatItRecognisesAndWhatItLeavesToTheTree)
{
    struct Case
    {
        const char* what;
        QByteArray bytes;
        bool direct;
    };
    const Case cases[] = {
        {"the plain layout, with entities, CDATA, comments and odd records", QByteArray(kDatabase), true},
        {"projects in the root",
         replaced("<key>LastResetDate</key>", "<key>Projects</key><array/><key>LastResetDate</key>"), true},
        {"no reset date", replaced("<key>LastResetDate</key>\n\t<date>2024-01-15T08:30:00Z</date>\n", ""),
         true},
        {"a huge integer time", replaced("<integer>30</integer>", "<integer>18446744073709551615</integer>"),
         true},
        {"an infinite time", replaced("<real>90.5</real>", "<real>inf</real>"), true},
        {"an unknown key in a window",
         replaced("<key>Branched</key><true/>",
                  "<key>Branched</key><true/><key>Colour</key><string>red</string>"),
         false},
        {"a repeated key in a record",
         replaced("<key>Branched</key><false/>", "<key>Branched</key><false/><key>Branched</key><true/>"),
         false},
        {"a time as a string", replaced("<integer>30</integer>", "<string> 30 </string>"), false},
        {"a flag as an integer",
         replaced("<key>Branched</key><true/>", "<key>Branched</key><integer>1</integer>"), false},
        {"a flag with text", replaced("<key>Branched</key><true/>", "<key>Branched</key><true> </true>"),
         false},
        {"a name that is not a string",
         replaced("<key>Name</key><string>No UUID</string>", "<key>Name</key><integer>5</integer>"), false},
        {"a window that is not a dictionary", replaced("<dict/>", "<string>stray</string>"), false},
        {"an entry without an application",
         replaced("<dict><key>App</key><dict/></dict>", "<dict><key>Windows</key><array/></dict>"), false},
        {"an unknown key in an entry",
         replaced("<key>Windows</key><array/>", "<key>Windows</key><array/><key>Note</key><true/>"), false},
        {"an entry that is not a dictionary",
         replaced("<dict><key>App</key><dict/></dict>", "<string>x</string>"), false},
        {"a repeated root key",
         replaced("<key>LastResetDate</key>", "<key>Version</key><string>2</string><key>LastResetDate</key>"),
         false},
        {"no version (the flat layout)", replaced("<key>Version</key>\n\t<string>1.5</string>\n", ""), false},
        {"no apps", replaced("<key>Apps</key>", "<key>Other</key>"), false},
        {"apps that are no array",
         replaced("<key>Version</key>", "<key>Apps</key><string>x</string><key>Version</key>"), false},
        {"a UTF-8 BOM", QByteArray("\xEF\xBB\xBF") + kDatabase, true},
    };
    for (const Case& c : cases)
        expectSameLoad(c.bytes, c.what, c.direct);
}

TEST(DatabaseDirectReadTest, MalformedFilesGiveTheTreesMessagesAndLeaveTheStore)
{
    // Every cut of the file, and a few broken pieces of markup.
    const QByteArray whole(kDatabase);
    for (qsizetype length = 0; length < whole.size(); length += 13)
        expectSameLoad(whole.left(length), "cut at " + std::to_string(length), false);
    const std::pair<const char*, const char*> breaks[] = {
        {"</real>", "</rael>"},
        {"<data>T0RET0RET0Q=</data>", "<data>T0R*ET0Q=</data>"},
        {"&amp;", "&bogus;"},
        {"<real>1e3</real>", "<real>a thousand</real>"},
        {"</plist>", "</plist><dict/>"},
        {"<![CDATA[Report <draft>]]>", "<![CDATA[Report"},
    };
    for (const auto& [from, to] : breaks)
        expectSameLoad(replaced(from, to), std::string(from) + " -> " + to, false);
    expectSameLoad(QByteArray(kDatabase).replace("Co", "C\xff"), "invalid UTF-8", false);

    // The store loaded before stays as it was.
    DatabaseDocument document;
    document.installMainDatabase(QStringLiteral("renamed.cvd"));
    ASSERT_TRUE(document.controller->loadDatabase(document.mainPath()).storeReplaced);
    const QByteArray before = savedText(*document.tracker);
    {
        QFile file(document.mainPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(whole.left(whole.size() / 2));
    }
    EXPECT_EQ(document.controller->loadDatabase(document.mainPath()).outcome,
              DatabaseReadOutcome::Unreadable);
    EXPECT_EQ(savedText(*document.tracker), before);
}

// A stray opening of markup anywhere in the file: the direct reading takes the
// file only where the tree reading does (one verdict for the main database
// and for an import).
TEST(DatabaseDirectReadTest, StrayMarkupAnywhereGivesOneVerdict)
{
    const QByteArray whole(kDatabase);
    int refusedByBoth = 0;
    for (const char* stray : {"<?", "<!--", "<![CDATA[", "<", "&", "]]>"}) {
        for (qsizetype at = 0; at <= whole.size(); ++at) {
            const QByteArray bytes = QByteArray(whole).insert(at, stray);
            const bool tree = Plist::parse(bytes).ok();
            for (const qint64 pieceSize : {StreamedXmlReader::kPieceSize, kSmallPieces}) {
                if (readsStraight(bytes, pieceSize)) {
                    EXPECT_TRUE(tree) << "\"" << stray << "\" at " << at << " in pieces of " << pieceSize
                                      << " is taken directly, refused by the tree";
                }
            }
            refusedByBoth += tree ? 0 : 1;
        }
    }
    EXPECT_GT(refusedByBoth, 1000);
}

// The entries are handed on as the file is read, each once its piece is in,
// not after the whole file: what the reading holds is a piece, not the file.
TEST(DatabaseDirectReadTest, EntriesComeAsTheFileIsRead)
{
    PlistArray apps;
    for (int a = 0; a < 300; ++a) {
        PlistDictionary app;
        app.insert(QStringLiteral("Name"), PlistValue(QStringLiteral("Application %1").arg(a)));
        app.insert(QStringLiteral("ActiveTime"), PlistValue(double(a)));
        PlistDictionary entry;
        entry.insert(DatabaseKeys::App, PlistValue(app));
        entry.insert(DatabaseKeys::Windows, PlistValue(PlistArray{PlistValue(app)}));
        apps.push_back(PlistValue(entry));
    }
    const QByteArray text =
        Plist::toXml(PlistValue(DatabaseFile::compose(apps, QDateTime::currentDateTimeUtc(), std::nullopt)));

    qint64 readSoFar = 0;
    std::vector<qint64> readAtEntry;
    StreamedXmlReader::Source source = sourceOf(text);
    const auto counting = [&](char* into, qint64 most) -> Result<qint64> {
        Result<qint64> n = source(into, most);
        readSoFar += *n;
        return n;
    };
    const auto root = DatabaseXmlReader::read(
        counting, [&](DatabaseAppRecord&&) { readAtEntry.push_back(readSoFar); }, 4096);
    ASSERT_TRUE(root);
    ASSERT_EQ(readAtEntry.size(), 300u);
    EXPECT_LE(readAtEntry.front(), 8192) << "the first entry waited for " << readAtEntry.front() << " bytes";
    EXPECT_LT(readAtEntry[150], text.size() / 2 + 8192);
}
