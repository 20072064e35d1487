// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ColorTags.h"
#include "projects/ProjectsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

QString fixture(const char* name)
{
    return QStringLiteral(CORVALE_TEST_DATA "/projects/") + QLatin1String(name);
}

QByteArray bytesFrom(int first, int count)
{
    QByteArray bytes;
    for (int i = 0; i < count; ++i)
        bytes.append(char(first + i));
    return bytes;
}

const QByteArray kEditor = bytesFrom(1, 16);
const QByteArray kReport = bytesFrom(17, 16);
const QByteArray kMail = bytesFrom(33, 16);
const QByteArray kNested = bytesFrom(49, 16);
const QByteArray kOddLength("\x07\x07\x07");

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(ProjectsFile, LoadingKeepsOnlyAListThatEndsWithARecord)
{
    struct Case
    {
        const char* file;
        std::vector<QString> labels;
    } cases[] = {
        {"three-projects.plist", {"Writing", QString::fromUtf8("Mail \u2709 & <co>"), "Uncoloured"}},
        {"three-projects-xml.plist", {"Writing", QString::fromUtf8("Mail \u2709 & <co>"), "Uncoloured"}},
        {"empty-array.plist", {}},
        {"ends-with-string.plist", {}},
        {"dictionary-root.plist", {}},
        {"not-a-plist.plist", {}},
        {"no-such-file.plist", {}},
        // Elements that are not records cannot be projects.
        {"string-in-the-middle.plist", {"A", "B"}},
    };
    for (const Case& c : cases) {
        std::vector<QString> labels;
        for (const ProjectRecord& record : ProjectsFile::load(fixture(c.file)))
            labels.push_back(record.label());
        EXPECT_EQ(labels, c.labels) << c.file;
    }
}

TEST(ProjectsFile, RecordsFromAnotherWriterReadAsTheyWereWritten)
{
    const std::vector<ProjectRecord> projects = ProjectsFile::load(fixture("three-projects.plist"));
    ASSERT_EQ(projects.size(), 3u);
    const ProjectRecord& writing = projects[0];
    EXPECT_EQ(writing.subtreeUUIDs(), (std::vector<QByteArray>{kEditor, kReport}));
    ASSERT_TRUE(writing.hasExpandedUUIDs());
    EXPECT_EQ(writing.colorTag(), 2);
    EXPECT_FALSE(writing.uuid().has_value());

    const ProjectRecord& mail = projects[1];
    // The nested group is kept but is not a top-level member.
    EXPECT_EQ(mail.subtree().size(), 4u);
    EXPECT_EQ(mail.subtreeUUIDs(), (std::vector<QByteArray>{kMail, kReport, kOddLength}));
    NodeUUIDSet all;
    mail.collectAllUUIDs(all);
    EXPECT_EQ(all, (NodeUUIDSet{kMail, kReport, kOddLength, kNested}));
    EXPECT_EQ(mail.uuid(), QByteArray("category-uuid-01"));
    EXPECT_FALSE(mail.hasExpandedUUIDs());
    EXPECT_EQ(projects[2].colorTag(), 0);
}

TEST(ProjectsFile, ReverseCacheListsTheColoursOfEveryProjectOfANode)
{
    const ReverseProjectCache cache =
        buildReverseProjectCache(ProjectsFile::load(fixture("three-projects.plist")));
    // Report is in "Writing" (2) and "Mail" (5); Editor is in "Writing" and in
    // "Uncoloured", which adds nothing; nested members are not looked at.
    EXPECT_EQ(cache.value(kReport), (ColorTagSet{2, 5}));
    EXPECT_EQ(cache.value(kEditor), (ColorTagSet{2}));
    EXPECT_EQ(cache.value(kMail), (ColorTagSet{5}));
    EXPECT_FALSE(cache.contains(kNested));
    EXPECT_EQ(cache.size(), 4);
}

TEST(ProjectsFile, SavingWritesABinaryListThatKeepsUnknownKeys)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Documents/Corvale Projects"); // the folder does not exist yet
    std::vector<ProjectRecord> projects = ProjectsFile::load(fixture("three-projects.plist"));
    projects[0].setLabel("Renamed");
    ASSERT_TRUE(ProjectsFile::save(path, projects).ok());

    EXPECT_TRUE(readAll(path).startsWith("bplist00"));
    const std::vector<ProjectRecord> again = ProjectsFile::load(path);
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again, projects);
    EXPECT_EQ(again[0].dictionary().find("Notes")->toString(), "a key the program does not know");

    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const char* check = R"(
import plistlib, sys
with open(sys.argv[1], 'rb') as f:
    data = f.read()
assert data.startswith(b'bplist00'), 'not binary'
projects = plistlib.loads(data)
assert [p['Label'] for p in projects] == ['Renamed', 'Mail \u2709 & <co>', 'Uncoloured'], projects
assert projects[0]['Extra'] == {'Count': 3, 'Flags': [True, False]}, projects[0]
assert projects[0]['Subtree'] == [bytes(range(1, 17)), bytes(range(17, 33))]
assert projects[1]['Subtree'][3] == {'Label': 'group', 'Subtree': [bytes(range(49, 65))]}
assert projects[1]['UUID'] == b'category-uuid-01'
assert list(projects[0].keys())[:3] == ['Label', 'Subtree', 'expandedUUIDs'], list(projects[0].keys())
)";
    QProcess process;
    process.start(python, {"-c", QString::fromUtf8(check), path});
    ASSERT_TRUE(process.waitForFinished(20000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
}

TEST(ProjectsFile, SavingReplacesTheFileWholeInsteadOfRewritingIt)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Corvale Projects");
    const std::vector<ProjectRecord> before{ProjectRecord::withLabel("Before")};
    ASSERT_TRUE(ProjectsFile::save(path, before).ok());
    const QByteArray oldBytes = readAll(path);

    // A reader that has the old file open keeps reading all of it.
    QFile reader(path);
    ASSERT_TRUE(reader.open(QIODevice::ReadOnly));
    std::vector<ProjectRecord> after(50, ProjectRecord::withLabel("After, and a good deal longer"));
    ASSERT_TRUE(ProjectsFile::save(path, after).ok());
    EXPECT_EQ(reader.readAll(), oldBytes);
    EXPECT_EQ(ProjectsFile::load(path).size(), 50u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Corvale Projects"});

    // A path that cannot be written fails and leaves nothing behind.
    const QString blocked = dir.filePath("Corvale Projects/inside");
    EXPECT_FALSE(ProjectsFile::save(blocked, after).ok());
    EXPECT_EQ(ProjectsFile::load(path).size(), 50u);
}

TEST(ProjectsFile, TheFileLivesBesideTheDatabaseAndMovesThereOnceFromTheDocumentsFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QByteArray names[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    QByteArray saved[3];
    for (int i = 0; i < 3; ++i)
        saved[i] = qgetenv(names[i].constData());
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    QDir(home.path()).mkpath("config");
    // The desktop's user-dirs file names the documents folder.
    QFile dirs(home.path() + "/config/user-dirs.dirs");
    ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
    dirs.write("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    dirs.close();
    const QString path = home.path() + "/data/Corvale/Corvale Projects";
    const QString old = home.path() + "/Papers/Corvale Projects";
    EXPECT_EQ(ProjectsFile::urlForCVProjects(), path);
    EXPECT_EQ(ProjectsFile::documentsFolderFile(), old);

    // Nothing to move: nothing is made, no documents folder either.
    EXPECT_TRUE(ProjectsFile::moveFromDocumentsFolder().ok());
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/Papers"));

    // An earlier version's file moves, and a copy stays that is never read.
    QDir(home.path()).mkpath("Papers");
    ASSERT_TRUE(QFile::copy(fixture("three-projects.plist"), old));
    EXPECT_EQ(ProjectsFile::fileToRead(), old) << "read where it is until it moves";
    EXPECT_TRUE(ProjectsFile::moveFromDocumentsFolder().ok());
    EXPECT_EQ(ProjectsFile::fileToRead(), path);
    EXPECT_EQ(readAll(path), readAll(fixture("three-projects.plist")));
    EXPECT_EQ(ProjectsFile::load(path).size(), 3u);
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(readAll(home.path() + "/Papers/Corvale Projects (old copy)"), readAll(path));

    // Once: a file that turns up there later is left alone.
    ASSERT_TRUE(ProjectsFile::save(old, {ProjectRecord::withLabel("Later")}).ok());
    EXPECT_TRUE(ProjectsFile::moveFromDocumentsFolder().ok());
    EXPECT_EQ(ProjectsFile::load(path).size(), 3u);
    EXPECT_TRUE(QFileInfo::exists(old));

    // Saving never makes a documents folder.
    QDir(home.path() + "/Papers").removeRecursively();
    ASSERT_TRUE(ProjectsFile::save(path, {ProjectRecord::withLabel("New")}).ok());
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/Papers"));
    EXPECT_FALSE(QFileInfo::exists(home.path() + "/Documents"));

    for (int i = 0; i < 3; ++i) {
        if (saved[i].isNull())
            qunsetenv(names[i].constData());
        else
            qputenv(names[i].constData(), saved[i]);
    }
}
