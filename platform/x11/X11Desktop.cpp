// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/x11/X11Desktop.h"

#include "base/Localized.h"
#include "platform/dbus/LogindSessionWatcher.h"
#include "platform/dbus/ScreenSaverWatcher.h"
#include "platform/x11/ProcessExecutable.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QTimer>
#include <QtDebug>
#include <cstdlib>
#include <utility>

namespace corvale {

namespace {

// Rounds of drain and fetch per call. A client that rewrites a property without
// pause is caught up with at the next call rather than holding this one.
constexpr int MaxSyncRounds = 8;

} // namespace

std::unique_ptr<X11Desktop> X11Desktop::connect(QString* error, const DesktopBusAddresses& buses,
                                                std::unique_ptr<InputIdleWatch> idle)
{
    if (!QCoreApplication::instance()) {
        if (error)
            *error = localized("The desktop layer needs a running application object");
        return nullptr;
    }
    auto connection = X11Connection::open();
    if (!connection) {
        if (error)
            *error = connection.error();
        return nullptr;
    }
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection.value()), buses, std::move(idle)));
}

X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection, const DesktopBusAddresses& buses,
                       std::unique_ptr<InputIdleWatch> idle)
    : m_x(std::move(connection)), m_names(systemClock()), m_windows(*m_x, &m_names), m_screenSaver(*m_x),
      m_idleAlarm(*m_x), m_idleWatch(std::move(idle)), m_buses(buses)
{
    if (m_idleWatch)
        m_idleWatch->setInputListener([this] { notifyDesktopMayHaveChanged(); });
    m_windows.start();
    m_screenSaver.start();
    m_idleAlarm.start();
    m_notifier = std::make_unique<QSocketNotifier>(m_x->fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_context,
                     [this] { sync(Events::ReadSocketToo); });
    sync(Events::ReadSocketToo);
    m_frontSwitches.reset(currentFront());
    startBusWatchers();
}

X11Desktop::~X11Desktop() = default;

void X11Desktop::startBusWatchers()
{
    m_session =
        std::make_unique<LogindSessionWatcher>(m_buses.system(), LogindSessionWatcher::Handlers{
                                                                     [this](bool active) {
                                                                         // Input while another session was in
                                                                         // front is not ours to see: ask
                                                                         // again rather than trust the alarm.
                                                                         m_idleAlarm.forget();
                                                                         if (active)
                                                                             notifySessionBecameActive();
                                                                         else
                                                                             notifySessionResignedActive();
                                                                     },
                                                                     [this](bool) { busStateChanged(); },
                                                                 });
    m_session->start();
    m_busScreenSaver =
        std::make_unique<ScreenSaverWatcher>(m_buses.session(), [this](bool) { busStateChanged(); });
    m_busScreenSaver->start();
}

void X11Desktop::sync(Events events)
{
    if (m_lost)
        return;
    // The common tick: nothing read since the last sync, so nothing is new.
    if (events == Events::Queued && m_x->activity() == m_drainedAt && !m_syncWanted && !m_windows.isStale())
        return;
    for (int round = 0; round < MaxSyncRounds; ++round) {
        // Replies waited for in the round before may have queued events, and only those.
        drainEvents(round == 0 ? events : Events::Queued);
        if (!m_windows.isStale())
            break;
        m_windows.refresh();
    }
    m_x->flush();
    // Should that flush have read events: what they made stale the next poll fetches.
    drainEvents(Events::Queued);
    m_drainedAt = m_x->activity();
    m_syncWanted = false;
    if (m_x->failed())
        connectionLost();
    // Called by the socket's notifier, the loop's own call: a switch is
    // announced after the change, at once rather than on one more turn.
    const bool fromTheLoop = events == Events::ReadSocketToo;
    if (!fromTheLoop)
        frontMayHaveChanged();
    if (m_changeSeen) {
        m_changeSeen = false;
        notifyDesktopMayHaveChanged();
    }
    if (fromTheLoop)
        m_frontSwitches.frontMayHaveChanged(currentFront(), FrontSwitchAnnouncer::Announce::Now);
}

bool X11Desktop::drainEvents(Events events)
{
    xcb_connection_t* c = m_x->raw();
    bool any = false;
    while (xcb_generic_event_t* event =
               events == Events::Queued ? xcb_poll_for_queued_event(c) : xcb_poll_for_event(c)) {
        dispatch(event);
        std::free(event);
        any = true;
    }
    return any;
}

void X11Desktop::dispatch(const xcb_generic_event_t* event)
{
    if (event->response_type == 0)
        return; // an error, mostly a window gone before we asked about it
    if (m_screenSaver.handleEvent(event) || m_idleAlarm.handleEvent(event) || m_windows.handleEvent(event))
        m_changeSeen = true;
}

void X11Desktop::connectionLost()
{
    if (m_lost)
        return;
    m_lost = true;
    m_notifier->setEnabled(false);
    qWarning().noquote() << localized(
        "the connection to the X display was lost; the front application is no longer followed");
    notifyDesktopLost();
}

ActiveApplication X11Desktop::currentFront() const
{
    if (m_lost)
        return {}; // what we knew is no longer true, and nothing is in front of a gone display
    if (m_session && m_session->locked())
        return {QStringLiteral("loginwindow"), {}, 0};
    if (m_screenSaver.active() || (m_busScreenSaver && m_busScreenSaver->active()))
        return {QStringLiteral("ScreenSaverEngine"), {}, 0};
    const X11ClientWindow* window = m_windows.activeWindow();
    if (!window)
        return {};
    return {window->programName(&m_names), window->executablePath, window->processId, window->id};
}

void X11Desktop::busStateChanged()
{
    frontMayHaveChanged();
    notifyDesktopMayHaveChanged();
}

void X11Desktop::frontMayHaveChanged()
{
    m_frontSwitches.frontMayHaveChanged(currentFront());
}

ActiveApplication X11Desktop::activeApplication()
{
    // What is still in the socket is read when the notifier says so, before the
    // next tick: reading it here on every poll cost a system call each time.
    sync(Events::Queued);
    return currentFront();
}

QString X11Desktop::bundleNameForPath(const QString& path)
{
    return ProcessExecutable::baseName(path);
}

const std::vector<WindowRecord>& X11Desktop::onScreenWindows()
{
    sync(Events::Queued);
    if (m_lost)
        return m_noWindows;
    return m_windows.onScreenWindows();
}

std::optional<std::uint64_t> X11Desktop::inputIdleNanoseconds()
{
    if (m_lost)
        return std::nullopt;
    if (m_idleWatch)
        return m_idleWatch->idleNanoseconds();
    const auto idle = m_screenSaver.idleNanoseconds();
    catchUpLater();
    return idle;
}

bool X11Desktop::watchForInput(std::uint64_t idleNanoseconds)
{
    if (m_idleWatch)
        return !m_lost && m_idleWatch->watchForInput();
    return !m_lost && m_idleAlarm.watch(idleNanoseconds);
}

bool X11Desktop::inputCameBack()
{
    if (m_lost)
        return true;
    if (m_idleWatch)
        return m_idleWatch->inputCameBack();
    // The alarm's notice may sit in XCB's queue, read there while waiting for
    // some reply; what is still in the socket the notifier reads before the
    // next tick.
    catchUpLater();
    return m_idleAlarm.inputCameBack();
}

void X11Desktop::catchUpLater()
{
    // Events read while waiting for an answer sit in XCB's queue, where the socket
    // notifier cannot see them: look at them now rather than at the next poll.
    if (m_x->activity() == m_drainedAt)
        return; // nothing read since the queue was last emptied: nothing new
    m_syncWanted |= drainEvents(Events::Queued);
    m_drainedAt = m_x->activity();
    // A reply may have changed what is known too (the screen saver's state).
    if (m_windows.isStale() || m_frontSwitches.differs(currentFront()))
        m_syncWanted = true;
    if (m_syncWanted && !m_syncPending) {
        m_syncPending = true;
        QTimer::singleShot(0, &m_context, [this] {
            m_syncPending = false;
            sync(Events::Queued);
        });
    }
}

bool X11Desktop::registerForSystemPower()
{
    LogindPowerWatcher::Handlers handlers{
        [this] { notifyPowerMessage(PowerMessage::WillSleep); },
        [this] {
            // The input that woke the machine may have come before the alarm
            // could see it: ask again rather than trust it.
            m_idleAlarm.forget();
            notifyPowerMessage(PowerMessage::HasPoweredOn);
        },
        [this] { notifyWillPowerOff(); },
    };
    return m_power.registerOnce(m_buses.system(), std::move(handlers));
}

void X11Desktop::allowPowerChange()
{
    m_power.allowSleep();
}

bool X11Desktop::installFrontSwitchObserver()
{
    m_frontSwitches.startObserving();
    return !m_lost;
}

bool X11Desktop::holdsSleepInhibitor() const
{
    return m_power.holdsSleepInhibitor();
}

bool X11Desktop::holdsShutdownInhibitor() const
{
    return m_power.holdsShutdownInhibitor();
}

} // namespace corvale
