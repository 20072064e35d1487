// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// One run of the headless tracker on a started document: the live line, the
// end after --for seconds or at a signal, and the final save. The run ends
// with the event loop's exit status: 0 once the database is written, 1 when
// the last write failed.

#include "platform/DesktopPlatform.h"

#include <QCoreApplication>
#include <memory>
#include <optional>

namespace corvale {

class CorvaleDocument;
class LiveStatusLine;
class ScheduledTimer;
class SignalWatcher;

class TrackSession : private DesktopListener
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    struct Options
    {
        std::optional<double> forSeconds; // stop after this long
        bool liveLine = false;            // draw the line on standard output
    };

    TrackSession(CorvaleDocument& document, Options options);
    ~TrackSession();
    TrackSession(const TrackSession&) = delete;
    TrackSession& operator=(const TrackSession&) = delete;

    // Starts the timer (when the launch has not already) and the end timer.
    void start();
    // Stops the timer, waits for the save and leaves the event loop, with
    // exitStatus once the database is written.
    void stop(int exitStatus = 0);

private:
    void armDeadline();
    // The display closed under us: nothing is in front any more, so the
    // timer stops and the run ends, as at a signal, but as a failure.
    void desktopLost() override;

    CorvaleDocument& m_document;
    Options m_options;
    std::unique_ptr<LiveStatusLine> m_line;
    std::unique_ptr<SignalWatcher> m_signals;
    std::unique_ptr<ScheduledTimer> m_deadlineTimer;
    double m_deadline = 0.0;
    bool m_stopping = false;
};

} // namespace corvale
