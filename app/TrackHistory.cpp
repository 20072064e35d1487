#include "app/TrackHistory.h"

#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "base/Localized.h"
#include "cli/Console.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryRecovery.h"

#include <QtDebug>

namespace corvale {

namespace {

void reportWriteState(const QString& failure)
{
    // On the history's own thread: qWarning is safe there, the console stream
    // is not. The message handler names the program.
    if (failure.isEmpty())
        qWarning().noquote() << localized("the history is written again");
    else
        qWarning().noquote()
            << localized("the history could not be written: %1 - tracking goes on into the database, "
                         "and the history file is left as it is")
                   .arg(failure);
}

} // namespace

TrackHistory::TrackHistory(CorvaleDocument& document, double commitSeconds) : m_document(document)
{
    DatabaseController& database = document.database();
    const QString databasePath = database.mainStoreURL();
    Result<std::unique_ptr<HistoryStore>> store =
        HistoryStore::open(HistoryStore::pathBesideDatabase(databasePath));
    if (!store) {
        Console::error(localized("the history could not be opened: %1 - tracking goes on into the database "
                                 "without it, and the history file is left as it is")
                           .arg(store.error()));
        return;
    }
    const std::optional<QDateTime> resetDate =
        document.loadResult().outcome == DatabaseReadOutcome::Loaded
            ? std::optional<QDateTime>(document.tracker().lastResetDate())
            : std::nullopt;
    const Result<double> recovered =
        HistoryRecovery::recoverInto(**store, document.tracker(), databasePath, resetDate);
    if (!recovered)
        Console::error(localized("the history could not be read for recovery: %1").arg(recovered.error()));
    else if (Status settled = HistoryRecovery::settle(**store, databasePath); !settled.ok())
        Console::error(
            localized("the history could not record what the database holds: %1").arg(settled.error()));

    m_recorder = std::make_unique<HistoryRecorder>(std::move(*store), document.tracker().clock(),
                                                   &reportWriteState, commitSeconds);
    document.tracker().setBookingListener(m_recorder.get());
    database.setSaveObserver(m_recorder.get());
    if (recovered && *recovered > 0) {
        // Written at once, so that the recovered time is in the file and the
        // history knows it: the next start recovers nothing twice.
        database.saveSettingsToDiskAtURL();
        Console::error(HistoryRecovery::message(*recovered));
    }
}

TrackHistory::~TrackHistory()
{
    if (!m_recorder)
        return;
    m_document.database().waitForPendingWrite();
    m_document.tracker().setBookingListener(nullptr);
    m_document.database().setSaveObserver(nullptr);
    m_recorder.reset(); // commits what is left and waits for it
}

} // namespace corvale
