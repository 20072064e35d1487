// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/UuidTable.h"

#include <QHash>
#include <algorithm>

namespace corvale {

namespace {

constexpr std::size_t kFirstSlots = 16;

// The index is filled up to seven eighths: a miss then probes a few slots
// of four bytes each.
std::size_t slotsFor(std::size_t count)
{
    std::size_t slotCount = kFirstSlots;
    while (count * 8 > slotCount * 7)
        slotCount *= 2;
    return slotCount;
}

} // namespace

std::size_t UuidTable::hashOf(const QString& name, std::uint8_t prefix)
{
    return qHash(name, prefix);
}

std::uint32_t UuidTable::tagOf(std::size_t hash) const
{
    // The top bits of the hash, which the slot number does not use.
    return static_cast<std::uint32_t>(hash >> (sizeof(std::size_t) * 8 - 8)) << 24 & ~m_positionMask;
}

std::size_t UuidTable::slotOf(const QString& name, std::uint8_t prefix) const
{
    const std::size_t mask = m_slots.size() - 1;
    const std::size_t hash = hashOf(name, prefix);
    const std::uint32_t tag = tagOf(hash);
    std::size_t slot = hash & mask;
    // A slot of another tag holds another key: most misses compare no name.
    for (; m_slots[slot]; slot = (slot + 1) & mask) {
        if ((m_slots[slot] & ~m_positionMask) != tag)
            continue;
        const Entry& entry = at(position(m_slots[slot]) - 1);
        if (entry.prefix == prefix && entry.name == name)
            break;
    }
    return slot;
}

std::size_t UuidTable::slotOfEntry(std::size_t index) const
{
    const std::size_t mask = m_slots.size() - 1;
    const Entry& entry = at(index);
    std::size_t slot = hashOf(entry.name, entry.prefix) & mask;
    while (position(m_slots[slot]) != index + 1)
        slot = (slot + 1) & mask;
    return slot;
}

void UuidTable::reserve(std::size_t count)
{
    // Positions take 24 bits and leave 8 for the tag, up to 16 million
    // entries; beyond that they take all 32.
    const bool untag = count >= kTaggedPositions && m_positionMask != ~std::uint32_t(0);
    if (untag)
        m_positionMask = ~std::uint32_t(0);
    if (untag || slotsFor(count) > m_slots.size())
        resizeIndex(std::max(slotsFor(count), m_slots.size()));
}

UuidTable::Entry* UuidTable::find(const QString& name, std::uint8_t prefix)
{
    if (m_count == 0)
        return nullptr;
    const std::uint32_t held = position(m_slots[slotOf(name, prefix)]);
    return held ? &at(held - 1) : nullptr;
}

const UuidTable::Entry* UuidTable::find(const QString& name, std::uint8_t prefix) const
{
    return const_cast<UuidTable*>(this)->find(name, prefix);
}

UuidTable::Entry& UuidTable::insert(Entry entry)
{
    reserve(m_count + 1);
    if (m_count == m_chunks.size() * kChunkSize)
        m_chunks.push_back(std::make_unique<Entry[]>(kChunkSize));
    const std::size_t index = m_count++;
    Entry& placed = at(index);
    placed = std::move(entry);
    placeInIndex(index, hashOf(placed.name, placed.prefix));
    return placed;
}

void UuidTable::erase(const QString& name, std::uint8_t prefix)
{
    if (m_count == 0)
        return;
    if (const std::uint32_t held = position(m_slots[slotOf(name, prefix)]))
        eraseAt(held - 1);
}

void UuidTable::eraseAt(std::size_t index)
{
    clearSlot(slotOfEntry(index));
    const std::size_t last = m_count - 1;
    if (index != last) {
        // The last entry fills the gap, so that the entries stay dense.
        std::uint32_t& moved = m_slots[slotOfEntry(last)];
        moved = (moved & ~m_positionMask) | static_cast<std::uint32_t>(index + 1);
        at(index) = std::move(at(last));
    }
    at(last) = Entry();
    m_count = last;
    if (m_count + kChunkSize <= m_chunks.size() * kChunkSize)
        m_chunks.pop_back();
}

void UuidTable::clearSlot(std::size_t slot)
{
    // Backward shift: every later entry of the same run that may move into
    // the gap does, so that no search stops early at it.
    const std::size_t mask = m_slots.size() - 1;
    m_slots[slot] = 0;
    for (std::size_t next = (slot + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const Entry& entry = at(position(m_slots[next]) - 1);
        const std::size_t wanted = hashOf(entry.name, entry.prefix) & mask;
        if (((next - wanted) & mask) >= ((next - slot) & mask)) {
            m_slots[slot] = m_slots[next];
            m_slots[next] = 0;
            slot = next;
        }
    }
}

void UuidTable::resizeIndex(std::size_t slotCount)
{
    m_slots.assign(slotCount, 0);
    for (std::size_t index = 0; index < m_count; ++index) {
        const Entry& entry = at(index);
        placeInIndex(index, hashOf(entry.name, entry.prefix));
    }
}

void UuidTable::placeInIndex(std::size_t index, std::size_t hash)
{
    // The key is not in the index: the first empty slot of its run takes it.
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = hash & mask;
    while (m_slots[slot])
        slot = (slot + 1) & mask;
    m_slots[slot] = tagOf(hash) | static_cast<std::uint32_t>(index + 1);
}

} // namespace corvale
