// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Kills in a row at the two moments a save has: after the history has named
// the new file as a pending save but before the file is in place, and after
// the file is in place but before the history has recorded that. Each run is
// a process of its own (forked, killed with SIGKILL), starting as a tracker
// starts (the steps of TrackHistory: recover what the file misses, settle the
// pending saves, record, save what was recovered) and saving as a power-off
// does. Whatever the sequence, the last start has every booked second once.

#include "document_test_support.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryRecovery.h"
#include "history/TimeAmender.h"

#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

enum class KillAt
{
    Nothing,       // the run ends as a power-off ends it
    PendingRecord, // the history names the new file; the file is not in place
    Replacement,   // the file is in place; the history does not know yet
};

// The recorder's hooks, with a kill at the moment asked for.
class KillingObserver : public DatabaseSaveObserver
{
public:
    KillingObserver(DatabaseSaveObserver& inner, KillAt at) : m_inner(inner), m_at(at) {}
    SaveHooks mainDatabaseWillSave() override
    {
        SaveHooks hooks = m_inner.mainDatabaseWillSave();
        if (m_at == KillAt::PendingRecord) {
            hooks.beforeReplace = [inner = hooks.beforeReplace](const FileIdentity& written) {
                if (inner)
                    inner(written);
                std::raise(SIGKILL);
            };
        } else if (m_at == KillAt::Replacement) {
            hooks.writeEnded = [](const Status&) { std::raise(SIGKILL); };
        }
        return hooks;
    }

private:
    DatabaseSaveObserver& m_inner;
    KillAt m_at;
};

// The runs come an hour after one another.
int g_runs = 0;

// The steps of a tracker's start: the file's missing bookings (and amends)
// recovered, the pending saves settled, the recorder made. Answers the
// recorder, and the seconds recovered in `recovered`.
std::unique_ptr<HistoryRecorder> startRecording(CorvaleDocument& document, double& recovered)
{
    DatabaseController& database = document.database();
    auto store = HistoryStore::open(HistoryStore::pathBesideDatabase(database.mainStoreURL()));
    if (!store)
        ::_exit(3);
    const std::optional<QDateTime> resetDate =
        document.loadResult().outcome == DatabaseReadOutcome::Loaded
            ? std::optional<QDateTime>(document.tracker().lastResetDate())
            : std::nullopt;
    const Result<double> added =
        HistoryRecovery::recoverInto(**store, document.tracker(), database.mainStoreURL(), resetDate);
    if (!added || !HistoryRecovery::settle(**store, database.mainStoreURL()).ok())
        ::_exit(4);
    recovered = *added;
    return std::make_unique<HistoryRecorder>(std::move(*store), document.tracker().clock(),
                                             [](const QString&) {});
}

// One run of a tracker on the database: starts, counts `seconds` in the
// writer, and saves as a power-off does, killed where asked. `killFirstSave`
// kills the save that writes what the start recovered, if there is one.
void run(const QString& databasePath, double seconds, KillAt at, bool killFirstSave)
{
    DocumentRig rig;
    rig.clock.jumpWallClock(3600.0 * g_runs);
    rig.bringToFront(kWriter, QStringLiteral("Draft"));
    CorvaleDocument& document = rig.launch(databasePath);
    DatabaseController& database = document.database();
    double recovered = 0;
    const std::unique_ptr<HistoryRecorder> started = startRecording(document, recovered);
    HistoryRecorder& recorder = *started;
    document.tracker().setBookingListener(&recorder);
    KillingObserver killer(recorder, killFirstSave && recovered > 0 ? at : KillAt::Nothing);
    database.setSaveObserver(&killer);
    if (recovered > 0)
        database.saveSettingsToDiskAtURL().wait();
    KillingObserver later(recorder, at);
    database.setSaveObserver(&later);
    rig.controller().runControl().startTimer();
    rig.clock.advance(seconds);
    rig.desktop.sendWillPowerOff();
    if (at != KillAt::Nothing)
        ::_exit(5); // the kill did not come
    document.tracker().setBookingListener(nullptr);
    database.setSaveObserver(nullptr);
}

// The run in a process of its own: true when it ended as asked.
bool inProcess(const std::function<void()>& body, bool killed)
{
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        ::_exit(0);
    }
    ++g_runs;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return killed ? WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL
                  : WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool runInProcess(const QString& databasePath, double seconds, KillAt at, bool killFirstSave = false)
{
    return inProcess([&] { run(databasePath, seconds, at, killFirstSave); }, at != KillAt::Nothing);
}

// The seconds the next start has in the writer (or another application),
// after its recovery.
double secondsAtTheNextStart(const QString& databasePath, const QString& appName = kWriter.name)
{
    DocumentRig rig;
    rig.clock.jumpWallClock(3600.0 * g_runs++);
    CorvaleDocument& document = rig.launch(databasePath);
    auto store = HistoryStore::open(HistoryStore::pathBesideDatabase(databasePath));
    EXPECT_TRUE(store.ok()) << store.error().toStdString();
    if (!store)
        return -1;
    const std::optional<QDateTime> resetDate =
        document.loadResult().outcome == DatabaseReadOutcome::Loaded
            ? std::optional<QDateTime>(document.tracker().lastResetDate())
            : std::nullopt;
    EXPECT_TRUE(HistoryRecovery::recoverInto(**store, document.tracker(), databasePath, resetDate).ok());
    TimeStoreApp* app = document.tracker().applicationNamed(appName);
    return app ? app->activeTime() : 0.0;
}

} // namespace

TEST(KillSequence, NoSequenceOfKillsCountsASecondTwice)
{
    struct Case
    {
        const char* what;
        KillAt first;
        KillAt second;
        bool secondKilledInItsRecoverySave; // before it counts its 5 s
    };
    const Case cases[] = {
        // The run before had saved and put its file in place; the next one is
        // killed in its first save: the file is not taken for the older one.
        {"in place, then a pending record", KillAt::Replacement, KillAt::PendingRecord, false},
        {"in place twice", KillAt::Replacement, KillAt::Replacement, false},
        // The file misses the first run's save; the next start recovers it and
        // is killed in the save of what it recovered.
        {"pending, then the recovery's save pending", KillAt::PendingRecord, KillAt::PendingRecord, true},
        {"pending, then the recovery's save in place", KillAt::PendingRecord, KillAt::Replacement, true},
        {"pending, then a later save in place", KillAt::PendingRecord, KillAt::Replacement, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("Primary Database.cvd"));
        ASSERT_TRUE(runInProcess(database, 10.0, KillAt::Nothing)) << "a clean run: 10 s";
        ASSERT_TRUE(runInProcess(database, 20.0, c.first)) << "killed: 20 s";
        ASSERT_TRUE(runInProcess(database, 5.0, c.second, c.secondKilledInItsRecoverySave)) << "killed: 5 s";
        EXPECT_NEAR(secondsAtTheNextStart(database), c.secondKilledInItsRecoverySave ? 30.0 : 35.0, 0.01);
    }
}

namespace {

// A run that starts as a tracker starts, counts 4 of the writer's first
// 10 s for the viewer, and writes the database, killed where asked; or
// killed before the write begins (`beforeTheWrite`).
void amendRun(const QString& databasePath, KillAt at, bool beforeTheWrite)
{
    DocumentRig rig;
    rig.clock.jumpWallClock(3600.0 * g_runs);
    CorvaleDocument& document = rig.launch(databasePath);
    double recovered = 0;
    const std::unique_ptr<HistoryRecorder> recorder = startRecording(document, recovered);
    document.tracker().setBookingListener(recorder.get());
    TimeAmender::Request request;
    const std::int64_t first = ManualClock().now().toMSecsSinceEpoch();
    request.fromMs = first + 2000;
    request.toMs = first + 6000;
    request.madeMs = rig.clock.now().toMSecsSinceEpoch();
    request.target = TimeAmender::applicationTarget(document.tracker(), kViewer.name);
    if (!recorder->amend(document.tracker(), request))
        ::_exit(6);
    if (beforeTheWrite)
        std::raise(SIGKILL);
    KillingObserver killer(*recorder, at);
    document.database().setSaveObserver(&killer);
    document.database().saveSettingsToDiskAtURL().wait();
    document.database().waitForPendingWrite();
    if (at != KillAt::Nothing)
        ::_exit(5);
    document.tracker().setBookingListener(nullptr);
    document.database().setSaveObserver(nullptr);
}

} // namespace

TEST(KillSequence, AnAmendKilledBetweenItsTwoWritesCountsOnce)
{
    struct Case
    {
        const char* what;
        KillAt at;
        bool beforeTheWrite;
    };
    const Case cases[] = {
        {"the history amended, the database not written", KillAt::Nothing, true},
        {"the new file named, not in place", KillAt::PendingRecord, false},
        {"the new file in place, the history not told", KillAt::Replacement, false},
        {"not killed", KillAt::Nothing, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString database = dir.filePath(QStringLiteral("Primary Database.cvd"));
        g_runs = 0;
        ASSERT_TRUE(runInProcess(database, 10.0, KillAt::Nothing)) << "a clean run: 10 s";
        ASSERT_TRUE(inProcess([&] { amendRun(database, c.at, c.beforeTheWrite); },
                              c.beforeTheWrite || c.at != KillAt::Nothing));
        EXPECT_NEAR(secondsAtTheNextStart(database), 6.0, 0.01);
        EXPECT_NEAR(secondsAtTheNextStart(database, kViewer.name), 4.0, 0.01);
        // A start that recovers and writes, then one more: still once.
        ASSERT_TRUE(runInProcess(database, 0.0, KillAt::Nothing));
        EXPECT_NEAR(secondsAtTheNextStart(database), 6.0, 0.01);
        EXPECT_NEAR(secondsAtTheNextStart(database, kViewer.name), 4.0, 0.01);
    }
}
