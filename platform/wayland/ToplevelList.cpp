// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/wayland/ToplevelList.h"

#include "platform/DesktopEntryNames.h"

#include <algorithm>

namespace corvale {

void ToplevelList::update(const Toplevel& toplevel)
{
    Entry& entry = m_entries[toplevel.id];
    if (toplevel.activated && !entry.state.activated)
        entry.lastActivated = ++m_activations;
    entry.state = toplevel;
    m_dirty = true;
}

void ToplevelList::remove(std::uint64_t id)
{
    m_dirty |= m_entries.erase(id) > 0;
}

void ToplevelList::clear()
{
    m_dirty |= !m_entries.empty();
    m_entries.clear();
}

std::int64_t ToplevelList::processIdFor(const Toplevel& toplevel)
{
    if (toplevel.processId > 0)
        return toplevel.processId;
    const auto found = m_syntheticIds.find(toplevel.appId);
    if (found != m_syntheticIds.end())
        return found->second;
    const std::int64_t id = -static_cast<std::int64_t>(m_syntheticIds.size()) - 1;
    m_syntheticIds.emplace(toplevel.appId, id);
    return id;
}

bool ToplevelList::settle()
{
    if (!m_dirty)
        return false;
    m_dirty = false;

    // Front to back: the activated window, then the others by their last activation.
    std::vector<const Entry*> order;
    order.reserve(m_entries.size());
    for (const auto& [id, entry] : m_entries)
        order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
        if (a->state.activated != b->state.activated)
            return a->state.activated;
        return a->lastActivated > b->lastActivated;
    });

    std::optional<Toplevel> front;
    if (!order.empty() && order.front()->state.activated)
        front = order.front()->state;
    std::vector<WindowRecord> records;
    records.reserve(order.size());
    for (const Entry* entry : order) {
        WindowRecord record;
        record.ownerProcessId = processIdFor(entry->state);
        record.windowNumber = entry->state.id;
        if (!entry->state.title.isEmpty())
            record.title = entry->state.title;
        record.ownerName = programName(entry->state.appId);
        records.push_back(std::move(record));
    }
    const bool changed = front != m_front || records != m_records;
    m_front = std::move(front);
    m_records = std::move(records);
    return changed;
}

ActiveApplication ToplevelList::frontApplication() const
{
    if (!m_front)
        return {};
    return {programName(m_front->appId), m_front->executablePath, m_records.front().ownerProcessId};
}

QString ToplevelList::programName(const QString& appId) const
{
    const QString named = m_names ? m_names->nameForAppId(appId) : QString();
    return named.isEmpty() ? appId : named;
}

} // namespace corvale
