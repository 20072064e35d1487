// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/WaylandDesktop.h"

#include "base/Localized.h"
#include "platform/dbus/LogindSessionWatcher.h"
#include "platform/dbus/ScreenSaverWatcher.h"
#include "platform/wayland/BusFrontWindowSource.h"
#include "platform/wayland/MutterIdleWatcher.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WlrToplevelSource.h"
#include "platform/x11/ProcessExecutable.h"

#include <QTimer>
#include <QtDebug>

namespace corvale {

SessionOffer WaylandDesktop::probe(const WaylandConnection* connection, const DesktopBuses& buses)
{
    SessionOffer offer;
    if (connection) {
        offer.waylandDisplay = true;
        for (const auto& global : connection->globals())
            offer.waylandGlobals.insert(global.interface);
    }
    const QDBusConnection session = buses.session();
    offer.kwinScripting = BusFrontWindowSource::kwinScriptingOffered(session);
    offer.kwinScriptInstalled = !BusFrontWindowSource::installedKWinScript().isEmpty();
    offer.gnomeExtension = BusFrontWindowSource::gnomeExtensionAnswers(session);
    if (!offer.gnomeExtension)
        offer.gnomeExtensionProblem = BusFrontWindowSource::gnomeExtensionProblem(session);
    offer.mutterIdleMonitor = MutterIdleWatcher::offered(session);
    offer.x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    return offer;
}

std::unique_ptr<WaylandDesktop> WaylandDesktop::start(std::unique_ptr<WaylandConnection> connection,
                                                      std::unique_ptr<DesktopBuses> buses,
                                                      const SourceChoice& choice, QString* error,
                                                      const Options& options)
{
    if (!connection || !choice.usesWayland()) {
        if (error)
            *error = localized("no Wayland source follows the front window");
        return nullptr;
    }
    std::unique_ptr<WaylandDesktop> desktop(
        new WaylandDesktop(std::move(connection), std::move(buses), choice, options));
    if (!desktop->startSources(error))
        return nullptr;
    return desktop;
}

WaylandDesktop::WaylandDesktop(std::unique_ptr<WaylandConnection> connection,
                               std::unique_ptr<DesktopBuses> buses, const SourceChoice& choice,
                               const Options& options)
    : m_wl(std::move(connection)), m_buses(std::move(buses)), m_choice(choice), m_names(systemClock()),
      m_idleTimeout(options.idleTimeout)
{}

WaylandDesktop::~WaylandDesktop()
{
    // The protocol objects go before the connection they live on.
    m_toplevels.reset();
    m_idleWatch.reset();
    if (m_wl)
        m_wl->flush();
}

bool WaylandDesktop::startSources(QString* error)
{
    switch (m_choice.front) {
    case FrontSource::WlrForeignToplevel:
        m_toplevels = WlrToplevelSource::bind(*m_wl, m_list);
        break;
    case FrontSource::KWinScript:
    case FrontSource::GnomeShellExtension: {
        m_busFront =
            std::make_unique<BusFrontWindowSource>(m_buses->session(), m_list, [this] { windowsChanged(); });
        const bool started = m_choice.front == FrontSource::KWinScript
                                 ? m_busFront->startKWin(BusFrontWindowSource::installedKWinScript(), error)
                                 : m_busFront->startGnome(error);
        if (!started)
            return false;
        break;
    }
    case FrontSource::None:
    case FrontSource::X11:
        break;
    }
    if (m_choice.front == FrontSource::WlrForeignToplevel && !m_toplevels) {
        if (error)
            *error = localized("the compositor withdrew %1")
                         .arg(QString::fromLatin1(WlrToplevelSource::kInterface));
        return false;
    }
    if (m_choice.idle != IdleSource::None)
        m_idleWatch = WaylandIdleWatch::start(m_choice.idle, m_wl.get(), m_buses->session(), m_idleTimeout);
    if (m_idleWatch)
        m_idleWatch->setInputListener([this] { notifyDesktopMayHaveChanged(); });
    else if (m_choice.idle != IdleSource::None) {
        m_choice.notWatched
            << localized("idle time is not watched: %1 did not answer").arg(sourceName(m_choice.idle));
        m_choice.idle = IdleSource::None;
    }
    // The first batch (the windows as they are now) arrives with this round trip.
    m_wl->roundtrip();
    m_wl->startDispatching([this] { batchDone(); }, [this] { connectionLost(); });
    m_frontSwitches.reset(currentFront());
    startBusWatchers();
    return true;
}

void WaylandDesktop::startBusWatchers()
{
    m_session =
        std::make_unique<LogindSessionWatcher>(m_buses->system(), LogindSessionWatcher::Handlers{
                                                                      [this](bool active) {
                                                                          if (active)
                                                                              notifySessionBecameActive();
                                                                          else
                                                                              notifySessionResignedActive();
                                                                      },
                                                                      [this](bool) { windowsChanged(); },
                                                                  });
    m_session->start();
    m_screenSaver =
        std::make_unique<ScreenSaverWatcher>(m_buses->session(), [this](bool) { windowsChanged(); });
    m_screenSaver->start();
}

void WaylandDesktop::batchDone()
{
    // One settle per batch: the per-window "done" events of one focus change
    // would otherwise show a moment with nothing activated.
    if (m_list.settle())
        windowsChanged();
}

void WaylandDesktop::windowsChanged()
{
    frontMayHaveChanged();
    notifyDesktopMayHaveChanged();
}

bool WaylandDesktop::announcesChanges() const
{
    // The window sources report every change of the front, the list and the
    // titles; the lock and the screen saver come from the buses.
    return m_choice.front == FrontSource::WlrForeignToplevel || m_choice.front == FrontSource::KWinScript ||
           m_choice.front == FrontSource::GnomeShellExtension;
}

void WaylandDesktop::connectionLost()
{
    if (m_lost)
        return;
    m_lost = true;
    qWarning().noquote() << localized(
        "Corvale lost the connection to the Wayland compositor; the front application is no longer followed");
    notifyDesktopLost();
}

ActiveApplication WaylandDesktop::currentFront() const
{
    if (m_lost)
        return {};
    if (m_session && m_session->locked())
        return {QStringLiteral("loginwindow"), {}, 0};
    if (m_screenSaver && m_screenSaver->active())
        return {QStringLiteral("ScreenSaverEngine"), {}, 0};
    // On wlroots a locker (swaylock) leaves no window activated: that reads as
    // nothing in front, not as a lock, since an empty workspace looks the same.
    return m_list.frontApplication();
}

void WaylandDesktop::frontMayHaveChanged()
{
    m_frontSwitches.frontMayHaveChanged(currentFront());
}

ActiveApplication WaylandDesktop::activeApplication()
{
    return currentFront();
}

QString WaylandDesktop::bundleNameForPath(const QString& path)
{
    return ProcessExecutable::baseName(path);
}

const std::vector<WindowRecord>& WaylandDesktop::onScreenWindows()
{
    return m_lost ? m_noWindows : m_list.windows();
}

std::optional<std::uint64_t> WaylandDesktop::inputIdleNanoseconds()
{
    if (m_lost || !m_idleWatch)
        return std::nullopt;
    return m_idleWatch->idleNanoseconds();
}

bool WaylandDesktop::watchForInput(std::uint64_t)
{
    return !m_lost && m_idleWatch && m_idleWatch->watchForInput();
}

bool WaylandDesktop::inputCameBack()
{
    return m_lost || !m_idleWatch || m_idleWatch->inputCameBack();
}

bool WaylandDesktop::registerForSystemPower()
{
    return m_power.registerOnce(m_buses->system(),
                                LogindPowerWatcher::Handlers{
                                    [this] { notifyPowerMessage(PowerMessage::WillSleep); },
                                    [this] { notifyPowerMessage(PowerMessage::HasPoweredOn); },
                                    [this] { notifyWillPowerOff(); },
                                });
}

void WaylandDesktop::allowPowerChange()
{
    m_power.allowSleep();
}

bool WaylandDesktop::installFrontSwitchObserver()
{
    m_frontSwitches.startObserving();
    return !m_lost;
}

} // namespace corvale
