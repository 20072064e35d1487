// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The headless tracker's view of the timer: one line on the terminal,
// rewritten in place after the ticks, at most four times a second and only
// when its text changed.

#include "Classes/TimerStateView.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace corvale {

class Clock;
class TimeTracker;

class LiveStatusLine final : public TimerStateView
{
public:
    static constexpr double kMinimumIntervalSeconds = 0.25;

    // Writes to the file descriptor (standard output).
    LiveStatusLine(const TimeTracker& tracker, const Clock& clock, int fd);
    // Ends the line, so that what follows starts on a fresh one.
    ~LiveStatusLine() override;
    LiveStatusLine(const LiveStatusLine&) = delete;
    LiveStatusLine& operator=(const LiveStatusLine&) = delete;

    // Whether the descriptor is a terminal (there is no line otherwise).
    static bool isTerminal(int fd);

    void showTimerRunning() override {}
    void showTimerStopped() override { show(); }
    void refreshTimeSum() override;
    // The line is drawn again no sooner than kMinimumIntervalSeconds after the last.
    double nextTickWanted(double steadyNow) const override
    {
        return m_lastShown ? *m_lastShown + kMinimumIntervalSeconds : steadyNow;
    }

    // Draws the line now, whatever the time since the last one.
    void show();

private:
    int terminalColumns() const;
    void write(const QByteArray& bytes);

    const TimeTracker& m_tracker;
    const Clock& m_clock;
    int m_fd;
    std::optional<double> m_lastShown;
    QString m_lastText;
    bool m_lineOpen = false;
};

} // namespace corvale
