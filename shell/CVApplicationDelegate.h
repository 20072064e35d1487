// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The application delegate: finishes the launch (the periodic save and the
// session observers), guards the quit while the timer counts, and saves at a
// switch to another user and at power-off. The status menu and the display
// modes belong to the window layer, which builds them beside this.

#include "mainwindow/QuitHost.h"
#include "platform/DesktopPlatform.h"

#include <memory>

namespace corvale {

class CVController;
class DatabaseController;
class ScheduledTimer;
class UserDefaults;

class CVApplicationDelegate final : public DesktopListener, public QuitHost
{
public:
    static constexpr double kSaveTimerSeconds = 900.0;

    enum class SessionChange
    {
        ResignedActive, // another user's session came to the front
        BecameActive,   // ours came back
    };
    // None of them is owned; all must outlive the delegate.
    CVApplicationDelegate(CVController& mainController, DatabaseController& database, UserDefaults& defaults);
    ~CVApplicationDelegate() override;
    CVApplicationDelegate(const CVApplicationDelegate&) = delete;
    CVApplicationDelegate& operator=(const CVApplicationDelegate&) = delete;

    // Observes user switches and power-off on the tracker's desktop and
    // starts the 900-second save. Once; later calls do nothing.
    void applicationDidFinishLaunching();
    bool finishedLaunching() const { return m_finishedLaunching; }

    void switchHandler(SessionChange change);
    // Marks a counting timer to start again at the next launch, then saves
    // and waits for the write: the shutdown goes on once this returns.
    void willPowerOffHandler();
    // Paused: quits at once. Counting: asks; on "Quit" marks the timer to
    // start again at the next launch and saves before answering.
    TerminateReply applicationShouldTerminate(const QuitQuestion& askToQuit) override;

    // DesktopListener
    void sessionResignedActive() override { switchHandler(SessionChange::ResignedActive); }
    void sessionBecameActive() override { switchHandler(SessionChange::BecameActive); }
    void willPowerOff() override { willPowerOffHandler(); }

private:
    void saveAndWait();

    CVController& m_mainController;
    DatabaseController& m_database;
    UserDefaults& m_defaults;
    DesktopPlatform* m_observedDesktop = nullptr;
    std::unique_ptr<ScheduledTimer> m_savetimer;
    bool m_finishedLaunching = false;
};

} // namespace corvale
