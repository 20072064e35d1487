// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop on Wayland: the front window and the window list from the
// source chosen for the session (wlroots' foreign-toplevel protocol, our KWin
// script or our GNOME Shell extension), the idle time from the compositor's
// idle notifications or Mutter's idle monitor, the lock from the desktop's
// screen saver and logind, sleep and shutdown from logind.
//
// Events keep a cache on the main loop; a poll reads it and makes no round
// trip to the compositor.

#include "platform/DesktopEntryNames.h"
#include "platform/DesktopPlatform.h"
#include "platform/FrontSwitchAnnouncer.h"
#include "platform/dbus/DesktopBuses.h"
#include "platform/dbus/SystemPowerRegistration.h"
#include "platform/wayland/SourceSelector.h"
#include "platform/wayland/ToplevelList.h"
#include "platform/wayland/WaylandIdleWatch.h"

#include <QCoreApplication>
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

namespace corvale {

class BusFrontWindowSource;
class LogindSessionWatcher;
class ScreenSaverWatcher;
class WaylandConnection;
class WlrToplevelSource;

class WaylandDesktop final : public DesktopPlatform
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    struct Options
    {
        // How long without input before the idle source tells us.
        std::chrono::milliseconds idleTimeout = WaylandIdleWatch::kDefaultTimeout;
    };

    // What the session offers: the compositor's globals, and the shells' services on the session bus.
    static SessionOffer probe(const WaylandConnection* connection, const DesktopBuses& buses);

    // Starts the chosen Wayland sources; null with the reason in *error.
    static std::unique_ptr<WaylandDesktop> start(std::unique_ptr<WaylandConnection> connection,
                                                 std::unique_ptr<DesktopBuses> buses,
                                                 const SourceChoice& choice, QString* error,
                                                 const Options& options);
    ~WaylandDesktop() override;

    const SourceChoice& sources() const { return m_choice; }

    ActiveApplication activeApplication() override;
    QString bundleNameForPath(const QString& path) override;
    const std::vector<WindowRecord>& onScreenWindows() override;
    std::optional<std::uint64_t> inputIdleNanoseconds() override;
    bool watchForInput(std::uint64_t idleNanoseconds) override;
    bool inputCameBack() override;
    bool registerForSystemPower() override;
    void allowPowerChange() override;
    QString systemPowerProblem() const override { return m_power.problem(); }
    bool installFrontSwitchObserver() override;
    bool announcesChanges() const override;

private:
    WaylandDesktop(std::unique_ptr<WaylandConnection> connection, std::unique_ptr<DesktopBuses> buses,
                   const SourceChoice& choice, const Options& options);
    bool startSources(QString* error);
    void startBusWatchers();
    void batchDone();
    void frontMayHaveChanged();
    // The front, the window list or a title, the lock or the screen saver changed.
    void windowsChanged();
    ActiveApplication currentFront() const;
    void connectionLost();

    std::unique_ptr<WaylandConnection> m_wl;
    std::unique_ptr<DesktopBuses> m_buses;
    SourceChoice m_choice;
    DesktopEntryNames m_names;
    ToplevelList m_list{&m_names};
    std::chrono::milliseconds m_idleTimeout;
    std::unique_ptr<WlrToplevelSource> m_toplevels;
    std::unique_ptr<BusFrontWindowSource> m_busFront;
    std::unique_ptr<WaylandIdleWatch> m_idleWatch;
    std::unique_ptr<LogindSessionWatcher> m_session;
    std::unique_ptr<ScreenSaverWatcher> m_screenSaver;
    SystemPowerRegistration m_power;
    FrontSwitchAnnouncer m_frontSwitches{[this] { notifyFrontApplicationSwitched(); }};
    const std::vector<WindowRecord> m_noWindows;
    bool m_lost = false;
};

} // namespace corvale
