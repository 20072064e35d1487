// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// An activator is the tracker's eye on the desktop. This base learns from the
// desktop whenever another application comes to the front, names it, tells
// the tracker, and turns window titles into document names. The window-list
// activator (TimeActivatorScreenCapture) adds the front window, the start of
// unbooked time and the compute tick.

#include "platform/DesktopPlatform.h"

#include <QString>
#include <memory>
#include <optional>

namespace corvale {

class Clock;
class Scheduler;
class TimeActivator;
class TimeTracker;

// Receives the compute tick after every window poll while registered.
class ComputeTickTarget
{
public:
    virtual ~ComputeTickTarget() = default;
    virtual void computeTime(TimeActivator* sender) = 0;
    // The steady moment by which the target needs its next tick while the
    // desktop announces no change; steadyNow (the default) for every tick.
    virtual double nextTickWanted(double steadyNow) { return steadyNow; }
};

class TimeActivator : public DesktopListener
{
public:
    // The activator the tracker uses: always the window-list one.
    static std::unique_ptr<TimeActivator> activatorForTracker(TimeTracker* tracker, DesktopPlatform& desktop,
                                                              Clock& clock, Scheduler& scheduler);

    // Keeps the tracker (not owned) and installs the front-switch handler.
    TimeActivator(TimeTracker* tracker, DesktopPlatform& desktop);
    ~TimeActivator() override;
    TimeActivator(const TimeActivator&) = delete;
    TimeActivator& operator=(const TimeActivator&) = delete;

    // Forgets the tracker: later events reach no one.
    void teardown() { m_timeTracker = nullptr; }
    TimeTracker* timeTracker() const { return m_timeTracker; }

    // False (and logged) when the desktop cannot report front switches.
    bool setupAppChangeNotification();
    // The record's name, else the name recorded for its executable path;
    // empty when neither gives one.
    QString buildAppNameForDictionary(const ActiveApplication& record) const;
    // The desktop's front application; when nothing is in front, the
    // application of the desktop's own window, else kDesktopAppName (both
    // with process 0, so that no window is taken for theirs).
    ActiveApplication frontApplication();
    // A front switch: names the new front application, lets the subclass
    // restart the unbooked time, then tells the tracker. Answers the record.
    ActiveApplication appDidChange();

    // The document name of a window title: the title without an unread
    // counter in front ("(3) "), an editor's marks of unsaved changes at
    // either end of the document's part ("*", "●", "[modified]"…) and a
    // trailing remark in parentheses ("(edited)"), its white space folded;
    // empty when nothing remains.
    static QString getDocStringNameForName(const QString& title);

    // Name of the front application as last reported by a front switch; empty
    // until the first one.
    const QString& currentAppName() const { return m_currentAppName; }

    // What the subclass adds.
    virtual void computeInfoWithAppDict(const ActiveApplication&) {}
    virtual void mainWindowDidChange() {}
    virtual void resetObservations() {}
    virtual void resetNotifications() {}
    virtual void createComputeTimerForController(ComputeTickTarget* controller) = 0;
    virtual void destroyComputeTimer() = 0;
    virtual bool computeTimerIsValid() const = 0;
    // The steady moment from which unbooked time runs; absent until the first reset.
    virtual std::optional<double> startDate() const { return std::nullopt; }
    // Whether the front window is looked up and booked on every tick.
    virtual bool trackDocumentTiming() const { return false; }
    // The ticks run at their full rate again, beginning with one now when
    // some were left out (a view began to show the times).
    virtual void resumeTicks() {}
    // Whether the last look at the front application found a window of it.
    virtual bool frontWindowSeen() const { return false; }
    // The tracker's document names changed (the private titles did): the
    // front window's is made again from its title, and a new one is told to
    // the tracker as a new title would be.
    virtual void documentNamesChanged() {}

    // DesktopListener
    void frontApplicationSwitched() override { appDidChange(); }

protected:
    DesktopPlatform& desktop() const { return m_desktop; }
    // Whether the desktop's events reach this activator.
    bool isListening() const { return m_listening; }

private:
    TimeTracker* m_timeTracker;
    DesktopPlatform& m_desktop;
    QString m_currentAppName;
    bool m_listening = false;
};

} // namespace corvale
