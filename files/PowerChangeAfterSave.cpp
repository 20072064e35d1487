// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/PowerChangeAfterSave.h"

namespace corvale {

PowerChangeAfterSave::PowerChangeAfterSave(DesktopPlatform& desktop, std::function<void()> waitForSave)
    : m_desktop(desktop), m_waitForSave(std::move(waitForSave))
{
    m_desktop.addListener(this);
}

PowerChangeAfterSave::~PowerChangeAfterSave()
{
    m_desktop.removeListener(this);
}

void PowerChangeAfterSave::allowPowerChange()
{
    if (m_waitForSave)
        m_waitForSave();
    m_desktop.allowPowerChange();
}

} // namespace corvale
