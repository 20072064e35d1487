// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The rows of clipboard items as the window finds them: project members from
// the project list, nodes from the tracker's whole store.

#include "mainwindow/PasteboardDataProvider.h"

namespace corvale {

class CVProjectController;
class TimeTracker;

class StorePasteboardRowSource : public PasteboardRowSource
{
public:
    // Neither is owned; both outlive the source.
    StorePasteboardRowSource(const TimeTracker& tracker, const CVProjectController& projects)
        : m_tracker(tracker), m_projects(projects)
    {}

    std::optional<std::vector<QByteArray>> uuidsForProjectIndex(int row) const override;
    std::vector<QByteArray> primaryUUIDs() const override;
    TimeStoreNodeList timeChildrenForChildUUIDs(const std::vector<QByteArray>& uuids,
                                                bool excludingIncludedChildren) const override;

private:
    const TimeTracker& m_tracker;
    const CVProjectController& m_projects;
};

} // namespace corvale
