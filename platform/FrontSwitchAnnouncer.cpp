// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/FrontSwitchAnnouncer.h"

#include <QTimer>

namespace corvale {

bool FrontSwitchAnnouncer::differs(const ActiveApplication& front) const
{
    return front.name != m_last.name || front.path != m_last.path || front.processId != m_last.processId;
}

void FrontSwitchAnnouncer::frontMayHaveChanged(const ActiveApplication& front)
{
    if (!differs(front))
        return;
    m_last = front;
    if (!m_observing || m_pending)
        return;
    m_pending = true;
    QTimer::singleShot(0, &m_context, [this] {
        m_pending = false;
        m_announce();
    });
}

} // namespace corvale
