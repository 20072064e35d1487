#pragma once

// The history of a running tracker: opens History.sqlite beside the
// database, adds to the store what the last run committed after its last
// save (telling the user once), and records every booking from then on. A
// history that cannot be opened or written costs a clear message, never the
// tracking: the database goes on as without it, and the file is left as it is.

#include <QCoreApplication>
#include <QString>
#include <memory>

namespace corvale {

class CorvaleDocument;
class HistoryRecorder;

class TrackHistory
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // After the database was read, before the timer starts.
    TrackHistory(CorvaleDocument& document, double commitSeconds);
    // Lets the last database write end, then commits what is left.
    ~TrackHistory();
    TrackHistory(const TrackHistory&) = delete;
    TrackHistory& operator=(const TrackHistory&) = delete;

private:
    CorvaleDocument& m_document;
    std::unique_ptr<HistoryRecorder> m_recorder;
};

} // namespace corvale
