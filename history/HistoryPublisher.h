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
// A share that hangs (a network folder whose server is gone) must not hold
// the program at its end: the last publishing is waited for a few seconds
// at most, then the share is given up for this run and said so once. The
// thread is left to end on its own whenever the share answers; what it uses
// is its own from then on, and it calls nobody back.
//
// It also notices another machine publishing under this machine's id (a
// cloned system with the same machine id and settings): a description it did
// not write replacing its own, a snapshot with later bookings than the
// history it comes from, or a sync engine's conflict copy of its files.

#include "base/Result.h"
#include "history/MachineIdentity.h"
#include "history/SharedHistoryFolder.h"
#include "history/SnapshotDescription.h"

#include <QCoreApplication>
#include <QString>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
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
    // The longest the end waits for a publishing.
    static constexpr std::chrono::milliseconds kEndWait{5000};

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
    // a failure, the return to normal, a shared id; and on the caller's when
    // the end gives up waiting. Neither it nor `now` is called once the
    // publisher has given up or is gone.
    using Reporter = std::function<void(const QString& message)>;
    using Now = std::function<std::int64_t()>;

    HistoryPublisher(QString historyPath, Now now, Reporter reporter,
                     std::chrono::milliseconds endWait = kEndWait);
    // Ends after the publishing under way, waiting for it at most `endWait`
    // (none when publishNow() gave up); what was only asked for is not done.
    ~HistoryPublisher();
    HistoryPublisher(const HistoryPublisher&) = delete;
    HistoryPublisher& operator=(const HistoryPublisher&) = delete;

    // Where to publish from now on; a new one is published to soon.
    void setDestination(const Destination& destination);
    // Asks for a publishing (from any thread); returns at once.
    void request();
    // Publishes what the history holds now and waits for it (at the end), at
    // most `endWait`: false when the folder did not answer by then. The
    // publisher then gives it up, says so, and publishes no more.
    bool publishNow();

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
    // What the publisher's thread uses, shared with it: the thread keeps it
    // for as long as it runs, also after the publisher gave up on it.
    struct Core;

    std::shared_ptr<Core> m_core;
    const std::chrono::milliseconds m_endWait;
    std::thread m_thread;
};

} // namespace corvale
