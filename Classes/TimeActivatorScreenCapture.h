// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The activator in use: it reads the desktop's list of on-screen windows ten
// times a second, takes the front window of the front application and its
// title as the document, notices when the same window changes its title, and
// after every poll sends the compute tick to the registered controller.
//
// On a desktop that announces its changes the poll rests after a tick at which
// nothing changed: no tick runs until the desktop announces a change or the
// controller needs one (the idle threshold may be reached, a view shows the
// time). The first tick after the rest books the whole span, as the left-out
// ticks would have, and the poll goes on at its rate until a quiet tick; a
// change is then seen by the same tick as without the rest.

#include "Classes/TimeActivator.h"

#include <memory>
#include <optional>

namespace corvale {

class ScheduledTimer;

class TimeActivatorScreenCapture : public TimeActivator
{
public:
    static constexpr double kPollIntervalSeconds = 0.1;
    static constexpr double kPollToleranceSeconds = 0.05;
    // A rest never lasts longer, whatever the controller needs: a change the
    // desktop failed to announce is seen within a minute all the same.
    static constexpr double kLongestRestSeconds = 60.0;
    // Shorter rests are not worth stopping the poll for.
    static constexpr double kShortestRestSeconds = 0.2;

    // Starts the poll at once; it runs until the activator goes away, whether
    // or not the tracker is running.
    TimeActivatorScreenCapture(TimeTracker* tracker, DesktopPlatform& desktop, Clock& clock,
                               Scheduler& scheduler);
    ~TimeActivatorScreenCapture() override;

    // A front switch: the unbooked time restarts and the new front window is read.
    void computeInfoWithAppDict(const ActiveApplication& record) override;
    // Reads the front window of the process and reports a retitled window.
    // The front window is the focused one when the desktop names a normal
    // window of the process, else its topmost normal window. Process 0 (not
    // known, or a pseudo application) has no windows.
    void fastUpdateWindowNameForPID(std::int64_t processId, std::uint64_t activeWindow = 0);
    // The poll: front window, then the compute tick.
    void fastUpdateWindowName();
    // Reports the front window to the tracker.
    void mainWindowDidChange() override;
    void resetObservations() override;

    void createComputeTimerForController(ComputeTickTarget* controller) override;
    // A rest owes the controller the time since its last tick: that tick runs first.
    void destroyComputeTimer() override;
    bool computeTimerIsValid() const override { return m_updateController != nullptr; }

    std::optional<double> startDate() const override { return m_startDate; }
    bool trackDocumentTiming() const override { return true; }
    void resumeTicks() override;
    bool frontWindowSeen() const override { return m_windowUpdatingName.has_value(); }
    void documentNamesChanged() override;
    // Whether the poll is resting (no tick is due before a change or the
    // controller's moment).
    bool isResting() const { return m_restTimer != nullptr; }

    // DesktopListener
    void desktopMayHaveChanged() override;
    // A switch ends a rest too, announced as a change or not.
    void frontApplicationSwitched() override;

    // The front window's title found by the last poll (its owner's name when
    // it has none); absent when that poll found no window.
    const std::optional<QString>& windowUpdatingName() const { return m_windowUpdatingName; }
    // Which window that was: all a later poll needs to tell a retitled
    // window from another one.
    struct FrontWindow
    {
        std::int64_t ownerProcessId = 0;
        std::uint64_t windowNumber = 0;
    };
    const std::optional<FrontWindow>& lastUpdateWindowDict() const { return m_lastUpdateWindowDict; }

private:
    void startPolling();
    // After a tick: rests when the desktop announced nothing since it began.
    void restIfQuiet();
    // The first tick of the poll's grid after the moment (at least the next one).
    double nextPollTickAfter(double moment) const;
    void restUntil(double moment);
    void endRest();
    // The tracker's document name of the title (a private title is none of its own).
    QString documentNameOf(const QString& title) const;

    Clock& m_clock;
    Scheduler& m_scheduler;
    std::optional<double> m_startDate;
    std::optional<QString> m_windowUpdatingName;
    // The document name of m_windowUpdatingName, cut once per title change.
    QString m_windowDocumentName;
    std::optional<FrontWindow> m_lastUpdateWindowDict;
    // The front application read by the poll in progress, for the report of
    // the compute tick that follows it: the desktop is not asked twice a tick.
    const ActiveApplication* m_polledFront = nullptr;
    ComputeTickTarget* m_updateController = nullptr;
    std::unique_ptr<ScheduledTimer> m_updateTimer;
    std::unique_ptr<ScheduledTimer> m_restTimer;
    // The desktop announced a change since the tick in progress or the last one began.
    bool m_changeAnnounced = true;
    bool m_inTick = false;
    double m_lastTickAt = 0.0;
};

} // namespace corvale
