// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The tracker's controller: it holds the tracker, owns its run control (start,
// stop, sleep, heartbeat, the compute tick) and hands the activator's compute
// tick on to it. It knows nothing of windows: the document, the main window,
// the tray and the commands reach run control through it. Freezing is the
// tracker's (branchNode, branchUUIDs).

#include "Classes/RunControl.h"
#include "Classes/TimeActivator.h"

#include <memory>

namespace corvale {

class TimeTracker;
class UserDefaults;

class CVController : public ComputeTickTarget
{
public:
    // Starts the heartbeat. The tracker and the settings must outlive it.
    CVController(std::shared_ptr<TimeTracker> tracker, UserDefaults& defaults);
    ~CVController() override;
    CVController(const CVController&) = delete;
    CVController& operator=(const CVController&) = delete;

    TimeTracker& tracker() const { return *m_tracker; }
    // Starting, stopping, sleep, the heartbeat and the compute tick: callers
    // talk to run control itself.
    RunControl& runControl() const { return *m_runControl; }

    // The activator's compute tick goes to run control.
    void computeTime(TimeActivator* sender) override;
    double nextTickWanted(double steadyNow) override;

private:
    std::shared_ptr<TimeTracker> m_tracker;
    std::unique_ptr<RunControl> m_runControl;
};

} // namespace corvale
