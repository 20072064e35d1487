// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What run control shows of the timer's state. The window (toolbar button,
// taskbar badge, status menu) and the headless tracker each implement it; run
// control works without one.

namespace corvale {

class TimerStateView
{
public:
    virtual ~TimerStateView() = default;

    // The timer counts: the start/pause button reads "Pause" with the image
    // "ToolbarPause", and the application icon carries the recording badge.
    virtual void showTimerRunning() = 0;
    // The timer stopped: "Start" with "ToolbarStart", and the plain icon.
    virtual void showTimerStopped() = 0;
    // The status menu's icon and its start/pause item follow the state.
    virtual void updateMenuIconState() {}
    // After every compute tick and every settings change.
    virtual void refreshTimeSum() {}
    // After every compute tick: the entries of an open status menu.
    virtual void updateMenus() {}
    // The steady moment by which the times on show need the next tick, while
    // nothing on the desktop changes: steadyNow (the default) for every tick,
    // infinity when none are on show. A view whose times come on show calls
    // TimeActivator::resumeTicks().
    virtual double nextTickWanted(double steadyNow) const { return steadyNow; }
};

} // namespace corvale
