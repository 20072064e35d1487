// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop as the sleep handling sees it: the same desktop, except that
// allowing a power change first waits for the database write that stopping
// the timer began. Letting logind go on earlier would put the machine to
// sleep with the write half done.

#include "platform/DesktopPlatform.h"

#include <functional>

namespace corvale {

class PowerChangeAfterSave final : public DesktopPlatform, private DesktopListener
{
public:
    // Power messages of the desktop are passed on to this object's listeners;
    // the wait is called before every allowed power change.
    PowerChangeAfterSave(DesktopPlatform& desktop, std::function<void()> waitForSave);
    ~PowerChangeAfterSave() override;
    PowerChangeAfterSave(const PowerChangeAfterSave&) = delete;
    PowerChangeAfterSave& operator=(const PowerChangeAfterSave&) = delete;

    ActiveApplication activeApplication() override { return m_desktop.activeApplication(); }
    QString bundleNameForPath(const QString& path) override { return m_desktop.bundleNameForPath(path); }
    const std::vector<WindowRecord>& onScreenWindows() override { return m_desktop.onScreenWindows(); }
    std::optional<std::uint64_t> inputIdleNanoseconds() override { return m_desktop.inputIdleNanoseconds(); }
    bool registerForSystemPower() override { return m_desktop.registerForSystemPower(); }
    QString systemPowerProblem() const override { return m_desktop.systemPowerProblem(); }
    void allowPowerChange() override;
    bool installFrontSwitchObserver() override { return m_desktop.installFrontSwitchObserver(); }

private:
    void powerMessage(PowerMessage message) override { notifyPowerMessage(message); }

    DesktopPlatform& m_desktop;
    std::function<void()> m_waitForSave;
};

} // namespace corvale
