// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SystemSleepObserver.h"

#include "Classes/RunControl.h"
#include "base/Localized.h"

#include <QtDebug>

namespace corvale {

SystemSleepObserver::SystemSleepObserver(DesktopPlatform& desktop, RunControl& runControl)
    : m_desktop(desktop), m_runControl(runControl)
{
    if (!m_desktop.registerForSystemPower()) {
        // Sleep and wake then leave the timer running.
        const QString problem = m_desktop.systemPowerProblem();
        qWarning().noquote() << localized("sleep, shutdown and session changes are not watched: %1")
                                    .arg(problem.isEmpty() ? localized("the desktop cannot report them")
                                                           : problem);
        return;
    }
    m_desktop.addListener(this);
    m_registered = true;
}

SystemSleepObserver::~SystemSleepObserver()
{
    if (m_registered)
        m_desktop.removeListener(this);
}

void SystemSleepObserver::powerMessage(PowerMessage message)
{
    switch (message) {
    case PowerMessage::CanSleep:
    case PowerMessage::WillSleep:
        m_runControl.stopTimerWithCondition();
        // Answered in every case: a sleep must never wait for us.
        m_desktop.allowPowerChange();
        break;
    case PowerMessage::WillNotSleep:
    case PowerMessage::HasPoweredOn:
        m_runControl.conditionallyStartTimer();
        break;
    }
}

} // namespace corvale
