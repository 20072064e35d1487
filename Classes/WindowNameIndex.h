// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// An application's live windows by name: an open-addressing table of window
// pointers, the name read from the window itself. A hash of names to
// pointers would hold a second string handle and a node per window; this
// holds about ten bytes a window.

#include <QString>
#include <cstddef>
#include <vector>

namespace corvale {

class TimeStoreWindow;

class WindowNameIndex
{
public:
    // The window filed under the name, or nullptr.
    TimeStoreWindow* value(const QString& name) const;
    // Files the window under its current name and answers the window that was
    // filed there before (replaced; nullptr for none). The name of a filed
    // window must not change until it is taken out with removeWindow().
    TimeStoreWindow* insert(TimeStoreWindow* window);
    // Takes out whatever is filed under the name.
    void remove(const QString& name);
    // Takes the window out if it is filed under the name given, which may
    // differ from its current one (a window just renamed). True if it was.
    bool removeWindow(const TimeStoreWindow* window, const QString& filedName);
    std::size_t size() const { return m_count; }

private:
    std::size_t home(const QString& name) const;
    // The slot holding the window filed under the name, or the empty slot
    // where the search ended.
    std::size_t find(const QString& name) const;
    void eraseAt(std::size_t slot);
    void grow();

    std::vector<TimeStoreWindow*> m_slots; // a power of two in size, or empty
    std::size_t m_count = 0;
};

} // namespace corvale
