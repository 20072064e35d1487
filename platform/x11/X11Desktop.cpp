#include "platform/x11/X11Desktop.h"

#include "platform/x11/LogindPowerWatcher.h"
#include "platform/x11/LogindSessionWatcher.h"
#include "platform/x11/ProcessExecutable.h"
#include "platform/x11/ScreenSaverWatcher.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QTimer>
#include <QtDebug>
#include <cstdlib>

namespace corvale {

namespace {

// Rounds of drain and fetch per call. A client that rewrites a property without
// pause is caught up with at the next call rather than holding this one.
constexpr int MaxSyncRounds = 8;

bool sameApplication(const ActiveApplication& a, const ActiveApplication& b)
{
    return a.name == b.name && a.path == b.path && a.processId == b.processId;
}

} // namespace

std::unique_ptr<X11Desktop> X11Desktop::connect(QString* error, const DesktopBusAddresses& buses)
{
    if (!QCoreApplication::instance()) {
        if (error)
            *error = QStringLiteral("The desktop layer needs a running application object");
        return nullptr;
    }
    auto connection = X11Connection::open();
    if (!connection) {
        if (error)
            *error = connection.error();
        return nullptr;
    }
    return std::unique_ptr<X11Desktop>(new X11Desktop(std::move(connection.value()), buses));
}

X11Desktop::X11Desktop(std::unique_ptr<X11Connection> connection, const DesktopBusAddresses& buses)
    : m_x(std::move(connection)), m_windows(*m_x), m_screenSaver(*m_x), m_buses(buses)
{
    m_windows.start();
    m_screenSaver.start();
    m_notifier = std::make_unique<QSocketNotifier>(m_x->fileDescriptor(), QSocketNotifier::Read);
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, &m_context, [this] { sync(); });
    sync();
    m_lastFront = currentFront();
    startBusWatchers();
}

X11Desktop::~X11Desktop() = default;

void X11Desktop::startBusWatchers()
{
    m_session =
        std::make_unique<LogindSessionWatcher>(m_buses.system(), LogindSessionWatcher::Handlers{
                                                                     [this](bool active) {
                                                                         if (active)
                                                                             notifySessionBecameActive();
                                                                         else
                                                                             notifySessionResignedActive();
                                                                     },
                                                                     [this](bool) { frontMayHaveChanged(); },
                                                                 });
    m_session->start();
    m_busScreenSaver =
        std::make_unique<ScreenSaverWatcher>(m_buses.session(), [this](bool) { frontMayHaveChanged(); });
    m_busScreenSaver->start();
}

void X11Desktop::sync()
{
    if (m_lost)
        return;
    for (int round = 0; round < MaxSyncRounds; ++round) {
        drainEvents(false);
        if (!m_windows.isStale())
            break;
        m_windows.refresh();
    }
    xcb_flush(m_x->raw());
    if (m_x->failed())
        connectionLost();
    frontMayHaveChanged();
}

void X11Desktop::drainEvents(bool queuedOnly)
{
    xcb_connection_t* c = m_x->raw();
    while (xcb_generic_event_t* event = queuedOnly ? xcb_poll_for_queued_event(c) : xcb_poll_for_event(c)) {
        dispatch(event);
        std::free(event);
    }
}

void X11Desktop::dispatch(const xcb_generic_event_t* event)
{
    if (event->response_type == 0)
        return; // an error, mostly a window gone before we asked about it
    if (!m_screenSaver.handleEvent(event))
        m_windows.handleEvent(event);
}

void X11Desktop::connectionLost()
{
    if (m_lost)
        return;
    m_lost = true;
    m_notifier->setEnabled(false);
    qWarning("the connection to the X display was lost; the front application is no longer followed");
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
    return {window->ownerName(), window->executablePath, window->processId, window->id};
}

void X11Desktop::frontMayHaveChanged()
{
    const ActiveApplication front = currentFront();
    if (sameApplication(front, m_lastFront))
        return;
    m_lastFront = front;
    if (!m_observingFront || m_switchPending)
        return;
    // Announced from the event loop, never from inside a poll the engine is making.
    m_switchPending = true;
    QTimer::singleShot(0, &m_context, [this] {
        m_switchPending = false;
        notifyFrontApplicationSwitched();
    });
}

ActiveApplication X11Desktop::activeApplication()
{
    sync();
    return currentFront();
}

QString X11Desktop::bundleNameForPath(const QString& path)
{
    return ProcessExecutable::baseName(path);
}

const std::vector<WindowRecord>& X11Desktop::onScreenWindows()
{
    sync();
    if (m_lost)
        return m_noWindows;
    return m_windows.onScreenWindows();
}

std::optional<std::uint64_t> X11Desktop::inputIdleNanoseconds()
{
    if (m_lost)
        return std::nullopt;
    const auto idle = m_screenSaver.idleNanoseconds();
    // Events read while waiting for the answer sit in XCB's queue, where the socket
    // notifier cannot see them: look at them now rather than at the next poll.
    drainEvents(true);
    if ((m_windows.isStale() || !sameApplication(currentFront(), m_lastFront)) && !m_syncPending) {
        m_syncPending = true;
        QTimer::singleShot(0, &m_context, [this] {
            m_syncPending = false;
            sync();
        });
    }
    return idle;
}

bool X11Desktop::registerForSystemPower()
{
    if (m_power)
        return true;
    auto power = std::make_unique<LogindPowerWatcher>(
        m_buses.system(), LogindPowerWatcher::Handlers{
                              [this] { notifyPowerMessage(PowerMessage::WillSleep); },
                              [this] { notifyPowerMessage(PowerMessage::HasPoweredOn); },
                              [this] { notifyWillPowerOff(); },
                          });
    if (!power->start()) {
        const QDBusConnection bus = m_buses.system();
        if (!bus.isConnected()) {
            const QString reason = bus.lastError().message();
            m_powerProblem = QStringLiteral("no system bus (%1)")
                                 .arg(reason.isEmpty() ? QStringLiteral("not connected") : reason);
        } else {
            m_powerProblem = QStringLiteral("logind is not on the system bus");
        }
        return false;
    }
    m_powerProblem.clear();
    m_power = std::move(power);
    return true;
}

void X11Desktop::allowPowerChange()
{
    if (m_power)
        m_power->allowSleep();
}

bool X11Desktop::installFrontSwitchObserver()
{
    m_observingFront = true;
    return !m_lost;
}

bool X11Desktop::holdsSleepInhibitor() const
{
    return m_power && m_power->holdsSleepInhibitor();
}

bool X11Desktop::holdsShutdownInhibitor() const
{
    return m_power && m_power->holdsShutdownInhibitor();
}

} // namespace corvale
