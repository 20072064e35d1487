// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the tracking engine needs of the desktop, and nothing more. The X11 and
// D-Bus implementation lives in platform/x11, the scripted fake for tests in
// platform/fake.

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvale {

// The front application as the desktop names it.
struct ActiveApplication
{
    QString name; // display name; may be empty
    QString path; // the executable (or bundle) path; may be empty
    std::int64_t processId = 0;
    // The window that has the input focus, when the desktop names one; 0 when
    // it does not. On window managers that focus without raising it need not
    // be the topmost window of the process.
    std::uint64_t activeWindow = 0;
};

// One entry of the on-screen window list.
struct WindowRecord
{
    int layer = 0; // 0 for normal document windows
    std::int64_t ownerProcessId = 0;
    std::uint64_t windowNumber = 0; // stable for the window's lifetime
    std::optional<QString> title;   // absent when the window has none
    QString ownerName;
    bool desktop = false; // the desktop's own window (the background with its icons)

    bool operator==(const WindowRecord&) const = default;
};

enum class PowerMessage
{
    CanSleep,
    WillSleep,
    WillNotSleep,
    HasPoweredOn
};

// Receives the desktop's events, always on the main thread. Every handler has
// an empty default, so a listener overrides only what it cares about.
class DesktopListener
{
public:
    virtual ~DesktopListener() = default;
    virtual void frontApplicationSwitched() {}
    // CanSleep and WillSleep wait for DesktopPlatform::allowPowerChange().
    virtual void powerMessage(PowerMessage) {}
    virtual void sessionResignedActive() {}
    virtual void sessionBecameActive() {}
    virtual void willPowerOff() {}
    // The desktop went away for good (the display closed): nothing more will
    // be reported, and what was reported last is no longer true.
    virtual void desktopLost() {}
    // Something a poll reads may differ now: the front application, the window
    // list or a title, the screen saver, the lock, input after a watch. Sent
    // only by desktops whose announcesChanges() is true, from the event loop
    // or from within a poll.
    virtual void desktopMayHaveChanged() {}
};

class DesktopPlatform
{
public:
    virtual ~DesktopPlatform() = default;

    // All empty (no name, no path, process 0) when nothing is in front: the
    // last window closed, or the desktop clicked.
    virtual ActiveApplication activeApplication() = 0;
    // The application name recorded for an executable or bundle path, used when
    // the active application has no name of its own. Empty when unknown.
    virtual QString bundleNameForPath(const QString& path) = 0;

    // On-screen windows, front to back. The reference stays valid until the
    // next call; implementations keep a cache so that a poll costs nothing when
    // nothing changed.
    virtual const std::vector<WindowRecord>& onScreenWindows() = 0;

    // Nanoseconds since the last keyboard or mouse input, or nothing when the
    // desktop cannot tell.
    virtual std::optional<std::uint64_t> inputIdleNanoseconds() = 0;
    // For a user who counts as idle: after a reading of inputIdleNanoseconds()
    // that returned idleNanoseconds, the desktop notices the next keyboard or
    // mouse input itself, so that the idle time need not be asked for on every
    // tick. False when the desktop cannot; a later call replaces the watch.
    virtual bool watchForInput(std::uint64_t /*idleNanoseconds*/) { return false; }
    // Whether input came after the last watchForInput(), from what the desktop
    // already knows (no round trip). True when nothing is watched.
    virtual bool inputCameBack() { return true; }

    // Starts delivering power messages. False when the desktop cannot.
    virtual bool registerForSystemPower() = 0;
    // Why registerForSystemPower() failed, in words for the user; empty when
    // it did not fail or the desktop cannot tell.
    virtual QString systemPowerProblem() const { return {}; }
    // Lets a pending sleep proceed (answers CanSleep/WillSleep).
    virtual void allowPowerChange() = 0;

    // False when front switches cannot be observed; windows are then still polled.
    virtual bool installFrontSwitchObserver() = 0;

    // Whether every change of what the polls read is announced with
    // desktopMayHaveChanged(), so that a poller may rest while none comes. The
    // time since the last input is the exception: it grows on its own, and
    // only input after watchForInput() is announced.
    virtual bool announcesChanges() const { return false; }

    void addListener(DesktopListener* listener);
    void removeListener(DesktopListener* listener);

protected:
    // For implementations: delivers to every listener registered at the time of the call.
    void notifyFrontApplicationSwitched();
    void notifyPowerMessage(PowerMessage message);
    void notifySessionResignedActive();
    void notifySessionBecameActive();
    void notifyWillPowerOff();
    void notifyDesktopLost();
    void notifyDesktopMayHaveChanged();

private:
    template <typename F> void each(F f);
    std::vector<DesktopListener*> m_listeners;
};

} // namespace corvale
