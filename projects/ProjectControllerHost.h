// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the project controller asks of the main window's controller: showing
// an entry in the main outline, whether a search is shown, freezing, and the
// colours of the rows.

#include "plist/PropertyList.h"

#include <QByteArray>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class TimeStoreCategory;

class ProjectControllerHost
{
public:
    virtual ~ProjectControllerHost() = default;

    // Shows a project through its category and members, or the whole store
    // when there is no category. The expansion list is the record's own live
    // list (nullptr when the record has none yet): the outline may drop from
    // it the entries that match no row. The pointer is good for the call only.
    virtual void showWithCategory(const std::shared_ptr<TimeStoreCategory>& category,
                                  const std::optional<std::vector<QByteArray>>& childUUIDs,
                                  PlistArray* expansion) = 0;
    // True while a search string is shown: expansions are then not remembered.
    virtual bool blockExpansionSaveWhileSearching() const = 0;
    // Freezes the nodes the UUIDs name.
    virtual void branchUUIDs(const std::vector<QByteArray>& uuids) = 0;
    // Whether the outline is on screen. While not, the refresh that every new
    // application asks for waits until it is (CVProjectController::outlineShown).
    virtual bool outlineIsShown() const { return true; }
    // The colour lookup from node to projects was rebuilt (the list, a
    // project's members or colour changed): "All Timers" shows the new one.
    virtual void reverseProjectCacheChanged() {}
};

} // namespace corvale
