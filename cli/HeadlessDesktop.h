// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop of a command that tracks nothing: no front application, no
// windows, no events. The tracker needs one to exist.

#include "platform/DesktopPlatform.h"

namespace corvale {

class HeadlessDesktop : public DesktopPlatform
{
public:
    ActiveApplication activeApplication() override { return {}; }
    QString bundleNameForPath(const QString&) override { return {}; }
    const std::vector<WindowRecord>& onScreenWindows() override { return m_noWindows; }
    std::optional<std::uint64_t> inputIdleNanoseconds() override { return std::nullopt; }
    bool registerForSystemPower() override { return false; }
    void allowPowerChange() override {}
    // Nothing to observe, and nothing will ever be reported: that is no failure.
    bool installFrontSwitchObserver() override { return true; }

private:
    std::vector<WindowRecord> m_noWindows;
};

} // namespace corvale
