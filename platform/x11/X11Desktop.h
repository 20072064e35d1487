// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop on X11 and D-Bus: the front application and the window list from
// the window manager's EWMH properties, the idle time and screen saver from
// MIT-SCREEN-SAVER, input coming back from an XSync alarm, the lock, user
// switches, sleep and shutdown from logind.
//
// Everything runs on the thread of the QCoreApplication, which must exist. X
// events are read from the socket when the socket notifier says it is
// readable; every call also handles the events XCB already holds (read while
// it waited for a reply), so a poll sees the latest state. Polls with nothing
// changed make no X round trip and no system call.

#include "platform/DesktopEntryNames.h"
#include "platform/DesktopPlatform.h"
#include "platform/FrontSwitchAnnouncer.h"
#include "platform/InputIdleWatch.h"
#include "platform/dbus/DesktopBuses.h"
#include "platform/dbus/SystemPowerRegistration.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11IdleAlarm.h"
#include "platform/x11/X11ScreenSaver.h"
#include "platform/x11/X11WindowCache.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <cstdint>
#include <memory>

namespace corvale {

class LogindSessionWatcher;
class ScreenSaverWatcher;

class X11Desktop final : public DesktopPlatform
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Null, with the reason in *error, when there is no X display to track.
    // Given an idle watch (on Xwayland: the compositor's), the idle time comes
    // from it alone.
    static std::unique_ptr<X11Desktop> connect(QString* error, const DesktopBusAddresses& buses = {},
                                               std::unique_ptr<InputIdleWatch> idle = nullptr);
    ~X11Desktop() override;

    ActiveApplication activeApplication() override;
    QString bundleNameForPath(const QString& path) override;
    const std::vector<WindowRecord>& onScreenWindows() override;
    std::optional<std::uint64_t> inputIdleNanoseconds() override;
    bool watchForInput(std::uint64_t idleNanoseconds) override;
    bool inputCameBack() override;
    bool registerForSystemPower() override;
    QString systemPowerProblem() const override { return m_power.problem(); }
    void allowPowerChange() override;
    bool installFrontSwitchObserver() override;
    bool announcesChanges() const override { return true; }

    // Replies waited for on the X connection since it was opened.
    std::uint64_t repliesAwaited() const { return m_x->repliesAwaited(); }
    // Whether we hold logind's delay inhibitors (for tests).
    bool holdsSleepInhibitor() const;
    bool holdsShutdownInhibitor() const;

private:
    X11Desktop(std::unique_ptr<X11Connection> connection, const DesktopBusAddresses& buses,
               std::unique_ptr<InputIdleWatch> idle);
    void startBusWatchers();
    enum class Events
    {
        Queued,        // only what XCB already holds: no system call
        ReadSocketToo, // the socket notifier said there is more
    };
    void sync(Events events);
    // True when there was an event to handle.
    bool drainEvents(Events events);
    // After a call that may have queued events unseen by the socket notifier.
    void catchUpLater();
    void dispatch(const xcb_generic_event_t* event);
    void frontMayHaveChanged();
    // The lock or the screen saver as the session bus reports them.
    void busStateChanged();
    ActiveApplication currentFront() const;
    void connectionLost();

    std::unique_ptr<X11Connection> m_x;
    mutable DesktopEntryNames m_names; // a cache, also read by the const answers
    X11WindowCache m_windows;
    X11ScreenSaver m_screenSaver;
    X11IdleAlarm m_idleAlarm;
    std::unique_ptr<InputIdleWatch> m_idleWatch;
    QObject m_context; // owns the timers and notifier callbacks, and ends them with us
    std::unique_ptr<QSocketNotifier> m_notifier;
    DesktopBuses m_buses;
    std::unique_ptr<LogindSessionWatcher> m_session;
    std::unique_ptr<ScreenSaverWatcher> m_busScreenSaver;
    SystemPowerRegistration m_power;
    FrontSwitchAnnouncer m_frontSwitches{[this] { notifyFrontApplicationSwitched(); }};
    const std::vector<WindowRecord> m_noWindows;
    bool m_syncPending = false;
    // XCB's queue was last emptied at this activity of the connection; what was
    // learned since outside a sync (events, a reply) is yet to be looked at by one.
    std::uint64_t m_drainedAt = ~std::uint64_t{0};
    bool m_syncWanted = false;
    // An event handled since the last sync may change what the polls read.
    bool m_changeSeen = false;
    bool m_lost = false;
};

} // namespace corvale
