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
    auto store = HistoryStore::open(HistoryStore::pathBesideDatabase(database.mainStoreURL()));
    if (!store)
        ::_exit(3);
    const std::optional<QDateTime> resetDate =
        document.loadResult().outcome == DatabaseReadOutcome::Loaded
            ? std::optional<QDateTime>(document.tracker().lastResetDate())
            : std::nullopt;
    const Result<double> recovered =
        HistoryRecovery::recoverInto(**store, document.tracker(), database.mainStoreURL(), resetDate);
    if (!recovered || !HistoryRecovery::settle(**store, database.mainStoreURL()).ok())
        ::_exit(4);
    HistoryRecorder recorder(std::move(*store), document.tracker().clock(), [](const QString&) {});
    document.tracker().setBookingListener(&recorder);
    KillingObserver killer(recorder, killFirstSave && *recovered > 0 ? at : KillAt::Nothing);
    database.setSaveObserver(&killer);
    if (*recovered > 0)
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
bool runInProcess(const QString& databasePath, double seconds, KillAt at, bool killFirstSave = false)
{
    const pid_t child = ::fork();
    if (child == 0) {
        run(databasePath, seconds, at, killFirstSave);
        ::_exit(0);
    }
    ++g_runs;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return false;
    return at == KillAt::Nothing ? WIFEXITED(status) && WEXITSTATUS(status) == 0
                                 : WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// The seconds the next start has in the writer, after its recovery.
double secondsAtTheNextStart(const QString& databasePath)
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
    TimeStoreApp* writer = document.tracker().applicationNamed(kWriter.name);
    return writer ? writer->activeTime() : 0.0;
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
