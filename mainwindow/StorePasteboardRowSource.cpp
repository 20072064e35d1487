// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/StorePasteboardRowSource.h"

#include "Classes/TimeTracker.h"
#include "projects/CVProjectController.h"

namespace corvale {

std::optional<std::vector<QByteArray>> StorePasteboardRowSource::uuidsForProjectIndex(int row) const
{
    return m_projects.uuidsForProjectIndex(row);
}

std::vector<QByteArray> StorePasteboardRowSource::primaryUUIDs() const
{
    return m_tracker.primaryUUIDs();
}

TimeStoreNodeList StorePasteboardRowSource::timeChildrenForChildUUIDs(const std::vector<QByteArray>& uuids,
                                                                      bool excludingIncludedChildren) const
{
    return m_tracker.timeChildrenForChildUUIDs(uuids, excludingIncludedChildren);
}

} // namespace corvale
