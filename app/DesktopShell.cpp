// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/DesktopShell.h"

#include "Classes/CVController.h"
#include "Classes/TimeActivator.h"
#include "Classes/TimeTracker.h"
#include "app/CorvaleDocument.h"
#include "app/WindowDisplayModes.h"
#include "base/Localized.h"
#include "history/HistoryFeed.h"
#include "history/HistoryText.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/MainWindowController.h"
#include "mainwindow/ShownTimePace.h"
#include "platform/Clock.h"
#include "shell/StatusTrayIcon.h"

#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWindow>
#include <limits>

#ifndef CORVALE_BUILD
#define CORVALE_BUILD "unknown"
#endif
#ifndef CORVALE_LICENSE
#define CORVALE_LICENSE "GPL-3.0-or-later"
#endif

namespace corvale {

QString DesktopShell::versionString()
{
    return QStringLiteral("%1 (build %2)")
        .arg(QStringLiteral(CORVALE_VERSION), QStringLiteral(CORVALE_BUILD));
}

QString DesktopShell::aboutText()
{
    return tr("<h3>Corvale</h3>"
              "<p>Version %1</p>"
              "<p>Tracks the time spent in each application and window.</p>"
              "<p>Licence: %2</p>")
        .arg(versionString().toHtmlEscaped(), QStringLiteral(CORVALE_LICENSE));
}

DesktopShell::DesktopShell(CorvaleDocument& document, CVWindow& window,
                           MainWindowController& windowController, UserDefaults& defaults)
    : m_document(document), m_window(window), m_windowController(windowController),
      m_host(document, windowController,
             WindowStatusMenuHost::Actions{
                 [this] { showWindow(); },
                 [this] {
                     if (QAction* preferences = m_window.actions().preferences;
                         preferences && preferences->isEnabled())
                         preferences->trigger();
                 },
                 [this] { showAboutBox(); },
                 [this] { m_windowController.quit(); },
             }),
      m_menuModel(m_host),
      m_view(std::make_unique<WindowDisplayModes>(window, m_menuModel, [this] { showWindow(); })),
      m_displayModes(defaults, *m_view)
{
    m_view->setController(&m_displayModes);
    m_window.actions().about->setEnabled(true);
    connect(m_window.actions().about, &QAction::triggered, this, [this] { showAboutBox(); });
    m_displayModes.applyAtStartup();
    m_window.installEventFilter(this);
    m_windowShown = m_window.isVisible() && windowIsOnScreen();
    m_windowController.setWindowShown(m_windowShown);
    m_rootListening.setListening(m_windowShown);

    // Going to the background writes the database, as quitting would.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            m_document.database().saveSettingsToDiskAtURL();
    });
}

DesktopShell::~DesktopShell()
{
    m_window.removeEventFilter(this);
    if (m_followedHandle)
        m_followedHandle->removeEventFilter(this);
    m_windowController.setWindowShown(true);
    m_rootListening.setListening(true);
    RunControl& runControl = m_document.controller().runControl();
    runControl.setTimerStateView(&m_windowController);
}

void DesktopShell::applicationDidFinishLaunching()
{
    m_menuModel.applicationDidFinishLaunching();
    m_displayModes.applicationDidFinishLaunching();
    m_document.controller().runControl().setTimerStateView(this);
}

void DesktopShell::showWindow()
{
    if (m_window.isMinimized())
        m_window.showNormal();
    else
        m_window.show();
    m_window.raise();
    m_window.activateWindow();
    // On Wayland only a launcher's token lets the compositor raise a window.
#ifdef CORVALE_HAVE_WAYLAND_ACTIVATION
    if (!m_activationToken.isEmpty())
        m_activation.activate(m_window.windowHandle(), m_activationToken);
#endif
    m_activationToken.clear();
}

void DesktopShell::showAboutBox()
{
    // In front even when only the tray icon was showing.
    QMessageBox::about(m_window.isVisible() ? &m_window : nullptr, tr("About Corvale"), aboutText());
}

void DesktopShell::activate()
{
    showWindow();
}

void DesktopShell::open(const QStringList& paths)
{
    showWindow();
    m_filesToOpen.insert(m_filesToOpen.end(), paths.begin(), paths.end());
    openNextFile();
}

void DesktopShell::openNextFile()
{
    if (m_opening || m_filesToOpen.empty())
        return;
    // All that came while the last question was open, as one: only the last
    // of them could stay imported anyway.
    const QStringList paths(m_filesToOpen.begin(), m_filesToOpen.end());
    m_filesToOpen.clear();
    m_opening = true;
    QPointer<DesktopShell> self(this);
    m_windowController.openDatabaseFiles(paths, [self] {
        if (!self)
            return;
        self->m_opening = false;
        self->openNextFile();
    });
}

bool DesktopShell::activateAction(const QString& name)
{
    RunControl& runControl = m_document.controller().runControl();
    if (name == kStartTimerAction) {
        if (!runControl.isRunning())
            runControl.startTimer();
        return true;
    }
    if (name == kPauseTimerAction) {
        if (runControl.isRunning())
            runControl.stopTimer();
        return true;
    }
    return false;
}

void DesktopShell::showTimerRunning()
{
    m_windowController.showTimerRunning();
}

void DesktopShell::showTimerStopped()
{
    m_windowController.showTimerStopped();
}

void DesktopShell::updateMenuIconState()
{
    m_windowController.updateMenuIconState();
    m_menuModel.updateMenuIconState();
    if (StatusTrayIcon* tray = m_view->tray())
        tray->refreshTitles();
}

void DesktopShell::refreshTimeSum()
{
    m_windowController.refreshTimeSum();
}

bool DesktopShell::eventFilter(QObject* watched, QEvent* event)
{
    // Also the spontaneous ones of minimizing and restoring the window.
    if (watched == &m_window && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
        QWindow* handle = m_window.windowHandle();
        if (handle && handle != m_followedHandle) {
            handle->installEventFilter(this);
            m_followedHandle = handle;
        }
        setWindowShown(event->type() == QEvent::Show && windowIsOnScreen());
    } else if (watched == m_followedHandle && event->type() == QEvent::Expose) {
        setWindowShown(m_window.isVisible() && windowIsOnScreen());
    }
    return QObject::eventFilter(watched, event);
}

bool DesktopShell::windowIsOnScreen() const
{
    const QWindow* handle = m_window.windowHandle();
    return !m_window.isMinimized() && handle && handle->isExposed();
}

void DesktopShell::setWindowShown(bool shown)
{
    if (shown == m_windowShown)
        return;
    // Before the tick below asks what the window needs.
    m_windowShown = shown;
    // The times the window is about to show are brought up to now first.
    if (shown)
        m_document.tracker().timeActivator().resumeTicks();
    m_windowController.setWindowShown(shown);
    m_rootListening.setListening(shown);
}

void DesktopShell::followHistory(const QString& historyPath, const HistoryRecorder* recorder)
{
    m_today = std::make_unique<HistoryFeed>(historyPath, recorder);
    m_todayTimer.setInterval(60 * 1000);
    // Minutes are shown: a timer this coarse may wake with others.
    m_todayTimer.setTimerType(Qt::VeryCoarseTimer);
    // Qt refuses a unique connection to a lambda (and makes none): a second
    // call replaces the one connection by hand instead.
    disconnect(&m_todayTimer, &QTimer::timeout, this, nullptr);
    connect(&m_todayTimer, &QTimer::timeout, this, [this] {
        if (StatusTrayIcon* tray = m_view->tray())
            tray->setToolTipText(todayText());
    });
    m_todayTimer.start();
    if (StatusTrayIcon* tray = m_view->tray())
        tray->setToolTipText(todayText());
}

QString DesktopShell::todayText()
{
    if (!m_today)
        return QStringLiteral("Corvale");
    const QDate today = m_document.tracker().clock().now().toLocalTime().date();
    if (m_today->query().first != today) {
        m_today->setQuery(HistoryAggregator::days(today, today));
    } else {
        m_today->reload();
    }
    const std::optional<HistoryInterval> open = m_today->openInterval();
    return HistoryText::today(m_today->summary(), open && !open->idle ? open->app.shownName : QString());
}

double DesktopShell::nextTickWanted(double steadyNow) const
{
    // The open menu follows every tick; the window shows counted times once a
    // second; the tray icon shows none.
    if (m_menuModel.displayingAppMenu())
        return steadyNow;
    if (m_windowShown)
        return ShownTimePace::nextBeatBegins(steadyNow);
    return std::numeric_limits<double>::infinity();
}

void DesktopShell::updateMenus()
{
    m_windowController.updateMenus();
    if (!m_menuModel.displayingAppMenu())
        return;
    m_menuModel.updateMenus();
    if (StatusTrayIcon* tray = m_view->tray())
        tray->refreshTitles();
}

} // namespace corvale
