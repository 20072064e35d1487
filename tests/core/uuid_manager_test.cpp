// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/CVUUIDManager.h"
#include "Classes/RegistryXmlReader.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreWindow.h"
#include "plist/AppPaths.h"
#include "plist/PropertyList.h"
#include "time_store_test_support.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

using namespace corvale;
using corvale::testing::TemporaryRegistry;

namespace {

QByteArray uuidBytes(char fill, int length = 16)
{
    return QByteArray(length, fill);
}

PlistDictionary fileTable(const QString& path)
{
    Result<PlistValue> root = Plist::readFile(path);
    EXPECT_TRUE(root.ok()) << root.error().toStdString();
    return root.ok() ? root->toDictionary() : PlistDictionary();
}

} // namespace

TEST(UUIDManager, UuidForNameIsStableAndReachesTheFileWithTheNextWrite)
{
    TemporaryRegistry registry;
    CVUUIDManager& manager = registry.manager();
    const QByteArray first = manager.uuidForName(QStringLiteral("TimeStoreAppEditor"));
    EXPECT_EQ(first.size(), 16);
    EXPECT_EQ(manager.uuidForName(QStringLiteral("TimeStoreAppEditor")), first);
    EXPECT_NE(manager.uuidForName(QStringLiteral("TimeStoreAppMail")), first);

    // Made but not written: a process ending now would forget it.
    EXPECT_EQ(manager.fileWriteCount(), 0);
    EXPECT_FALSE(QFile::exists(registry.path()));

    manager.setUUID(uuidBytes('x'), QStringLiteral("TimeStoreWindowReport"));
    EXPECT_EQ(manager.fileWriteCount(), 0);
    manager.saveIfChanged();
    CVUUIDManager reloaded = registry.reloaded();
    EXPECT_EQ(reloaded.uuidForName(QStringLiteral("TimeStoreAppEditor")), first);
    EXPECT_EQ(reloaded.existingUUIDForName(QStringLiteral("TimeStoreWindowReport")), uuidBytes('x'));
    EXPECT_EQ(reloaded.namesToUUIDs().size(), 3);
}

TEST(UUIDManager, SetUUIDReplacesAndKeepsForeignLengths)
{
    TemporaryRegistry registry;
    CVUUIDManager& manager = registry.manager();
    manager.uuidForName(QStringLiteral("TimeStoreAppEditor"));
    const QByteArray longer = uuidBytes('L', 40);
    EXPECT_EQ(manager.setUUID(longer, QStringLiteral("TimeStoreAppEditor")), longer);
    EXPECT_EQ(manager.uuidForName(QStringLiteral("TimeStoreAppEditor")), longer);
    manager.saveIfChanged();
    EXPECT_EQ(registry.reloaded().existingUUIDForName(QStringLiteral("TimeStoreAppEditor")), longer);
}

TEST(UUIDManager, ChangesReachTheFileOnceAtTheNextSaveOccasion)
{
    TemporaryRegistry registry;
    const QByteArray uuid = registry.manager().uuidForName(QStringLiteral("TimeStoreAppEditor"));
    registry.manager().saveData();

    // A database load registers every stored UUID again: unchanged ones leave
    // nothing to write.
    CVUUIDManager loaded = registry.reloaded();
    loaded.setUUID(uuid, QStringLiteral("TimeStoreAppEditor"));
    EXPECT_TRUE(loaded.saveIfChanged());
    EXPECT_EQ(loaded.fileWriteCount(), 0);

    // Changes, renames and new keys, however many, make one write.
    loaded.setUUID(QByteArray("other"), QStringLiteral("TimeStoreAppEditor"));
    loaded.setUUID(uuid, QStringLiteral("TimeStoreAppNew"));
    const QByteArray window = loaded.uuidForName(QStringLiteral("TimeStoreWindowA"));
    for (int i = 0; i < 10; ++i)
        loaded.renameName(
            QStringLiteral("TimeStoreWindow%1").arg(i == 0 ? QStringLiteral("A") : QString::number(i)),
            QStringLiteral("TimeStoreWindow%1").arg(i + 1));
    EXPECT_EQ(loaded.fileWriteCount(), 0);
    EXPECT_TRUE(loaded.saveIfChanged());
    EXPECT_TRUE(loaded.saveIfChanged());
    EXPECT_EQ(loaded.fileWriteCount(), 1);
    const CVUUIDManager reread = registry.reloaded();
    EXPECT_EQ(reread.existingUUIDForName(QStringLiteral("TimeStoreAppNew")), uuid);
    EXPECT_EQ(reread.existingUUIDForName(QStringLiteral("TimeStoreAppEditor")), QByteArray("other"));
    EXPECT_EQ(reread.existingUUIDForName(QStringLiteral("TimeStoreWindow10")), window);
}

// An older version wrote U+FFFF raw: the entry is found under the name the
// node now holds (U+FFFD), and the next write heals the file.
TEST(UUIDManager, ANameXmlCannotHoldIsFoundCleanedAndWrittenClean)
{
    TemporaryRegistry registry;
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
               "\t<key>TimeStoreWindowPage \xEF\xBF\xBF</key>\n\t<data>QUFBQUFBQUFBQUFBQUFBQQ==</data>\n"
               "</dict>\n</plist>\n");
    file.close();

    CVUUIDManager loaded = registry.reloaded();
    const QString cleaned = QStringLiteral("TimeStoreWindowPage \uFFFD");
    EXPECT_EQ(loaded.existingUUIDForName(cleaned), uuidBytes('A'));
    loaded.setUUID(uuidBytes('A'), cleaned); // a load of the database registers it again
    EXPECT_TRUE(loaded.saveIfChanged());
    EXPECT_EQ(loaded.fileWriteCount(), 1) << "the raw file is rewritten";
    QFile written(registry.path());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_FALSE(written.readAll().contains("\xEF\xBF\xBF"));
}

TEST(UUIDManager, RenameMovesTheEntry)
{
    TemporaryRegistry registry;
    CVUUIDManager& manager = registry.manager();
    const QByteArray uuid = manager.uuidForName(QStringLiteral("TimeStoreWindowA"));

    manager.renameName(QStringLiteral("TimeStoreWindowA"), QStringLiteral("TimeStoreWindowB"));
    EXPECT_EQ(manager.existingUUIDForName(QStringLiteral("TimeStoreWindowB")), uuid);
    EXPECT_FALSE(manager.existingUUIDForName(QStringLiteral("TimeStoreWindowA")));

    manager.renameName(QStringLiteral("TimeStoreWindowNone"), QStringLiteral("TimeStoreWindowOther"));
    EXPECT_FALSE(manager.existingUUIDForName(QStringLiteral("TimeStoreWindowOther")));

    manager.renameName(QStringLiteral("TimeStoreWindowB"), QStringLiteral("TimeStoreWindowB"));
    EXPECT_EQ(manager.existingUUIDForName(QStringLiteral("TimeStoreWindowB")), uuid);
}

TEST(UUIDManager, PruningKeepsReferencedUuidsUnlessTheSizesMatch)
{
    TemporaryRegistry registry;
    CVUUIDManager& manager = registry.manager();
    const QByteArray a = manager.uuidForName(QStringLiteral("TimeStoreAppA"));
    const QByteArray b = manager.uuidForName(QStringLiteral("TimeStoreAppB"));

    // As many members as entries: nothing happens, even with other UUIDs.
    manager.setUUIDSet({uuidBytes('1'), uuidBytes('2')});
    EXPECT_EQ(manager.namesToUUIDs().size(), 2);
    EXPECT_EQ(manager.fileWriteCount(), 0);

    manager.setUUIDSet({b});
    EXPECT_EQ(manager.fileWriteCount(), 1);
    EXPECT_FALSE(manager.existingUUIDForName(QStringLiteral("TimeStoreAppA")));
    EXPECT_EQ(manager.existingUUIDForName(QStringLiteral("TimeStoreAppB")), b);
    EXPECT_NE(a, b);

    manager.setUUIDSet({});
    EXPECT_TRUE(manager.namesToUUIDs().isEmpty());
    EXPECT_TRUE(fileTable(registry.path()).isEmpty());
}

TEST(UUIDManager, TheTableAgreesWithAPlainHashUnderRandomChanges)
{
    // Thousands of entries coming and going through every operation, as a
    // database load, renames and pruning make them; a plain hash of the
    // whole keys is the reference.
    TemporaryRegistry registry;
    CVUUIDManager& manager = registry.manager();
    QHash<QString, QByteArray> expected;
    std::mt19937 random(99);
    const QStringList classes = {"TimeStoreApp", "TimeStoreWindow", "TimeStoreNode", "Other"};
    auto someKey = [&] {
        return classes[static_cast<qsizetype>(random() % 4)] + QString::number(random() % 3000);
    };
    for (int step = 0; step < 20000; ++step) {
        const QString key = someKey();
        switch (random() % 5) {
        case 0:
        case 1:
            expected.insert(key, manager.setUUID(uuidBytes(char(random()), 1 + int(random() % 20)), key));
            break;
        case 2:
            expected.insert(key, manager.uuidForName(key));
            break;
        case 3: {
            const QString to = someKey();
            manager.renameName(key, to);
            if (key != to && expected.contains(key))
                expected.insert(to, expected.take(key));
            break;
        }
        case 4:
            if (step % 1000 == 4) {
                QSet<QByteArray> kept;
                for (const QByteArray& uuid : std::as_const(expected))
                    if (random() % 2)
                        kept.insert(uuid);
                manager.setUUIDSet(kept);
                if (kept.size() != expected.size()) // as many: nothing is pruned
                    expected.removeIf([&](const QHash<QString, QByteArray>::iterator& it) {
                        return !kept.contains(it.value());
                    });
            }
            break;
        }
        if (step % 500 == 0)
            ASSERT_EQ(manager.namesToUUIDs(), expected) << "step " << step;
        ASSERT_EQ(manager.existingUUIDForName(key),
                  expected.contains(key) ? std::optional(expected.value(key)) : std::nullopt);
    }
    EXPECT_EQ(manager.namesToUUIDs(), expected);
}

TEST(UUIDManager, ARegistryReadWhenNeededEndsAsIfReadAtOnce)
{
    // A database's nodes file their stored UUIDs; then a node without one
    // asks, or the next save comes. Read when needed, the registry must give
    // the same answers, the same table and the same file as one read at once.
    struct Filing
    {
        const char* name;
        char fill; // 0: ask for the name's UUID instead of filing one
    };
    const std::vector<std::vector<Filing>> cases = {
        {{"A", 'a'}, {"B", 'b'}},                       // what the file holds: nothing to write
        {{"A", 'x'}},                                   // another UUID for a name in the file
        {{"D", 'd'}},                                   // a name the file lacks
        {{"A", 'a'}, {"B", 0}},                         // a node without a stored UUID
        {{"A", 'x'}, {"A", 0}, {"E", 0}},               // asks after a change, and for a new name
        {{"D", 'd'}, {"A", 'x'}, {"D", 'e'}, {"D", 0}}, // filed twice before the read, in order
        {},
    };
    for (std::size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        TemporaryRegistry registry;
        for (const char* name : {"A", "B", "C"})
            registry.manager().setUUID(uuidBytes(char(std::tolower(name[0]))),
                                       QStringLiteral("TimeStoreApp") + name);
        ASSERT_TRUE(registry.manager().saveData());
        QByteArray files[2];
        QHash<QString, QByteArray> tables[2];
        std::vector<QByteArray> answers[2];
        int writes[2] = {0, 0};
        for (int lazy = 0; lazy < 2; ++lazy) {
            QFile::remove(registry.path());
            registry.manager().saveData();
            CVUUIDManager manager(registry.path(),
                                  lazy ? CVUUIDManager::Loading::WhenNeeded : CVUUIDManager::Loading::AtOnce);
            for (const Filing& filing : cases[c]) {
                QString name = QString::fromLatin1(filing.name);
                const NodeUuid uuid = filing.fill
                                          ? manager.setUUID(NodeUuid(uuidBytes(filing.fill)),
                                                            QLatin1StringView("TimeStoreApp"), name)
                                          : manager.uuidForName(QLatin1StringView("TimeStoreApp"), name);
                answers[lazy].push_back(filing.name == QStringLiteral("E") ? QByteArray()
                                                                           : uuid.toByteArray());
            }
            tables[lazy] = manager.namesToUUIDs();
            tables[lazy].remove(QStringLiteral("TimeStoreAppE")); // a fresh random UUID in each
            EXPECT_TRUE(manager.saveIfChanged());
            writes[lazy] = manager.fileWriteCount();
            QFile file(registry.path());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            files[lazy] = file.readAll();
        }
        EXPECT_EQ(answers[1], answers[0]);
        EXPECT_EQ(tables[1], tables[0]);
        EXPECT_EQ(writes[1], writes[0]);
        const bool madeOne = std::any_of(cases[c].begin(), cases[c].end(),
                                         [](const Filing& f) { return f.name == std::string_view("E"); });
        if (!madeOne) // a fresh UUID differs from run to run
            EXPECT_EQ(files[1], files[0]);
    }
}

TEST(UUIDManager, ClassNameKeepsApplicationAndWindowKeysApart)
{
    TemporaryRegistry registry;
    TimeStoreApp app(registry.manager(), QStringLiteral("Notes"));
    TimeStoreWindow window(registry.manager(), QStringLiteral("Notes"));
    EXPECT_NE(app.uuid(), window.uuid());
    EXPECT_EQ(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreAppNotes")), app.uuid());
    EXPECT_EQ(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreWindowNotes")), window.uuid());
}

// Two documents in one process keep apart: the windows an application makes,
// and their renames, go to the registry the application was given.
TEST(UUIDManager, NodesUseTheRegistryTheyAreGiven)
{
    TemporaryRegistry mine;
    TemporaryRegistry other;
    TimeStoreApp app(mine.manager(), QStringLiteral("Editor"));
    TimeStoreWindow* window = app.windowStoreForName(QStringLiteral("Draft"), std::nullopt);
    const QByteArray uuid = window->uuid();
    window->setName(QStringLiteral("Final"));

    EXPECT_EQ(mine.manager().existingUUIDForName(QStringLiteral("TimeStoreWindowFinal")), uuid);
    EXPECT_FALSE(mine.manager().existingUUIDForName(QStringLiteral("TimeStoreWindowDraft")));
    EXPECT_TRUE(other.manager().namesToUUIDs().isEmpty());
}

TEST(UUIDManager, DeferredWritesCoalesceIntoOneIdenticalWrite)
{
    const auto fill = [](CVUUIDManager& manager) {
        for (int i = 0; i < 50; ++i)
            manager.setUUID(uuidBytes(static_cast<char>('A' + i % 26)),
                            QStringLiteral("TimeStoreWindow%1").arg(i));
        manager.renameName(QStringLiteral("TimeStoreWindow3"), QStringLiteral("TimeStoreWindowThree"));
    };
    TemporaryRegistry eager;
    fill(eager.manager());
    eager.manager().saveData();
    EXPECT_EQ(eager.manager().fileWriteCount(), 1);

    TemporaryRegistry deferred;
    {
        CVUUIDManager::DeferredWrites outer(deferred.manager());
        {
            CVUUIDManager::DeferredWrites inner(deferred.manager());
            fill(deferred.manager());
            deferred.manager().saveIfChanged();
        }
        EXPECT_EQ(deferred.manager().fileWriteCount(), 0); // the outer deferral still holds
    }
    EXPECT_EQ(deferred.manager().fileWriteCount(), 1);

    QFile eagerFile(eager.path()), deferredFile(deferred.path());
    ASSERT_TRUE(eagerFile.open(QIODevice::ReadOnly));
    ASSERT_TRUE(deferredFile.open(QIODevice::ReadOnly));
    EXPECT_EQ(eagerFile.readAll(), deferredFile.readAll());

    // A deferral in which nothing asked for a write writes nothing.
    {
        CVUUIDManager::DeferredWrites idle(deferred.manager());
    }
    EXPECT_EQ(deferred.manager().fileWriteCount(), 1);
}

TEST(UUIDManager, UnreadableOrForeignFilesGiveAnEmptyOrPartialTable)
{
    QTemporaryDir dir;
    const QString garbage = dir.filePath(QStringLiteral("garbage.plist"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a property list <<<");
    file.close();
    EXPECT_TRUE(CVUUIDManager(garbage).namesToUUIDs().isEmpty());
    EXPECT_TRUE(CVUUIDManager(dir.filePath(QStringLiteral("missing.plist"))).namesToUUIDs().isEmpty());

    // Any property-list format is read; entries that are not data are ignored.
    PlistDictionary table;
    table.insert(QStringLiteral("TimeStoreAppMail"), PlistValue(uuidBytes('m')));
    table.insert(QStringLiteral("TimeStoreAppOdd"), PlistValue(QStringLiteral("not data")));
    const QString binary = dir.filePath(QStringLiteral("binary.plist"));
    QFile binaryFile(binary);
    ASSERT_TRUE(binaryFile.open(QIODevice::WriteOnly));
    binaryFile.write(Plist::toBinary(PlistValue(table)));
    binaryFile.close();
    CVUUIDManager fromBinary(binary);
    EXPECT_EQ(fromBinary.namesToUUIDs().size(), 1);
    EXPECT_EQ(fromBinary.existingUUIDForName(QStringLiteral("TimeStoreAppMail")), uuidBytes('m'));
}

TEST(UUIDManager, AFailedWriteKeepsTheTableInMemory)
{
    QTemporaryDir dir;
    // The parent "directory" is a plain file, so nothing can be written below it.
    const QString blocker = dir.filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    CVUUIDManager manager(blocker + QStringLiteral("/UUID.plist"));
    EXPECT_FALSE(manager.saveData());
    manager.setUUID(uuidBytes('k'), QStringLiteral("TimeStoreAppKept"));
    EXPECT_EQ(manager.existingUUIDForName(QStringLiteral("TimeStoreAppKept")), uuidBytes('k'));
}

TEST(UUIDManager, TheFileIsAnXmlDictionaryOfDataThatPlistlibReads)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not found";
    TemporaryRegistry registry;
    registry.manager().setUUID(QByteArray::fromHex("00ff10"), QStringLiteral("TimeStoreWindowRé"));
    registry.manager().saveIfChanged();
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("<?xml"));

    QProcess process;
    process.start(python, {QStringLiteral("-c"),
                           QStringLiteral("import plistlib,sys; d=plistlib.load(open(sys.argv[1],'rb')); "
                                          "print(';'.join(k+'='+v.hex() for k,v in sorted(d.items())))"),
                           registry.path()});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("TimeStoreWindowRé=00ff10"));
}

TEST(UUIDManager, TheFileIsTheSortedTableWrittenAtOnceByteForByte)
{
    // Keys split into class and name must still sort as whole texts, and the
    // streamed file must be the one the whole dictionary gives.
    TemporaryRegistry registry;
    CVUUIDManager& manager = registry.manager();
    const QStringList keys = {"TimeStoreAppEditor",
                              "TimeStoreApp",
                              "TimeStoreAppleCart",
                              "TimeStoreWindowR&D <draft>",
                              "Apple",
                              "Zebra",
                              "TimeStoreX",
                              "TimeStoreCategoryClient",
                              "TimeStoreNode\u00e9t\u00e9",
                              "TimeStoreWindow",
                              "timeStoreAppLower"};
    for (int i = 0; i < keys.size(); ++i)
        manager.setUUID(uuidBytes(char('a' + i), i % 4 == 0 ? 16 : i * 3), keys[i]);
    for (int i = 0; i < 3000; ++i) // more than one piece of text
        manager.uuidForName(QStringLiteral("TimeStoreWindowDocument %1").arg(i));
    ASSERT_TRUE(manager.saveData());

    const QHash<QString, QByteArray> table = manager.namesToUUIDs();
    QStringList sorted = table.keys();
    sorted.sort();
    std::vector<PlistDictionary::Entry> entries;
    for (const QString& key : sorted)
        entries.emplace_back(key, PlistValue(table.value(key)));
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), Plist::toXml(PlistValue(PlistDictionary::fromEntries(std::move(entries)))));
}

TEST(UUIDManager, SavePathSitsBesideTheSupportFolder)
{
    QTemporaryDir dir;
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());
    EXPECT_EQ(AppPaths::applicationSupportFolder(), dir.path() + QStringLiteral("/Corvale"));
    EXPECT_EQ(CVUUIDManager::savePath(), dir.path() + QStringLiteral("/CorvaleUUID.plist"));

    // Read from the environment each time: nothing to reset between rigs.
    qputenv("XDG_DATA_HOME", QDir(dir.path()).filePath(QStringLiteral("elsewhere")).toUtf8());
    EXPECT_EQ(AppPaths::applicationSupportFolder(), dir.path() + QStringLiteral("/elsewhere/Corvale"));
    qputenv("XDG_DATA_HOME", dir.path().toUtf8());

    EXPECT_TRUE(AppPaths::createApplicationSupportFolder());
    EXPECT_TRUE(QDir(dir.path() + QStringLiteral("/Corvale")).exists());

    if (saved.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", saved);
}

// Our own file is read straight and in pieces: every entry as the tree reading
// gives it, whatever the size of the pieces. Files of other writers (keys out
// of order or repeated, other values, names to clean) end as through the tree.
TEST(UUIDManager, TheFileReadStraightGivesWhatTheTreeGives)
{
    TemporaryRegistry registry;
    for (int i = 0; i < 300; ++i) {
        const QString name = i % 3 == 0 ? QStringLiteral("Bericht Nr. %1 – Übersicht & <Plan>").arg(i)
                                        : QStringLiteral("Document %1").arg(i);
        registry.manager().setUUID(
            uuidBytes(char('a' + i % 26), 16 + i % 3),
            (i % 2 ? QStringLiteral("TimeStoreWindow") : QStringLiteral("TimeStoreApp")) + name);
    }
    registry.manager().setUUID(uuidBytes('z'), QStringLiteral("no class at all"));
    ASSERT_TRUE(registry.manager().saveData());
    QFile file(registry.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    std::vector<std::pair<QString, QByteArray>> tree;
    const Result<PlistValue> parsed = Plist::parse(bytes);
    ASSERT_TRUE(parsed.ok());
    for (const auto& [key, value] : parsed->toDictionary())
        tree.emplace_back(key, value.toData());
    for (const qint64 pieceSize : {qint64(40), qint64(1000), StreamedXmlReader::kPieceSize}) {
        SCOPED_TRACE(pieceSize);
        std::vector<std::pair<QString, QByteArray>> straight;
        qsizetype at = 0;
        const bool read = RegistryXmlReader::read(
            [&](char* into, qint64 most) -> Result<qint64> {
                const qint64 n = std::min<qint64>(most, bytes.size() - at);
                std::memcpy(into, bytes.constData() + at, std::size_t(n));
                at += qsizetype(n);
                return n;
            },
            [&](std::string_view key, const QByteArray& uuid) {
                straight.emplace_back(QString::fromUtf8(key.data(), qsizetype(key.size())), uuid);
            },
            pieceSize);
        EXPECT_TRUE(read);
        EXPECT_EQ(straight, tree);
    }

    const QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n";
    const struct
    {
        const char* what;
        QByteArray body;
    } odd[] = {
        {"keys out of order", "<dict><key>TimeStoreAppB</key><data>QkJC</data>"
                              "<key>TimeStoreAppA</key><data>QUFB</data></dict>"},
        {"a repeated key", "<dict><key>TimeStoreAppA</key><data>QUFB</data>"
                           "<key>TimeStoreAppA</key><data>QkJC</data></dict>"},
        {"a value that is no data", "<dict><key>TimeStoreAppA</key><string>x</string>"
                                    "<key>TimeStoreAppB</key><data>QkJC</data></dict>"},
        {"a name to clean", "<dict><key>TimeStoreAppA \xEF\xBF\xBF</key><data>QUFB</data></dict>"},
        {"comments and CDATA", "<dict><!-- x --><key><![CDATA[TimeStoreAppA]]></key><data>QUFB</data>"
                               "<!-- y --></dict>"},
        {"empty", "<dict/>"},
        {"no dictionary", "<array/>"},
        {"cut short", "<dict><key>TimeStoreAppA</key><data>QUFB</data>"},
    };
    for (const auto& [what, body] : odd) {
        SCOPED_TRACE(what);
        QByteArray text = head + body + (QByteArray(what) == "cut short" ? "" : "\n</plist>\n");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
        file.close();
        QHash<QString, QByteArray> expected;
        bool matches = false;
        if (const Result<PlistValue> asTree = Plist::parse(text); asTree && asTree->isDictionary()) {
            matches = true;
            for (const auto& [key, value] : asTree->toDictionary()) {
                if (value.isData())
                    expected.insert(key.contains(QChar(0xFFFF))
                                        ? QString(key).replace(QChar(0xFFFF), QChar(0xFFFD))
                                        : key,
                                    value.toData());
                matches = matches && value.isData() && !key.contains(QChar(0xFFFF));
            }
        }
        CVUUIDManager loaded = registry.reloaded();
        EXPECT_EQ(loaded.namesToUUIDs(), expected);
        EXPECT_TRUE(loaded.saveIfChanged());
        EXPECT_EQ(loaded.fileWriteCount(), matches ? 0 : 1)
            << "the file is written again only when it differs";
    }
}
