// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/WindowNameIndex.h"

#include "Classes/TimeStoreWindow.h"

#include <QHash>

namespace corvale {

namespace {

constexpr std::size_t kFirstSize = 8;

// Filled up to seven eighths: an application's windows are looked up by name
// only when the front window changes, and every probe is one comparison.
bool tooFull(std::size_t count, std::size_t size)
{
    return count * 8 > size * 7;
}

} // namespace

std::size_t WindowNameIndex::home(const QString& name) const
{
    return qHash(name) & (m_slots.size() - 1);
}

std::size_t WindowNameIndex::find(const QString& name) const
{
    const std::size_t mask = m_slots.size() - 1;
    std::size_t slot = home(name);
    while (m_slots[slot] && m_slots[slot]->name() != name)
        slot = (slot + 1) & mask;
    return slot;
}

TimeStoreWindow* WindowNameIndex::value(const QString& name) const
{
    if (m_count == 0)
        return nullptr;
    return m_slots[find(name)];
}

TimeStoreWindow* WindowNameIndex::insert(TimeStoreWindow* window)
{
    if (m_slots.empty() || tooFull(m_count + 1, m_slots.size()))
        grow();
    const std::size_t slot = find(window->name());
    TimeStoreWindow* previous = m_slots[slot];
    m_slots[slot] = window;
    if (!previous)
        ++m_count;
    return previous == window ? nullptr : previous;
}

void WindowNameIndex::remove(const QString& name)
{
    if (m_count == 0)
        return;
    const std::size_t slot = find(name);
    if (m_slots[slot])
        eraseAt(slot);
}

bool WindowNameIndex::removeWindow(const TimeStoreWindow* window, const QString& filedName)
{
    if (m_count == 0)
        return false;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = home(filedName); m_slots[slot]; slot = (slot + 1) & mask) {
        if (m_slots[slot] == window) {
            eraseAt(slot);
            return true;
        }
    }
    return false;
}

void WindowNameIndex::eraseAt(std::size_t slot)
{
    // Backward shift: every later window of the same run that may move into
    // the gap does, so that no search stops early at it.
    const std::size_t mask = m_slots.size() - 1;
    m_slots[slot] = nullptr;
    --m_count;
    for (std::size_t next = (slot + 1) & mask; m_slots[next]; next = (next + 1) & mask) {
        const std::size_t wanted = home(m_slots[next]->name());
        // Moves when the gap lies cyclically between its home and where it is.
        if (((next - wanted) & mask) >= ((next - slot) & mask)) {
            m_slots[slot] = m_slots[next];
            m_slots[next] = nullptr;
            slot = next;
        }
    }
}

void WindowNameIndex::grow()
{
    std::vector<TimeStoreWindow*> old(m_slots.empty() ? kFirstSize : m_slots.size() * 2, nullptr);
    old.swap(m_slots);
    const std::size_t mask = m_slots.size() - 1;
    for (TimeStoreWindow* window : old) {
        if (!window)
            continue;
        std::size_t slot = home(window->name());
        while (m_slots[slot])
            slot = (slot + 1) & mask;
        m_slots[slot] = window;
    }
}

} // namespace corvale
