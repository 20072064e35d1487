// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Renders the promised public types of a clipboard or drag item on demand,
// from the store and the projects as they are at that moment.

#include "Classes/TimeStoreNode.h"
#include "mainwindow/PasteboardPayloads.h"
#include "mainwindow/Renderings.h"

#include <QByteArray>
#include <optional>
#include <vector>

namespace corvale {

// Where the rows of an item come from: the project list and the tracker.
class PasteboardRowSource
{
public:
    virtual ~PasteboardRowSource() = default;
    // The members of the project in that row of the project list; nothing for
    // row 0 ("All Timers"); an empty list past the last project.
    virtual std::optional<std::vector<QByteArray>> uuidsForProjectIndex(int row) const = 0;
    // The UUIDs of every application of the store.
    virtual std::vector<QByteArray> primaryUUIDs() const = 0;
    // Every top-level node whose UUID is listed and, for top-level nodes not
    // listed, every listed window; with excluding set, windows of listed
    // applications are not found again under other applications.
    virtual TimeStoreNodeList timeChildrenForChildUUIDs(const std::vector<QByteArray>& uuids,
                                                        bool excludingIncludedChildren) const = 0;
};

// The rendered form of nodes found for rows: names, shown names, times, and
// the windows of applications in the order the store holds them.
RenderedEntries renderedEntriesForNodes(const TimeStoreNodeList& nodes);

class PasteboardDataProvider
{
public:
    explicit PasteboardDataProvider(const PasteboardRowSource& source) : m_source(source) {}

    // The node UUIDs the item stands for; nothing for an item without a
    // payload of ours.
    std::optional<std::vector<QByteArray>> uuidsForItem(const PasteboardItem& item) const;

    // The bytes of a promised type (UTF-8 for the three text types), or
    // nothing when the item carries no rows of ours or the type is not one of
    // the promised ones.
    std::optional<QByteArray> provideDataForType(const PasteboardItem& item, PasteboardType type) const;

private:
    const PasteboardRowSource& m_source;
};

} // namespace corvale
