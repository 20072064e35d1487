// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The history of a real tracker on the scripted desktop: one interval per
// stretch, names as they were across a rename, a freeze and a reset, idle
// time noticed late moved in the history as in the store, the commit every
// 30 seconds and at a save, and the recovery of what the database missed.

#include "base/AtomicFileWriter.h"
#include "engine_test_support.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryRecovery.h"
#include "history/HistoryReport.h"
#include "plist/SettingsKeys.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>
#include <sqlite3.h>
#include <thread>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString E = QStringLiteral("Editor");
const QString B = QStringLiteral("Browser");
const QString Idle = QStringLiteral("Idle");
constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();

class HistoryOfATracker : public ::testing::Test
{
protected:
    HistoryOfATracker()
    {
        qputenv("TZ", "UTC");
        rig.desktop.followClock(rig.clock);
        recorder = std::make_unique<HistoryRecorder>(
            openStore(), rig.clock, [this](const QString& failure) { failures.push_back(failure); });
        rig.tracker->setBookingListener(recorder.get());
    }
    ~HistoryOfATracker() override
    {
        rig.tracker->setBookingListener(nullptr);
        recorder.reset();
    }

    std::unique_ptr<HistoryStore> openStore()
    {
        auto store = HistoryStore::open(dir.filePath(HistoryStore::kFileName));
        EXPECT_TRUE(store.ok()) << store.error().toStdString();
        return std::move(*store);
    }
    // What a second process reads from the file.
    std::vector<HistoryInterval> committed()
    {
        auto store = openStore();
        return store ? *store->intervals(0, kAll) : std::vector<HistoryInterval>{};
    }
    std::vector<HistoryInterval> flushed()
    {
        recorder->flush();
        return committed();
    }
    static std::map<QString, double> appTotals(const std::vector<HistoryInterval>& intervals)
    {
        std::map<QString, double> totals;
        for (const auto& app : HistoryReport::totals(intervals))
            totals[app.name] = app.seconds;
        return totals;
    }

    QTemporaryDir dir;
    EngineRig rig;
    std::vector<QString> failures;
    std::unique_ptr<HistoryRecorder> recorder;
};

TEST_F(HistoryOfATracker, OneIntervalPerStretchWithTheNamesAsTheyWereAcrossRenameFreezeAndReset)
{
    // A document saved under a new name keeps its timer: the window's new
    // title renames the node.
    rig.defaults.setBool(SettingsKeys::followWindowRenames, true);
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(60.0);
    // The title changes: the same window, under its new name from now on.
    rig.desktop.setWindowTitle(EngineRig::windowNumber(kEditor, 1), QStringLiteral("Final"));
    rig.wait(30.0);
    ASSERT_EQ(rig.windowNames(E), QStringList{QStringLiteral("Final")});
    rig.tracker->branchNode(rig.app(E)); // a fresh Editor counts on
    rig.wait(20.0);
    rig.tracker->reset();
    rig.wait(40.0);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(10.0);

    const std::vector<HistoryInterval> intervals = flushed();
    // Draft, Final, Final under the fresh node, Final after the reset, News.
    // Draft; Final, which the fresh node after the freeze and the node made
    // after the reset continue (the same name and, from the registry, the
    // same UUID); News.
    ASSERT_EQ(intervals.size(), 3u);
    EXPECT_EQ(intervals[0].window.name, QStringLiteral("Draft"));
    EXPECT_EQ(intervals[1].window.name, QStringLiteral("Final"));
    EXPECT_EQ(intervals[0].window.uuid, intervals[1].window.uuid) << "a rename keeps the node";
    for (std::size_t i = 0; i + 1 < intervals.size(); ++i)
        EXPECT_EQ(intervals[i].endMs, intervals[i + 1].startMs) << "no gap, no overlap at " << i;

    // The report of the day, against the hand-made expectation.
    const auto totals = HistoryReport::totals(intervals);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0].name, E);
    EXPECT_NEAR(totals[0].seconds, 150.0, 0.01);
    ASSERT_EQ(totals[0].windows.size(), 2u);
    EXPECT_EQ(totals[0].windows[0].name, QStringLiteral("Final"));
    EXPECT_NEAR(totals[0].windows[0].seconds, 90.0, 0.01);
    EXPECT_NEAR(totals[0].windows[1].seconds, 60.0, 0.01);
    EXPECT_EQ(totals[1].name, B);
    EXPECT_NEAR(totals[1].seconds, 10.0, 0.01);
    // The store holds only what came after the reset; the history all of it.
    EXPECT_NEAR(rig.appSeconds(E), 40.0, 1e-6);

    // A second day: the range report gives each day its own total.
    rig.controller->runControl().stopTimer();
    rig.clock.jumpWallClock(86400.0);
    rig.controller->runControl().startTimer();
    rig.wait(25.0);
    const std::vector<HistoryInterval> both = flushed();
    const QDate first(2024, 3, 4);
    const auto days = HistoryReport::dayTotals(both, first, first.addDays(1));
    ASSERT_EQ(days.size(), 2u);
    EXPECT_NEAR(days[0].second, 160.0, 0.01);
    EXPECT_NEAR(days[1].second, 25.0, 0.01);
    EXPECT_NEAR(appTotals(both)[B], 35.0, 0.01);
}

TEST_F(HistoryOfATracker, IdleNoticedLateMovesInTheHistoryAsInTheStore)
{
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(60.0);
    rig.desktop.userInput();
    rig.wait(1000.0); // idle from 60 s on; noticed at the threshold
    ASSERT_TRUE(rig.tracker->wasIdle());
    rig.desktop.userInput();
    rig.wait(10.0);

    const auto totals = appTotals(flushed());
    EXPECT_NEAR(totals.at(E), rig.appSeconds(E), 0.01);
    EXPECT_NEAR(totals.at(Idle), rig.appSeconds(Idle), 0.01);
    EXPECT_NEAR(totals.at(E), 70.0, 0.2);
}

TEST_F(HistoryOfATracker, IdleThatBeganBeforeTheRunMovesOnlyThisRunsBookings)
{
    // A previous run's interval, saved in its database, that went on for a
    // while after the user's last input.
    recorder.reset();
    {
        auto store = openStore();
        HistoryInterval earlier;
        earlier.id = 1;
        earlier.startMs = rig.clock.now().toMSecsSinceEpoch() - 50000;
        earlier.endMs = earlier.startMs + 100000;
        earlier.app = {QByteArray("old"), B, B};
        ASSERT_TRUE(store->begin().ok() && store->put(earlier).ok() && store->commit().ok());
    }
    recorder = std::make_unique<HistoryRecorder>(openStore(), rig.clock, [](const QString&) {});
    rig.tracker->setBookingListener(recorder.get());

    rig.desktop.userInput();
    rig.wait(200.0); // the user went away before the tracker started, 150 s after that run ended
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(800.0); // the threshold is reached meanwhile
    ASSERT_TRUE(rig.tracker->wasIdle());

    const auto totals = appTotals(flushed());
    EXPECT_NEAR(totals.at(B), 100.0, 1e-9) << "the earlier run's time stays as it was";
    EXPECT_EQ(totals.count(E), 0u);
    EXPECT_NEAR(rig.appSeconds(E), 0.0, 1e-6);
    EXPECT_NEAR(totals.at(Idle), rig.appSeconds(Idle), 0.01) << "the time before the start is booked nowhere";
}

TEST_F(HistoryOfATracker, AWallClockSetBackLosesNoBookedTime)
{
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(60.0);
    rig.clock.jumpWallClock(-3600.0);
    rig.wait(60.0);
    const std::vector<HistoryInterval> intervals = flushed();
    EXPECT_NEAR(appTotals(intervals).at(E), rig.appSeconds(E), 0.01);
    for (std::size_t i = 0; i + 1 < intervals.size(); ++i)
        EXPECT_LE(intervals[i].endMs, intervals[i + 1].startMs);
}

TEST_F(HistoryOfATracker, CommitsWithinThirtySecondsAndAtASaveWhichRecordsTheMomentSavedThrough)
{
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(29.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_TRUE(committed().empty()) << "nothing yet before 30 seconds";
    rig.wait(1.1);
    std::vector<HistoryInterval> seen;
    for (int i = 0; i < 100 && seen.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        seen = committed();
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].durationMs() / 1000.0, 30.0, 0.15);

    rig.wait(12.0);
    DatabaseSaveObserver::SaveHooks save = recorder->mainDatabaseWillSave();
    save.beforeReplace(
        FileIdentity{}); // the bookings up to the snapshot are committed before the file is replaced
    EXPECT_NEAR(committed().back().endMs, rig.clock.now().toMSecsSinceEpoch(), 100);
    rig.wait(5.0); // booked after the snapshot
    save.writeEnded(Status::success());
    recorder->flush();
    auto store = openStore();
    ASSERT_TRUE(store->savedThrough());
    EXPECT_EQ(*store->savedThrough(), rig.clock.now().toMSecsSinceEpoch() - 5000);

    // A failed write moves nothing.
    recorder->mainDatabaseWillSave().writeEnded(Status::failure(QStringLiteral("disk full")));
    recorder->flush();
    EXPECT_EQ(*store->savedThrough(), rig.clock.now().toMSecsSinceEpoch() - 5000);
    EXPECT_TRUE(failures.empty());
}

TEST_F(HistoryOfATracker, RecoveryAddsWhatTheDatabaseMissedOnceByUuidOrName)
{
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(20.0);
    recorder->mainDatabaseWillSave().writeEnded(Status::success()); // the file holds these 20 s
    rig.wait(15.0);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(7.0);
    rig.controller->runControl().stopTimer();
    recorder->flush();

    // The next start reads the database as it was at the save.
    EngineRig next;
    TimeStoreApp* editor = next.tracker->addWindowWithName(E, 20.0);
    editor->setUuid(rig.app(E)->uuid());
    editor->windowStoreForName(QStringLiteral("Draft"), std::nullopt)->addTimeInterval(20.0);
    auto store = openStore();
    const QString databasePath = dir.filePath(QStringLiteral("none.cvd"));
    const Result<double> added =
        HistoryRecovery::recoverInto(*store, *next.tracker, databasePath, std::nullopt);
    ASSERT_TRUE(added.ok());
    EXPECT_NEAR(*added, 22.0, 0.01);
    EXPECT_NEAR(next.appSeconds(E), 35.0, 0.01);
    EXPECT_NEAR(next.windowSeconds(E, QStringLiteral("Draft")), 35.0, 0.01);
    EXPECT_NEAR(next.appSeconds(B), 7.0, 0.01) << "an application the database never saw is made";
    EXPECT_NEAR(next.windowSeconds(B, QStringLiteral("News")), 7.0, 0.01);
    EXPECT_EQ(HistoryRecovery::message(*added).toStdString(),
              "recovered 22 seconds booked after the last save");
    EXPECT_EQ(HistoryRecovery::message(14 * 60 + 10).toStdString(),
              "recovered 14 minutes booked after the last save");

    // A reset recorded in the file after those bookings: nothing is missing.
    EngineRig cleared;
    EXPECT_NEAR(*HistoryRecovery::recoverInto(*store, *cleared.tracker, databasePath, rig.clock.now()), 0.0,
                1e-9);
}

// A save that put its file in place, but whose completion was never
// recorded (a kill): the history knows the file by the identity it recorded
// before the replacement, whatever saves were begun and killed after it.
TEST_F(HistoryOfATracker, AWriteThatEndedBeforeItsMomentWasRecordedIsToldByTheFileItNamed)
{
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(20.0);
    const QString databasePath = dir.filePath(QStringLiteral("written.cvd"));
    ASSERT_TRUE(AtomicFileWriter::writeFile(databasePath, "as the run before left it").ok());
    const auto save = [&](AtomicFileWriter& file) {
        EXPECT_TRUE(file.open().ok());
        EXPECT_TRUE(file.write("the snapshot"));
        const Result<FileIdentity> written = file.flush();
        EXPECT_TRUE(written.ok());
        recorder->mainDatabaseWillSave().beforeReplace(*written);
        recorder->flush();
    };
    AtomicFileWriter first(databasePath);
    save(first);
    const std::int64_t firstThrough = rig.clock.now().toMSecsSinceEpoch();
    auto store = openStore();
    EXPECT_EQ(HistoryRecovery::heldThrough(*store, databasePath), std::nullopt) << "not in place yet";
    ASSERT_TRUE(first.commit().ok());
    EXPECT_EQ(HistoryRecovery::heldThrough(*store, databasePath), firstThrough) << "in place: it completed";

    // The next save is recorded, and killed before its file is in place.
    rig.wait(10.0);
    AtomicFileWriter second(databasePath);
    save(second);
    EXPECT_EQ(store->pendingSaves().size(), 2u);
    EXPECT_EQ(HistoryRecovery::heldThrough(*store, databasePath), firstThrough);
    // The next start records it before anything else.
    ASSERT_TRUE(HistoryRecovery::settle(*store, databasePath).ok());
    EXPECT_EQ(store->savedThrough(), firstThrough);
    EXPECT_TRUE(store->pendingSaves().empty());
    second.cancel();
}

// A history of the earlier layout names its one pending save by the moment
// its write started: a file changed after it is that save's.
TEST_F(HistoryOfATracker, AnOlderPendingSaveIsToldByTheFileTime)
{
    const QString databasePath = dir.filePath(QStringLiteral("written.cvd"));
    const std::int64_t started = rig.clock.now().toMSecsSinceEpoch();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(dir.filePath(HistoryStore::kFileName)).constData(), &db),
                  SQLITE_OK);
        const QByteArray sql = "INSERT INTO meta VALUES('pendingThrough', 500), ('pendingStarted', " +
                               QByteArray::number(started) + ")";
        ASSERT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
    auto store = openStore();
    QFile file(databasePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(rig.clock.now().addSecs(-60), QFileDevice::FileModificationTime));
    EXPECT_EQ(HistoryRecovery::heldThrough(*store, databasePath), std::nullopt) << "older than the write";
    ASSERT_TRUE(file.setFileTime(rig.clock.now().addMSecs(5), QFileDevice::FileModificationTime));
    file.close();
    EXPECT_EQ(HistoryRecovery::heldThrough(*store, databasePath), 500);
    ASSERT_TRUE(HistoryRecovery::settle(*store, databasePath).ok());
    EXPECT_EQ(store->olderPendingSave(), std::nullopt);
    EXPECT_EQ(store->savedThrough(), 500);
}

} // namespace
