// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/TrackSession.h"

#include "Classes/CVController.h"
#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "base/Localized.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/LiveStatusLine.h"
#include "cli/SignalWatcher.h"
#include "platform/Clock.h"

#include <QCoreApplication>
#include <algorithm>
#include <unistd.h>

namespace corvale {

namespace {

// Timers count milliseconds in an int; a longer run is waited for in steps.
constexpr double kLongestWaitSeconds = 86400.0;
// Timers fire to the millisecond; closer than this to the end is the end.
constexpr double kDeadlineSlackSeconds = 0.002;

} // namespace

TrackSession::TrackSession(CorvaleDocument& document, Options options)
    : m_document(document), m_options(options)
{
    m_signals = std::make_unique<SignalWatcher>([this](int) { stop(); });
    m_document.tracker().desktop().addListener(this);
    if (m_options.liveLine) {
        TimeTracker& tracker = m_document.tracker();
        m_line = std::make_unique<LiveStatusLine>(tracker, tracker.clock(), STDOUT_FILENO);
        m_document.controller().runControl().setTimerStateView(m_line.get());
    }
}

TrackSession::~TrackSession()
{
    m_document.tracker().desktop().removeListener(this);
    m_document.controller().runControl().setTimerStateView(nullptr);
}

void TrackSession::desktopLost()
{
    Console::error(localized("the display went away; stopping the timer"));
    stop(ExitStatus::Failure);
}

void TrackSession::start()
{
    CVController& controller = m_document.controller();
    if (!controller.runControl().isRunning())
        controller.runControl().startTimer();
    if (m_options.forSeconds) {
        m_deadline = m_document.tracker().clock().steadySeconds() + *m_options.forSeconds;
        armDeadline();
    }
}

void TrackSession::armDeadline()
{
    // Waited for on the event loop even when it is already due: leaving the
    // loop before it runs would be lost.
    const double left = m_deadline - m_document.tracker().clock().steadySeconds();
    m_deadlineTimer = m_document.tracker().scheduler().schedule(
        std::clamp(left, 0.0, kLongestWaitSeconds), 0.0, false, [this] {
            if (m_deadline - m_document.tracker().clock().steadySeconds() < kDeadlineSlackSeconds)
                stop();
            else
                armDeadline();
        });
}

void TrackSession::stop(int exitStatus)
{
    if (m_stopping)
        return;
    m_stopping = true;
    m_deadlineTimer.reset();
    // Books up to the last tick, clears the running flag and saves.
    m_document.controller().runControl().stopTimer();
    const Status written = m_document.database().waitForPendingWrite();
    if (m_line) {
        m_line->show();
        m_document.controller().runControl().setTimerStateView(nullptr);
        m_line.reset(); // ends the line
    }
    if (!written.ok()) {
        Console::error(localized("the database could not be saved: %1").arg(written.error()));
        QCoreApplication::exit(ExitStatus::Failure);
        return;
    }
    QCoreApplication::exit(exitStatus);
}

} // namespace corvale
