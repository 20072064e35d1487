#pragma once

// The activator in use: it reads the desktop's list of on-screen windows ten
// times a second, takes the front window of the front application and its
// title as the document, notices when the same window changes its title, and
// after every poll sends the compute tick to the registered controller.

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

    void createComputeTimerForController(ComputeTickTarget* controller) override
    {
        m_updateController = controller;
    }
    void destroyComputeTimer() override { m_updateController = nullptr; }
    bool computeTimerIsValid() const override { return m_updateController != nullptr; }
    ComputeTickTarget* updateController() const { return m_updateController; }

    std::optional<double> startDate() const override { return m_startDate; }
    bool trackDocumentTiming() const override { return true; }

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
    Clock& m_clock;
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
};

} // namespace corvale
