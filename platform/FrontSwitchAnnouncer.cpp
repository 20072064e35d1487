// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/FrontSwitchAnnouncer.h"

#include <QTimer>

namespace corvale {

bool FrontSwitchAnnouncer::differs(const ActiveApplication& front) const
{
    return front.name != m_last.name || front.path != m_last.path || front.processId != m_last.processId;
}

void FrontSwitchAnnouncer::frontMayHaveChanged(const ActiveApplication& front, Announce when)
{
    if (!differs(front))
        return;
    m_last = front;
    if (!m_observing || m_pending)
        return;
    // One wake-up of the loop fewer for each switch.
    if (when == Announce::Now) {
        m_announce();
        return;
    }
    m_pending = true;
    QTimer::singleShot(0, &m_context, [this] {
        m_pending = false;
        m_announce();
    });
}

} // namespace corvale
