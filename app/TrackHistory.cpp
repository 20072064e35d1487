// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/TrackHistory.h"

#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "base/Localized.h"
#include "cli/Console.h"
#include "files/PeriodicSchedule.h"
#include "history/HistoryPublisher.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryRecovery.h"
#include "history/HistoryStore.h"
#include "platform/Clock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QDateTime>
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

void reportPublishing(const QString& message)
{
    // On the publisher's own thread, as above.
    qWarning().noquote() << message;
}

} // namespace

TrackHistory::TrackHistory(CorvaleDocument& document, double commitSeconds, bool publishes)
    : m_document(document)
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
    if (publishes)
        startPublishing();
}

TrackHistory::~TrackHistory()
{
    if (!m_recorder)
        return;
    if (m_publisher)
        m_document.database().defaults().removeChangeHandler(m_settingsHandler);
    m_publishTimer.reset();
    m_document.database().waitForPendingWrite();
    m_document.tracker().setBookingListener(nullptr);
    m_document.database().setSaveObserver(nullptr);
    m_recorder.reset(); // commits what is left and waits for it
    if (m_publisher) {
        m_publisher->publishNow();
        m_publisher.reset();
    }
}

void TrackHistory::startPublishing()
{
    const QString historyPath = HistoryStore::pathBesideDatabase(m_document.database().mainStoreURL());
    // The moment a snapshot was written is the wall clock's, read on the
    // publisher's thread.
    m_publisher = std::make_unique<HistoryPublisher>(
        historyPath, [] { return QDateTime::currentMSecsSinceEpoch(); }, &reportPublishing);
    HistoryPublisher* publisher = m_publisher.get();
    m_recorder->setAfterSave([publisher] { publisher->request(); });
    Scheduler& scheduler = m_document.tracker().scheduler();
    // What the last half minute booked goes along: committed first.
    m_publishTimer = scheduler.schedule(HistoryPublisher::kPeriodSeconds, 10.0, true, [this, publisher] {
        m_recorder->commitThen([publisher] { publisher->request(); });
    });
    // Read outside the store's own notice, which a new salt would re-enter.
    m_settingsHandler =
        m_document.database().defaults().addChangeHandler([this, &scheduler](const QString& key) {
            if (key == SettingsKeys::syncFolder || key == SettingsKeys::machineName ||
                key == SettingsKeys::machineSalt)
                scheduler.post([this, alive = std::weak_ptr<int>(m_alive)] {
                    if (alive.lock())
                        updateDestination();
                });
        });
    updateDestination();
}

void TrackHistory::updateDestination()
{
    UserDefaults& defaults = m_document.database().defaults();
    HistoryPublisher::Destination destination;
    destination.syncFolder =
        PeriodicSchedule::expandTilde(defaults.stringForKey(SettingsKeys::syncFolder).trimmed());
    if (!destination.syncFolder.isEmpty()) {
        const Result<MachineIdentity> machine = MachineIdentity::of(defaults, MachineIdentity::Salt::Make);
        if (machine) {
            destination.machine = *machine;
            m_toldIdentityProblem.clear();
        } else if (machine.error() != m_toldIdentityProblem) {
            m_toldIdentityProblem = machine.error();
            Console::error(tr("the history is not shared: %1").arg(machine.error()));
        }
    }
    m_publisher->setDestination(destination);
}

} // namespace corvale
