// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history shared between machines through a synced folder: what a
// machine publishes (its own two files, whole, private, without a log and
// without what was pruned), what another machine reads of it (the same
// intervals), and what the reader does with the folder a sync engine leaves:
// a table of damaged snapshots, each met with and without an earlier good
// reading, and a snapshot replaced again and again while it is read.

#include "history/HistoryPublisher.h"
#include "history/HistoryStore.h"
#include "history/MachineIdentity.h"
#include "history/MachineOverlap.h"
#include "history/SharedHistories.h"
#include "history/SharedHistoryFolder.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <random>
#include <sqlite3.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace corvale;

namespace {

constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMinute = 60000;
// A fixed "now": the histories below end an hour before it.
const std::int64_t kNow = QDateTime(QDate(2026, 3, 27), QTime(12, 0)).toMSecsSinceEpoch();

HistoryInterval minuteOf(const QString& app, const QString& window, std::int64_t id, std::int64_t start)
{
    HistoryInterval made;
    made.id = id;
    made.startMs = start;
    made.endMs = start + kMinute;
    made.app = {app.toUtf8().left(16), app, app};
    made.window = {window.toUtf8().left(16), window, window};
    return made;
}

std::uint32_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 0777 : 0;
}

void setVersion(const QString& path, int version)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &db), SQLITE_OK);
    const QByteArray sql = "PRAGMA user_version=" + QByteArray::number(version);
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

class SharedFolder : public ::testing::Test
{
public:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(sync())); }

    QString sync() const { return dir.filePath(QStringLiteral("Sync")); }
    QString machines() const { return SharedHistoryFolder::machinesFolder(sync()); }
    QString cache() const { return dir.filePath(QStringLiteral("cache/Machines")); }
    QString snapshotOf(const QString& id) const { return SharedHistoryFolder::snapshotPath(machines(), id); }

    // A history of `minutes` one-minute intervals from `start`, one window
    // each, in a file of its own under `name`.
    QString history(const QString& name, int minutes, std::int64_t start = kNow - 10 * 3600 * 1000,
                    const QString& app = QStringLiteral("Editor"))
    {
        QString path = dir.filePath(name + QStringLiteral(".sqlite"));
        auto store = HistoryStore::open(path);
        EXPECT_TRUE(store.ok()) << store.error().toStdString();
        (*store)->begin();
        const std::int64_t first = (*store)->largestId();
        for (int i = 0; i < minutes; ++i)
            (*store)->put(minuteOf(app, QStringLiteral("Draft %1").arg(i), first + i + 1,
                                   start + std::int64_t(i) * kMinute));
        EXPECT_TRUE((*store)->commit().ok());
        return path;
    }

    Result<HistoryPublisher::Published> publish(const QString& historyPath, const QString& id,
                                                const QString& name,
                                                const QString& writer = QStringLiteral("w"))
    {
        auto store = HistoryStore::open(historyPath, HistoryStore::Mode::ReadOnly);
        EXPECT_TRUE(store.ok()) << store.error().toStdString();
        return HistoryPublisher::publish(**store, sync(), MachineIdentity{id, name}, writer, kNow);
    }

    SharedHistories reader(const QString& lastGood) const
    {
        return SharedHistories(
            SharedHistories::Options{sync(), MachineIdentity{QStringLiteral("local"), QStringLiteral("here")},
                                     QString(), lastGood, kNow});
    }

    // The seconds read for the machine of that id; nothing when it is not listed.
    static std::optional<double> secondsOf(const SharedHistories& histories, const QString& id)
    {
        for (const SharedHistories::Machine& machine : histories.machines()) {
            if (machine.id != id)
                continue;
            auto store = SharedHistories::open(machine);
            if (!store || !*store)
                return 0.0;
            auto extent = (*store)->extent();
            return extent ? double(extent->totalMs) / 1000.0 : -1.0;
        }
        return std::nullopt;
    }
    static const SharedHistories::Machine* machineOf(const SharedHistories& histories, const QString& id)
    {
        for (const SharedHistories::Machine& machine : histories.machines()) {
            if (machine.id == id)
                return &machine;
        }
        return nullptr;
    }

    QTemporaryDir dir;
};

TEST_F(SharedFolder, PublishesTwoWholePrivateFilesThatAnotherMachineReadsAsTheyWere)
{
    const QString mine = history(QStringLiteral("mine"), 30);
    // Another machine's files, which publishing must leave as they are.
    ASSERT_TRUE(
        publish(history(QStringLiteral("theirs"), 5), QStringLiteral("b"), QStringLiteral("laptop")).ok());
    const QByteArray theirs = [&] {
        QFile file(snapshotOf(QStringLiteral("b")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    const auto theirStamp = FileIdentity::ofPath(snapshotOf(QStringLiteral("b")));

    const auto published = publish(mine, QStringLiteral("a"), QStringLiteral("desktop"));
    ASSERT_TRUE(published.ok()) << published.error().toStdString();
    EXPECT_EQ(published->description.intervals, 30);
    EXPECT_EQ(published->description.totalMs, 30 * kMinute);
    EXPECT_EQ(published->description.schemaVersion, HistoryStore::kFormatVersion);
    EXPECT_EQ(published->description.untilMs, kNow - 10 * 3600 * 1000 + 30 * kMinute);

    EXPECT_EQ(QDir(machines()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"a.history.sqlite", "a.json", "b.history.sqlite", "b.json"}))
        << "no temporary, log, journal or shared memory is left beside them";
    EXPECT_EQ(modeOf(machines()), 0700u);
    for (const QString& name : {QStringLiteral("a.history.sqlite"), QStringLiteral("a.json")})
        EXPECT_EQ(modeOf(QDir(machines()).filePath(name)), 0600u) << name.toStdString();
    EXPECT_EQ(FileIdentity::ofPath(snapshotOf(QStringLiteral("b"))), theirStamp);
    QFile again(snapshotOf(QStringLiteral("b")));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), theirs);

    // A file of its own: a rollback journal's header, so that any reader
    // opens it without making a log beside it.
    QFile snapshot(snapshotOf(QStringLiteral("a")));
    ASSERT_TRUE(snapshot.open(QIODevice::ReadOnly));
    const QByteArray header = snapshot.read(100);
    EXPECT_EQ(header.at(18), 1);
    EXPECT_EQ(header.at(19), 1);

    // Read on "another machine": the same intervals under the same names.
    SharedHistories histories(SharedHistories::Options{
        sync(), MachineIdentity{QStringLiteral("b"), QStringLiteral("laptop")}, QString(), cache(), kNow});
    ASSERT_TRUE(histories.refresh().ok());
    const SharedHistories::Machine* desktop = machineOf(histories, QStringLiteral("a"));
    ASSERT_NE(desktop, nullptr);
    EXPECT_EQ(desktop->name, QStringLiteral("desktop"));
    EXPECT_TRUE(desktop->skipped.isEmpty()) << desktop->skipped.toStdString();
    auto theirCopy = SharedHistories::open(*desktop);
    ASSERT_TRUE(theirCopy.ok() && *theirCopy);
    auto local = HistoryStore::open(mine, HistoryStore::Mode::ReadOnly);
    const auto read = (*theirCopy)->intervals(0, kAll);
    const auto recorded = (*local)->intervals(0, kAll);
    ASSERT_TRUE(read.ok() && recorded.ok());
    ASSERT_EQ(read->size(), recorded->size());
    for (std::size_t i = 0; i < read->size(); ++i) {
        EXPECT_EQ((*read)[i].startMs, (*recorded)[i].startMs);
        EXPECT_EQ((*read)[i].window, (*recorded)[i].window);
    }
    EXPECT_EQ(QDir(machines()).entryList(QDir::Files | QDir::Hidden).size(), 4)
        << "reading writes nothing there";
}

TEST_F(SharedFolder, APrunedTitleIsNotPublished)
{
    const QString path = history(QStringLiteral("mine"), 0);
    {
        auto store = HistoryStore::open(path);
        (*store)->begin();
        for (int i = 0; i < 400; ++i)
            (*store)->put(minuteOf(QStringLiteral("Mail"), QStringLiteral("Secret letter %1").arg(i), i + 1,
                                   kNow - 20 * 3600 * 1000 + i * kMinute));
        (*store)->put(minuteOf(QStringLiteral("Editor"), QStringLiteral("Kept"), 1000, kNow - 3600 * 1000));
        (*store)->commit();
        ASSERT_TRUE((*store)->pruneBefore(kNow - 2 * 3600 * 1000).ok());
    }
    ASSERT_TRUE(publish(path, QStringLiteral("a"), QStringLiteral("desktop")).ok());
    QFile snapshot(snapshotOf(QStringLiteral("a")));
    ASSERT_TRUE(snapshot.open(QIODevice::ReadOnly));
    const QByteArray bytes = snapshot.readAll();
    EXPECT_TRUE(bytes.contains("Kept"));
    EXPECT_FALSE(bytes.contains("Secret letter")) << "no page of the copy holds what the prune removed";
}

// What a sync engine may leave of machine b's snapshot, met after one good
// reading of it (which then stands in) and without one (b is left out).
struct Damage
{
    const char* name;
    std::function<void(SharedFolder&, const QString& snapshot)> apply;
    const char* skipped; // in why the snapshot was skipped; empty: it is read
    bool clockAhead = false;
    // The seconds of b once the damage is there, when it is read.
    double readSeconds = 300;
};

class DamagedFolder : public SharedFolder, public ::testing::WithParamInterface<std::tuple<Damage, bool>>
{
};

TEST_P(DamagedFolder, SkipsWhatCannotBeReadSaysSoOnceAndKeepsTheLastGoodReading)
{
    const auto& [damage, readBefore] = GetParam();
    ASSERT_TRUE(
        publish(history(QStringLiteral("a"), 3), QStringLiteral("a"), QStringLiteral("desktop")).ok());
    ASSERT_TRUE(publish(history(QStringLiteral("b"), 5), QStringLiteral("b"), QStringLiteral("laptop")).ok());
    SharedHistories histories = reader(cache());
    if (readBefore) {
        ASSERT_TRUE(histories.refresh().ok());
        EXPECT_EQ(secondsOf(histories, QStringLiteral("b")), 300.0);
        EXPECT_TRUE(histories.takeMessages().isEmpty());
    }
    damage.apply(*this, snapshotOf(QStringLiteral("b")));
    ASSERT_TRUE(histories.refresh().ok());
    const SharedHistories::Machine* b = machineOf(histories, QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->name, QStringLiteral("laptop"));
    EXPECT_EQ(secondsOf(histories, QStringLiteral("a")), 180.0) << "the other machines are read as ever";
    const QStringList told = histories.takeMessages();
    if (QString(damage.skipped).isEmpty()) {
        EXPECT_TRUE(b->skipped.isEmpty()) << b->skipped.toStdString();
        EXPECT_EQ(secondsOf(histories, QStringLiteral("b")), damage.readSeconds);
    } else {
        EXPECT_TRUE(b->skipped.contains(QLatin1String(damage.skipped))) << b->skipped.toStdString();
        // The last good reading stands in; without one, b's time is left out.
        EXPECT_EQ(secondsOf(histories, QStringLiteral("b")), readBefore ? 300.0 : 0.0);
        ASSERT_EQ(told.size(), 1) << told.join('\n').toStdString();
        EXPECT_TRUE(told.first().contains(QLatin1String("laptop")) &&
                    told.first().contains(readBefore ? QLatin1String("last good reading")
                                                     : QLatin1String("left out")))
            << told.first().toStdString();
    }
    EXPECT_EQ(b->clockAhead, damage.clockAhead);
    ASSERT_TRUE(histories.refresh().ok());
    EXPECT_TRUE(histories.takeMessages().isEmpty()) << "said once";
}

Damage truncated{"truncated snapshot",
                 [](SharedFolder&, const QString& snapshot) {
                     QFile file(snapshot);
                     ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                     file.resize(file.size() / 2 + 100);
                 },
                 "half-copied"};
Damage empty{"empty snapshot",
             [](SharedFolder&, const QString& snapshot) {
                 QFile file(snapshot);
                 ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             },
             "empty"};
Damage randomBytes{"random bytes",
                   [](SharedFolder&, const QString& snapshot) {
                       std::mt19937 random(3);
                       QByteArray bytes(8192, '\0');
                       for (char& byte : bytes)
                           byte = char(random());
                       QFile file(snapshot);
                       ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                       file.write(bytes);
                   },
                   "not an SQLite file"};
Damage damagedPages{"damaged pages",
                    [](SharedFolder&, const QString& snapshot) {
                        // The header stays whole, the pages after it do not.
                        QFile file(snapshot);
                        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                        const qint64 size = file.size();
                        file.seek(4096);
                        file.write(QByteArray(int(size - 4096), '\x5a'));
                    },
                    "damaged"};
Damage conflictCopy{
    "conflict copy",
    [](SharedFolder& folder, const QString&) {
        // Written on two machines at once: the engine's copy of
        // the other version, more time that must not count.
        const QString copy =
            QDir(folder.machines()).filePath("b.history.sync-conflict-20260327-101010-ABCDEFG.sqlite");
        ASSERT_TRUE(QFile::copy(folder.snapshotOf("b"), copy));
    },
    ""};
Damage newerSchema{
    "newer schema",
    [](SharedFolder&, const QString& snapshot) { setVersion(snapshot, HistoryStore::kFormatVersion + 7); },
    "format version 8"};
Damage futureClock{"clock ahead",
                   [](SharedFolder& folder, const QString&) {
                       // b's clock is two hours ahead: its new interval "ends" then.
                       const QString path =
                           folder.history(QStringLiteral("b"), 1, kNow + 2 * 3600 * 1000 - kMinute);
                       ASSERT_TRUE(folder.publish(path, QStringLiteral("b"), QStringLiteral("laptop")).ok());
                   },
                   "", true, 360};

INSTANTIATE_TEST_SUITE_P(
    SyncEngines, DamagedFolder,
    ::testing::Combine(::testing::Values(truncated, empty, randomBytes, damagedPages, conflictCopy,
                                         newerSchema, futureClock),
                       ::testing::Bool()),
    [](const auto& test) {
        QString name = QString::fromLatin1(std::get<0>(test.param).name);
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return (name + (std::get<1>(test.param) ? "_after_a_good_reading" : "_first")).toStdString();
    });

TEST_F(SharedFolder, ConflictCopiesAreNamedNotRead)
{
    ASSERT_TRUE(publish(history(QStringLiteral("b"), 5), QStringLiteral("b"), QStringLiteral("laptop")).ok());
    ASSERT_TRUE(
        QFile::copy(snapshotOf("b"), QDir(machines()).filePath("b.sync-conflict-20260327-101010-XYZ.json")));
    SharedHistories histories = reader(cache());
    ASSERT_TRUE(histories.refresh().ok());
    const SharedHistories::Machine* b = machineOf(histories, QStringLiteral("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->conflictCopies, QStringList{"b.sync-conflict-20260327-101010-XYZ.json"});
    EXPECT_EQ(histories.machines().size(), 2u) << "this machine and b; the copy is no machine of its own";
}

TEST_F(SharedFolder, ASnapshotReplacedWhileItIsReadIsReadWholeEveryTime)
{
    // The publisher replaces b's snapshot again and again, alternating a
    // history of 40 minutes and one of 70; every reading is one of them.
    const QString shorter = history(QStringLiteral("b40"), 40);
    const QString longer = history(QStringLiteral("b70"), 70);
    ASSERT_TRUE(publish(shorter, QStringLiteral("b"), QStringLiteral("laptop")).ok());
    std::atomic<bool> done = false;
    std::atomic<int> published = 0;
    std::thread publisher([&] {
        auto a = HistoryStore::open(shorter, HistoryStore::Mode::ReadOnly);
        auto b = HistoryStore::open(longer, HistoryStore::Mode::ReadOnly);
        for (int i = 0; !done; ++i) {
            if (HistoryPublisher::publish(i % 2 ? **a : **b, sync(), MachineIdentity{"b", "laptop"}, "w",
                                          kNow)
                    .ok())
                ++published;
        }
    });
    int readings = 0;
    for (const QString& lastGood : {cache(), QString()}) {
        SharedHistories histories = reader(lastGood);
        const int before = published;
        for (int round = 0; round < 60 || published < before + 20; ++round, ++readings) {
            ASSERT_TRUE(histories.refresh().ok());
            const SharedHistories::Machine* b = machineOf(histories, QStringLiteral("b"));
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->skipped.isEmpty()) << round << ": " << b->skipped.toStdString();
            const std::optional<double> seconds = secondsOf(histories, QStringLiteral("b"));
            EXPECT_TRUE(seconds == 2400.0 || seconds == 4200.0) << round << ": " << seconds.value_or(-2);
        }
    }
    done = true;
    publisher.join();
    EXPECT_GE(readings, 120);
}

TEST_F(SharedFolder, AnotherMachineUnderThisMachinesIdIsNoticed)
{
    // A cloned system: the same id, another writer, later bookings.
    const QString mine = history(QStringLiteral("mine"), 10);
    ASSERT_TRUE(publish(history(QStringLiteral("clone"), 20), QStringLiteral("local"), QStringLiteral("here"),
                        QStringLiteral("clone"))
                    .ok());
    SharedHistories histories(SharedHistories::Options{
        sync(), MachineIdentity{QStringLiteral("local"), QStringLiteral("here")}, mine, cache(), kNow});
    ASSERT_TRUE(histories.refresh().ok());
    EXPECT_TRUE(histories.machines().front().thisMachine);
    EXPECT_TRUE(histories.machines().front().sharesId);
    EXPECT_EQ(histories.machines().size(), 1u) << "its own snapshot is not another machine";
    EXPECT_EQ(histories.takeMessages().size(), 1);

    // The publisher of this machine finds another writer's description
    // where its own was.
    HistoryPublisher publisher(
        mine, [] { return kNow; }, [](const QString&) {});
    publisher.setDestination({sync(), MachineIdentity{QStringLiteral("local"), QStringLiteral("here")}});
    publisher.publishNow();
    EXPECT_TRUE(publisher.state().sharedId) << "the clone's bookings reach beyond this history";
}

TEST_F(SharedFolder, ThePublisherWritesOnlyWhenSomethingChanged)
{
    const QString mine = history(QStringLiteral("mine"), 10);
    std::vector<QString> told;
    std::mutex toldMutex;
    HistoryPublisher publisher(
        mine, [] { return kNow; },
        [&](const QString& message) {
            std::lock_guard lock(toldMutex);
            told.push_back(message);
        });
    publisher.publishNow();
    EXPECT_FALSE(publisher.state().publishedMs) << "no folder: nothing published";
    publisher.setDestination({sync(), MachineIdentity{QStringLiteral("a"), QStringLiteral("desktop")}});
    publisher.publishNow();
    ASSERT_TRUE(publisher.state().publishedMs);
    const auto first = FileIdentity::ofPath(snapshotOf("a"));
    publisher.publishNow();
    EXPECT_EQ(FileIdentity::ofPath(snapshotOf("a")), first) << "nothing changed, nothing written";
    history(QStringLiteral("mine"), 1, kNow - 3600 * 1000);
    publisher.publishNow();
    EXPECT_NE(FileIdentity::ofPath(snapshotOf("a")), first);
    EXPECT_FALSE(publisher.state().sharedId) << "its own description is no other machine's";

    // A folder that goes away (a share unmounted) is told once, and not made.
    ASSERT_TRUE(QDir(sync()).removeRecursively());
    history(QStringLiteral("mine"), 1, kNow - 1800 * 1000);
    publisher.publishNow();
    publisher.request();
    publisher.publishNow();
    EXPECT_FALSE(QFileInfo::exists(sync()));
    EXPECT_FALSE(publisher.state().failure.isEmpty());
    ASSERT_TRUE(QDir().mkpath(sync()));
    publisher.publishNow();
    EXPECT_TRUE(publisher.state().failure.isEmpty());
    std::lock_guard lock(toldMutex);
    ASSERT_EQ(told.size(), 2u);
    EXPECT_TRUE(told[0].contains(QLatin1String("could not be published")));
    EXPECT_TRUE(told[1].contains(QLatin1String("again")));
}

// A description that is a pipe nobody writes to: opening it blocks, as a
// read from a network share whose server is gone does. The end waits for
// the publishing a short while at most, says so once, and the thread,
// answered later, calls nobody back.
TEST_F(SharedFolder, AShareThatDoesNotAnswerHoldsTheEndUpOnlyForTheWait)
{
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kWait{300};
    const QString mine = history(QStringLiteral("mine"), 10);
    ASSERT_TRUE(QDir().mkpath(machines()));
    // The last publishing asked for at the end, and one that was under way when the end came.
    for (const bool atTheEnd : {true, false}) {
        SCOPED_TRACE(atTheEnd ? "publishNow" : "the destructor");
        const QString id = atTheEnd ? QStringLiteral("a") : QStringLiteral("b");
        const QString hung = SharedHistoryFolder::descriptionPath(machines(), id);
        ASSERT_EQ(::mkfifo(QFile::encodeName(hung).constData(), 0600), 0);
        std::mutex mutex;
        QStringList told;
        int heard = 0;
        const auto started = Clock::now();
        {
            HistoryPublisher publisher(
                mine, [] { return kNow; },
                [&](const QString& message) {
                    std::lock_guard lock(mutex);
                    told << message;
                },
                kWait);
            publisher.addListener([&] {
                std::lock_guard lock(mutex);
                ++heard;
            });
            publisher.setDestination({sync(), MachineIdentity{id, QStringLiteral("desktop")}});
            if (atTheEnd) {
                EXPECT_FALSE(publisher.publishNow());
                EXPECT_FALSE(publisher.publishNow()) << "given up: not waited for again";
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
        }
        const auto took = Clock::now() - started;
        EXPECT_GE(took, kWait);
        EXPECT_LT(took, 3 * kWait + std::chrono::milliseconds(500)) << "waited once, not per call";
        {
            std::lock_guard lock(mutex);
            ASSERT_EQ(told.size(), 1) << told.join(QLatin1Char('\n')).toStdString();
            EXPECT_TRUE(told.front().contains(QLatin1String("did not answer"))) << told.front().toStdString();
            EXPECT_EQ(heard, 0);
        }

        // The share answers: the thread left behind goes on alone.
        const int fd = ::open(QFile::encodeName(hung).constData(), O_WRONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ::close(fd);
        const auto answered = Clock::now();
        struct stat info
        {
        };
        while (!(::stat(QFile::encodeName(hung).constData(), &info) == 0 && S_ISREG(info.st_mode)) &&
               Clock::now() - answered < std::chrono::seconds(10))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_TRUE(S_ISREG(info.st_mode)) << "it published when the share answered";
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::lock_guard lock(mutex);
        EXPECT_EQ(told.size(), 1);
        EXPECT_EQ(heard, 0);
    }
}

TEST(MachineIdentity, IsStableHidesTheMachineIdAndCanBeOverridden)
{
    QTemporaryDir dir;
    const QString machineId = dir.filePath(QStringLiteral("machine-id"));
    QFile file(machineId);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0123456789abcdef0123456789abcdef\n");
    file.close();

    UserDefaults defaults;
    const auto none = MachineIdentity::of(defaults, MachineIdentity::Salt::UseStored, machineId);
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none->id.isEmpty()) << "reading alone makes no salt";
    EXPECT_EQ(none->name, MachineIdentity::hostName());

    defaults.setObject(SettingsKeys::machineName, PlistValue(QStringLiteral(" Laptop ")));
    const auto made = MachineIdentity::of(defaults, MachineIdentity::Salt::Make, machineId);
    ASSERT_TRUE(made.ok());
    EXPECT_EQ(made->name, QStringLiteral("Laptop"));
    EXPECT_TRUE(MachineIdentity::isUsableId(made->id));
    EXPECT_FALSE(made->id.contains(QLatin1String("0123456789abcdef")));
    EXPECT_EQ(MachineIdentity::of(defaults, MachineIdentity::Salt::UseStored, machineId)->id, made->id);

    UserDefaults otherUser;
    EXPECT_NE(MachineIdentity::of(otherUser, MachineIdentity::Salt::Make, machineId)->id, made->id)
        << "another user's salt, another id";

    qputenv("CORVALE_MACHINE_ID", "home-b");
    EXPECT_EQ(MachineIdentity::of(defaults, MachineIdentity::Salt::UseStored, machineId)->id,
              QStringLiteral("home-b"));
    qputenv("CORVALE_MACHINE_ID", "../elsewhere");
    EXPECT_FALSE(MachineIdentity::of(defaults, MachineIdentity::Salt::UseStored, machineId).ok());
    qunsetenv("CORVALE_MACHINE_ID");
}

TEST(SharedHistoryFolderNames, TellSnapshotsDescriptionsConflictCopiesAndTheRestApart)
{
    using Kind = SharedHistoryFolder::Kind;
    const struct
    {
        const char* name;
        Kind kind;
        const char* id;
    } cases[] = {
        {"9c1b.history.sqlite", Kind::Snapshot, "9c1b"},
        {"9c1b.json", Kind::Description, "9c1b"},
        {"9c1b.history.sync-conflict-20260327-101010-ABCDEFG.sqlite", Kind::ConflictCopy, "9c1b"},
        {"9c1b.sync-conflict-20260327-101010-ABCDEFG.json", Kind::ConflictCopy, "9c1b"},
        {"9c1b.history (conflicted copy 2026-03-27).sqlite", Kind::ConflictCopy, "9c1b"},
        {".9c1b.history.sqlite.0123.tmp", Kind::Other, ""},
        {".syncthing.9c1b.history.sqlite.tmp", Kind::Other, ""},
        {"~syncthing~9c1b.history.sqlite.tmp", Kind::Other, ""},
        {"9c1b.history.sqlite-wal", Kind::Other, ""},
        {"notes.txt", Kind::Other, ""},
    };
    for (const auto& c : cases) {
        const SharedHistoryFolder::Entry entry = SharedHistoryFolder::classify(QString::fromUtf8(c.name));
        EXPECT_EQ(entry.kind, c.kind) << c.name;
        if (c.kind != Kind::Other) {
            EXPECT_EQ(entry.id, QString::fromUtf8(c.id)) << c.name;
        }
    }
}

TEST(MachineOverlapSpans, AreWhereTwoMachinesWereActiveAtOnce)
{
    const auto at = [](std::int64_t start, std::int64_t end, bool idle = false) {
        HistoryInterval interval = minuteOf(QStringLiteral("A"), QStringLiteral("w"), 1, start);
        interval.endMs = end;
        interval.idle = idle;
        return interval;
    };
    const std::vector<HistoryInterval> desk{at(0, 100), at(100, 200), at(300, 400), at(500, 600, true)};
    const std::vector<HistoryInterval> laptop{at(50, 150), at(150, 350), at(400, 450), at(550, 700)};
    const std::vector<HistoryInterval> work{at(180, 190)};
    const auto spans = MachineOverlap::spans({&desk, &laptop, &work});
    // 50-200 joined across the desk's two intervals; touching at 400 is none;
    // the desk's idle time overlaps nothing.
    EXPECT_EQ(spans, (std::vector<std::pair<std::int64_t, std::int64_t>>{{50, 200}, {300, 350}}));
    EXPECT_EQ(MachineOverlap::totalMs(spans), 200);
    EXPECT_TRUE(MachineOverlap::touches(spans, at(190, 210)));
    EXPECT_FALSE(MachineOverlap::touches(spans, at(200, 300)));
}

} // namespace
