// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Publishes this machine's history into the folder it shares with the
// user's other machines: a snapshot of History.sqlite (SQLite's online
// backup into a temporary beside its place, flushed, renamed over it) and
// the small description beside it. It writes this machine's two files and
// nothing else: never another machine's, never the settings or the
// database. Publishing runs on a thread of its own, asked for at least every
// five minutes while tracking, after every write of the database and at the
// end; asks that come while one runs are folded into the next, and one that
// finds nothing changed since the last writes nothing.
//
// It also notices another machine publishing under this machine's id (a
// cloned system with the same machine id and settings): a description it did
// not write replacing its own, a snapshot with later bookings than the
// history it comes from, or a sync engine's conflict copy of its files.

#include "base/FileIdentity.h"
#include "base/Result.h"
#include "history/MachineIdentity.h"
#include "history/SharedHistoryFolder.h"
#include "history/SnapshotDescription.h"

#include <QCoreApplication>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace corvale {

class HistoryStore;

class HistoryPublisher
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    // Every five minutes while tracking.
    static constexpr double kPeriodSeconds = 300.0;

    struct Destination
    {
        QString syncFolder; // empty: not shared
        MachineIdentity machine;
        bool isOff() const { return syncFolder.isEmpty() || !machine.isValid(); }
        bool operator==(const Destination&) const = default;
    };
    struct State
    {
        std::optional<std::int64_t> publishedMs; // the last publishing in this run
        QString failure;                         // why the last one failed; empty: it did not
        bool sharedId = false;                   // another machine publishes under this one's id
    };
    // Called on the publisher's thread with what the user should be told:
    // a failure, the return to normal, a shared id.
    using Reporter = std::function<void(const QString& message)>;
    using Now = std::function<std::int64_t()>;

    HistoryPublisher(QString historyPath, Now now, Reporter reporter);
    // Ends after the publishing under way; what was only asked for is not done.
    ~HistoryPublisher();
    HistoryPublisher(const HistoryPublisher&) = delete;
    HistoryPublisher& operator=(const HistoryPublisher&) = delete;

    // Where to publish from now on; a new one is published to soon.
    void setDestination(const Destination& destination);
    // Asks for a publishing (from any thread); returns at once.
    void request();
    // Publishes what the history holds now and waits for it (at the end).
    void publishNow();

    State state() const;
    // Called on the publisher's thread after each publishing or failure.
    using Listener = std::function<void()>;
    int addListener(Listener listener);
    void removeListener(int token);

    // One publishing: the store's history as the machine's snapshot in the
    // folder, and its description. Answers what was published and what the
    // description in the folder said before (another run's, or nothing).
    struct Published
    {
        SnapshotDescription description;
        std::optional<SnapshotDescription> previous;
        bool conflictCopies = false; // the folder holds conflict copies of this machine's files
    };
    static Result<Published> publish(HistoryStore& source, const QString& syncFolder,
                                     const MachineIdentity& machine, const QString& writer,
                                     std::int64_t nowMs);

private:
    void run();
    void publishOnce(const Destination& destination, bool forced);
    void setState(const State& state);

    const QString m_historyPath;
    const Now m_now;
    const Reporter m_reporter;
    const QString m_writer; // this run's token in the descriptions

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Destination m_destination;
    bool m_wanted = false;
    bool m_forced = false;
    bool m_stopping = false;
    std::uint64_t m_asked = 0;
    std::uint64_t m_completed = 0;
    State m_state;
    // Apart, so that a listener is never removed while it is being called.
    std::mutex m_listenerMutex;
    std::map<int, Listener> m_listeners;
    int m_nextListener = 1;

    // Touched on the publisher's thread only.
    struct Fingerprint
    {
        Destination destination;
        QByteArray history; // HistoryStore::changeMark()
        std::optional<FileIdentity> published;
        bool operator==(const Fingerprint&) const = default;
    };
    std::optional<Fingerprint> m_lastPublished;
    Destination m_lastDestination;
    // The folder this run has published to: a description in it by another
    // writer is then another machine's.
    QString m_publishedTo;
    bool m_toldSharedId = false;
    QString m_toldFailure;

    std::thread m_thread;
};

} // namespace corvale
