// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Keeps the history of a running tracker: listens to its bookings, joins the
// ticks of one application, window and idle state into one interval, and
// commits what it gathered at least every commitSeconds (every second period
// while only the open interval grew: a tracker at rest wakes for it half as
// often) and at every write of the main database, through the worker. After
// each completed write of the database it records the moment the file holds
// the bookings through.
// Everything here runs on the main thread except what the worker does.

#include "Classes/BookingListener.h"
#include "files/DatabaseSaveObserver.h"
#include "history/HistoryInterval.h"
#include "history/HistoryWorker.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace corvale {

class Clock;
class TimeStoreNode;

class HistoryRecorder : public BookingListener, public DatabaseSaveObserver
{
public:
    static constexpr double kCommitSeconds = 30.0;
    // A booking that starts within this of the interval's end continues it.
    static constexpr std::int64_t kJoinGapMs = 1500;
    // The longest a database write waits for the history to catch up.
    static constexpr int kLongestWaitBeforeSaveSeconds = 3;

    // Takes the opened store over (its worker owns it from now on).
    HistoryRecorder(std::unique_ptr<HistoryStore> store, const Clock& clock, HistoryWorker::Reporter reporter,
                    double commitSeconds = kCommitSeconds);
    // Commits what is left and waits for it.
    ~HistoryRecorder() override;

    void didBook(const Booking& booking) override;
    void didMoveToIdle(qint64 sinceMs, const TimeStoreApp& idleApp) override;
    // The next commit's moment: a booking then commits what was gathered.
    double nextBookingWanted() const override
    {
        return m_lastCommit + (m_closed.empty() ? 2.0 : 1.0) * m_commitSeconds;
    }
    SaveHooks mainDatabaseWillSave() override;

    // Hands what was gathered since the last commit to the worker.
    void commit();
    // commit(), then waits until the worker has written it.
    void flush();
    // commit(), then calls `then` on the worker's thread once that is written
    // (or has failed).
    void commitThen(std::function<void()> then);
    // Called on the worker's thread each time the completion of a database
    // write is recorded: the history then holds every booking the file holds.
    void setAfterSave(std::function<void()> hook) { m_afterSave = std::move(hook); }

    // The end of the last booking (or of the history when nothing was booked
    // in this run): the moment a snapshot of the store holds the bookings through.
    std::optional<std::int64_t> bookedThroughMs() const { return m_bookedThroughMs; }

    // What a reader of the file does not find there yet: the intervals
    // handed to the worker and not yet written, those gathered since, and
    // the one still open (even when the file holds an earlier end of it),
    // each once, by id, in order of start. A view adds these to what it
    // reads, leaving out the file's rows of the same ids.
    std::vector<HistoryInterval> unwritten() const;
    // The interval bookings go to now, if any.
    const std::optional<HistoryInterval>& openInterval() const { return m_open; }
    // Called on the worker's thread after each batch of intervals is
    // written: a reader finds more in the file now. Cleared (an empty
    // function), it is not called again.
    void setWrittenListener(std::function<void()> listener);

private:
    static HistoryNode nodeOf(const TimeStoreNode* node);
    // The node is the one recorded, under the same names (no copies made:
    // this runs on every tick).
    static bool isSameNode(const HistoryNode& recorded, const TimeStoreNode* node);
    void open(HistoryInterval interval);

    const Clock& m_clock;
    std::unique_ptr<HistoryWorker> m_worker;
    double m_commitSeconds;
    double m_lastCommit;
    std::int64_t m_lastId = 0;
    std::optional<std::int64_t> m_bookedThroughMs;
    std::optional<HistoryInterval> m_open;
    std::vector<HistoryInterval> m_closed;
    bool m_openChanged = false;
    // Batches handed to the worker and not yet written, oldest first. The
    // worker writes them in order, so one written means all before it are.
    struct InFlight
    {
        std::uint64_t batch;
        std::vector<HistoryInterval> intervals;
    };
    mutable std::mutex m_inFlightMutex;
    std::deque<InFlight> m_inFlight;
    std::uint64_t m_lastBatch = 0;
    struct Listener
    {
        std::mutex mutex;
        std::function<void()> call;
    };
    std::shared_ptr<Listener> m_writtenListener = std::make_shared<Listener>();
    std::function<void()> m_afterSave;
};

} // namespace corvale
