// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/CVApplicationDelegate.h"

#include "Classes/CVController.h"
#include "Classes/TimeTracker.h"
#include "files/DatabaseController.h"
#include "platform/Clock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

CVApplicationDelegate::CVApplicationDelegate(CVController& mainController, DatabaseController& database,
                                             UserDefaults& defaults)
    : m_mainController(mainController), m_database(database), m_defaults(defaults)
{}

CVApplicationDelegate::~CVApplicationDelegate()
{
    m_savetimer.reset();
    if (m_observedDesktop)
        m_observedDesktop->removeListener(this);
}

void CVApplicationDelegate::applicationDidFinishLaunching()
{
    if (m_finishedLaunching)
        return;
    TimeTracker& tracker = m_mainController.tracker();
    m_observedDesktop = &tracker.desktop();
    m_observedDesktop->addListener(this);
    m_savetimer = tracker.scheduler().schedule(kSaveTimerSeconds, 0.0, true,
                                               [this] { m_database.saveSettingsToDiskAtURL(); });
    m_finishedLaunching = true;
}

void CVApplicationDelegate::switchHandler(SessionChange change)
{
    if (change == SessionChange::ResignedActive) {
        m_mainController.runControl().sessionResignedActive();
        m_database.saveSettingsToDiskAtURL();
    } else {
        m_mainController.runControl().sessionBecameActive();
    }
}

void CVApplicationDelegate::willPowerOffHandler()
{
    if (m_mainController.runControl().computeTimerIsValid()) {
        m_defaults.setBool(SettingsKeys::startCorvaleOnNextLaunch, true);
        m_defaults.synchronize();
    }
    saveAndWait();
    m_mainController.runControl().destroyComputeTimer();
}

CVApplicationDelegate::TerminateReply
CVApplicationDelegate::applicationShouldTerminate(const QuitQuestion& askToQuit)
{
    if (!m_mainController.runControl().computeTimerIsValid())
        return TerminateReply::TerminateNow;
    if (!askToQuit || !askToQuit())
        return TerminateReply::TerminateCancel;
    m_defaults.setBool(SettingsKeys::startCorvaleOnNextLaunch, true);
    m_defaults.synchronize();
    saveAndWait();
    return TerminateReply::TerminateNow;
}

void CVApplicationDelegate::saveAndWait()
{
    m_database.saveSettingsToDiskAtURL();
    // A failure is logged by the writer; the power-off or quit goes on regardless.
    m_database.waitForPendingWrite();
}

} // namespace corvale
