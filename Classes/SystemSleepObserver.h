// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Stops the timer before the system sleeps and starts it again after the wake.

#include "platform/DesktopPlatform.h"

#include <QCoreApplication>

namespace corvale {

class RunControl;

class SystemSleepObserver : public DesktopListener
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Registers for the desktop's power messages; says "IORegisterForSystemPower
    // failed" on the standard output when it cannot, and then does nothing.
    // Both must outlive the observer.
    SystemSleepObserver(DesktopPlatform& desktop, RunControl& runControl);
    ~SystemSleepObserver() override;
    SystemSleepObserver(const SystemSleepObserver&) = delete;
    SystemSleepObserver& operator=(const SystemSleepObserver&) = delete;

    bool isRegistered() const { return m_registered; }

    void powerMessage(PowerMessage message) override;

private:
    DesktopPlatform& m_desktop;
    RunControl& m_runControl;
    bool m_registered = false;
};

} // namespace corvale
