// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The history of a running tracker: opens History.sqlite beside the
// database, adds to the store what the last run committed after its last
// save (telling the user once), and records every booking from then on. A
// history that cannot be opened or written costs a clear message, never the
// tracking: the database goes on as without it, and the file is left as it is.
//
// With a shared folder set ("syncFolder"), the history of the main database
// is also published there for the user's other machines: at the start,
// every five minutes, after every write of the database and at the end, on
// the publisher's own thread. A change of the folder or of the machine's
// name, here or in another process, applies at once.

#include <QCoreApplication>
#include <QString>
#include <memory>

namespace corvale {

class CorvaleDocument;
class HistoryPublisher;
class HistoryRecorder;
class ScheduledTimer;

class TrackHistory
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    // After the database was read, before the timer starts. `publishes`: the
    // database is the user's main one, whose history is this machine's.
    TrackHistory(CorvaleDocument& document, double commitSeconds, bool publishes);
    // Lets the last database write end, commits what is left, and publishes
    // it a last time.
    ~TrackHistory();
    TrackHistory(const TrackHistory&) = delete;
    TrackHistory& operator=(const TrackHistory&) = delete;

    // What records the bookings; none when the history could not be opened.
    HistoryRecorder* recorder() const { return m_recorder.get(); }
    // Null without a history, or for a database other than the main one.
    HistoryPublisher* publisher() const { return m_publisher.get(); }

private:
    void startPublishing();
    void updateDestination();

    CorvaleDocument& m_document;
    std::unique_ptr<HistoryRecorder> m_recorder;
    std::unique_ptr<HistoryPublisher> m_publisher;
    std::unique_ptr<ScheduledTimer> m_publishTimer;
    // What is posted to the loop runs only while this lives.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    int m_settingsHandler = 0;
    QString m_toldIdentityProblem;
};

} // namespace corvale
