// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/PasteboardDataProvider.h"

#include "Classes/TimeStoreApp.h"

#include <limits>

namespace corvale {

namespace {

RenderedNode renderedNode(const TimeStoreNode& node)
{
    return {node.name(), node.renamedName(), node.activeTimeString()};
}

} // namespace

RenderedEntries renderedEntriesForNodes(const TimeStoreNodeList& nodes)
{
    RenderedEntries entries;
    entries.reserve(nodes.size());
    for (const std::shared_ptr<TimeStoreNode>& node : nodes) {
        if (!node)
            continue;
        RenderedEntry entry{renderedNode(*node), node->isApp(), {}};
        if (const auto* app = dynamic_cast<const TimeStoreApp*>(node.get())) {
            entry.children.reserve(app->windowCount());
            for (const std::shared_ptr<TimeStoreWindow>& window : app->windows())
                entry.children.push_back(renderedNode(*window));
        } else if (std::optional<TimeStoreNodeList> children = node->children()) {
            for (const std::shared_ptr<TimeStoreNode>& child : *children)
                entry.children.push_back(renderedNode(*child));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::vector<QByteArray>> PasteboardDataProvider::uuidsForItem(const PasteboardItem& item) const
{
    switch (item.privateType) {
    case PasteboardType::Item:
        return PasteboardPayloads::decodeItems(item.privateData);
    case PasteboardType::Project: {
        const std::optional<std::uint64_t> row = PasteboardPayloads::decodeProjectRow(item.privateData);
        if (!row)
            return std::nullopt;
        // A row no list can have stands for a project past the last one.
        if (*row > std::uint64_t(std::numeric_limits<int>::max()))
            return std::vector<QByteArray>{};
        std::optional<std::vector<QByteArray>> members = m_source.uuidsForProjectIndex(int(*row));
        return members ? std::move(members) : m_source.primaryUUIDs();
    }
    default:
        return std::nullopt;
    }
}

std::optional<QByteArray> PasteboardDataProvider::provideDataForType(const PasteboardItem& item,
                                                                     PasteboardType type) const
{
    if (type == PasteboardType::Item || type == PasteboardType::Project)
        return std::nullopt;
    const std::optional<std::vector<QByteArray>> uuids = uuidsForItem(item);
    if (!uuids)
        return std::nullopt;
    const RenderedEntries entries = renderedEntriesForNodes(m_source.timeChildrenForChildUUIDs(*uuids, true));
    switch (type) {
    case PasteboardType::Html:
        return Renderings::html(entries).toUtf8();
    case PasteboardType::Rtf:
        return Renderings::rtf(entries);
    case PasteboardType::TabularText:
        return Renderings::tabSeparated(entries).toUtf8();
    case PasteboardType::String:
        return Renderings::plainText(entries).toUtf8();
    default:
        return std::nullopt;
    }
}

} // namespace corvale
