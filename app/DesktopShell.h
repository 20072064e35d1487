// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop application around the main window: the tray menu and the
// display modes, what a second start asks for (show the window, import
// files, a launcher action), the About box, the save when the application
// goes to the background, and the timer's state on the tray as well as in
// the window.

#include "Classes/TimerStateView.h"
#include "app/ApplicationActivation.h"
#ifdef CORVALE_HAVE_WAYLAND_ACTIVATION
#include "app/WaylandActivation.h"
#endif
#include "app/RootPropertyListening.h"
#include "app/WindowStatusMenuHost.h"
#include "shell/DisplayModeController.h"
#include "shell/StatusMenuModel.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWindow>
#include <deque>
#include <memory>

namespace corvale {

class CorvaleDocument;
class CVWindow;
class HistoryFeed;
class HistoryRecorder;
class MainWindowController;
class UserDefaults;
class WindowDisplayModes;

class DesktopShell final : public QObject, public ApplicationActivation, public TimerStateView
{
    Q_OBJECT

public:
    static inline const QString kStartTimerAction = QStringLiteral("start-timer");
    static inline const QString kPauseTimerAction = QStringLiteral("pause-timer");

    // "0.1.0 (build 1a2b3c4)": the version and the build it came from.
    static QString versionString();

    // None is owned; all outlive the shell. Applies the taskbar setting as at
    // start-up (nothing is raised yet).
    DesktopShell(CorvaleDocument& document, CVWindow& window, MainWindowController& windowController,
                 UserDefaults& defaults);
    ~DesktopShell() override;

    // The end of the launch: the tray menu's fixed entries and the tray
    // setting; the timer's state reaches the tray from now on.
    void applicationDidFinishLaunching();

    // Shows the main window, raised and with the keyboard.
    void showWindow();
    void showAboutBox();
    // The About box's text: name, version and build, licence.
    static QString aboutText();

    StatusMenuModel& menuModel() { return m_menuModel; }

    // The tray icon's tooltip tells today's active time and the front
    // application's ("Today 5:32 · Writer 1:10"), from the history file and
    // what the tracker has not written yet; renewed every minute. The
    // recorder (none without a history) outlives the shell.
    void followHistory(const QString& historyPath, const HistoryRecorder* recorder);
    // The tooltip's text now.
    QString todayText();
    DisplayModeController& displayModes() { return m_displayModes; }
    WindowDisplayModes& displayModeView() { return *m_view; }

    // ApplicationActivation
    void activate() override;
    // The files given at once, and those that come while a question about
    // earlier ones is open, are one import: the last of them, after one
    // question.
    void open(const QStringList& paths) override;
    bool activateAction(const QString& name) override;
    // Used by the next showWindow(): the compositor raises the window for it.
    void activationTokenGiven(const QString& token) override { m_activationToken = token; }

    // TimerStateView: the window's, then the tray's.
    void showTimerRunning() override;
    void showTimerStopped() override;
    void updateMenuIconState() override;
    void refreshTimeSum() override;
    void updateMenus() override;
    double nextTickWanted(double steadyNow) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shown: visible, not minimized, and on screen by the platform's word
    // (a window manager may unmap the window for another workspace without
    // iconifying it in a way Qt calls minimized).
    void setWindowShown(bool shown);
    bool windowIsOnScreen() const;

    void openNextFile();

    CorvaleDocument& m_document;
    CVWindow& m_window;
    MainWindowController& m_windowController;
    WindowStatusMenuHost m_host;
    StatusMenuModel m_menuModel;
    std::unique_ptr<WindowDisplayModes> m_view;
    DisplayModeController m_displayModes;
    std::deque<QString> m_filesToOpen;
    bool m_opening = false;
    QString m_activationToken;
#ifdef CORVALE_HAVE_WAYLAND_ACTIVATION
    WaylandActivation m_activation;
#endif
    // Known to the shell before the window controller is told (see setWindowShown).
    bool m_windowShown = false;
    QPointer<QWindow> m_followedHandle; // the window's own, once it has one
    RootPropertyListening m_rootListening;
    std::unique_ptr<HistoryFeed> m_today;
    QTimer m_todayTimer;
};

} // namespace corvale
