// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The registry's table: its entries in chunks of a fixed size, found through
// an open-addressing index of 32-bit positions. A hash table with a node or
// a slot per entry keeps a third to a half of its room empty; here an entry
// costs its 48 bytes and about five more.

#include "Classes/NodeUuid.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace corvale {

class UuidTable
{
public:
    // A key (an index into the registry's class names, and a name) and its
    // UUID; the class index lies in the padding of the UUID.
    struct Entry
    {
        QString name;
        [[no_unique_address]] NodeUuid uuid;
        std::uint8_t prefix = 0;
    };

    std::size_t size() const { return m_count; }
    // Room in the index for that many entries in all.
    void reserve(std::size_t count);

    // The entry of the key, or nullptr. Valid until the next insert or erase.
    Entry* find(const QString& name, std::uint8_t prefix);
    const Entry* find(const QString& name, std::uint8_t prefix) const;
    // Adds an entry whose key is not in the table yet.
    Entry& insert(Entry entry);
    // Removes the entry of the key, if there is one.
    void erase(const QString& name, std::uint8_t prefix);
    // Removes the entries inserted after the table held `count` (when none
    // was erased since): a reading that gave up part way is undone.
    void truncate(std::size_t count)
    {
        while (m_count > count)
            eraseAt(m_count - 1);
    }
    // Removes every entry the predicate holds for; answers how many went.
    template <typename Predicate> std::size_t removeIf(Predicate holds)
    {
        std::size_t removed = 0;
        // Backwards: the last entry moves into a gap, and it was looked at.
        for (std::size_t i = m_count; i-- > 0;) {
            if (holds(static_cast<const Entry&>(at(i)))) {
                eraseAt(i);
                ++removed;
            }
        }
        return removed;
    }
    template <typename Visit> void forEach(Visit visit) const
    {
        for (std::size_t i = 0; i < m_count; ++i)
            visit(at(i));
    }

private:
    static constexpr std::size_t kChunkSize = 256;

    Entry& at(std::size_t index) { return m_chunks[index / kChunkSize][index % kChunkSize]; }
    const Entry& at(std::size_t index) const { return m_chunks[index / kChunkSize][index % kChunkSize]; }
    static std::size_t hashOf(const QString& name, std::uint8_t prefix);
    // A slot holds the entry's position + 1 in its low bits and, while the
    // table is below kTaggedPositions, 8 bits of the key's hash above them.
    static constexpr std::uint32_t kTaggedPositions = (1u << 24) - 1;
    std::uint32_t tagOf(std::size_t hash) const;
    std::uint32_t position(std::uint32_t slot) const { return slot & m_positionMask; }
    // The index slot of the key, or the empty slot where the search ended.
    std::size_t slotOf(const QString& name, std::uint8_t prefix) const;
    // The index slot that holds the entry at that position.
    std::size_t slotOfEntry(std::size_t index) const;
    void eraseAt(std::size_t index);
    void clearSlot(std::size_t slot);
    void resizeIndex(std::size_t slotCount);
    void placeInIndex(std::size_t index, std::size_t hash);

    std::vector<std::unique_ptr<Entry[]>> m_chunks;
    std::vector<std::uint32_t> m_slots; // tag and entry position + 1, 0 for empty; a power of two
    std::uint32_t m_positionMask = kTaggedPositions;
    std::size_t m_count = 0;
};

} // namespace corvale
