// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A window (document) node of an application: it remembers the on-screen
// window in which the document was last seen, so that the tracker finds it
// again by window number before it looks by name.

#include "Classes/TimeStoreNode.h"

#include <cstdint>
#include <optional>

namespace corvale {

class TimeStoreApp;

class TimeStoreWindow : public TimeStoreNode
{
public:
    // The window number of the desktop's window list; absent for windows read
    // from a file and for frozen ones.
    using WindowElement = std::optional<std::uint64_t>;

    TimeStoreWindow(CVUUIDManager& registry, const QString& name, WindowElement element = std::nullopt);
    TimeStoreWindow(CVUUIDManager& registry, const PlistDictionary& dictionary);
    TimeStoreWindow(CVUUIDManager& registry, const DatabaseNodeRecord& record);
    TimeStoreWindow(CVUUIDManager& registry, const DatabaseNodeRecord& record, RegisteredLater);
    ~TimeStoreWindow() override;

    QLatin1StringView className() const override;

    const WindowElement& windowElement() const { return m_windowElement; }
    // An absent element changes nothing; otherwise the window holds the new one.
    void setWindowElement(WindowElement element);
    // Drops the held element, so that no window reported later matches this
    // node (frozen windows).
    void clearWindowElement();

    bool isLeaf() const override { return true; }
    // "(name -> seconds)".
    QString description() const override;

    // The application whose table holds the window, or nullptr.
    TimeStoreApp* application() const { return m_application; }
    // The row of the window in its application's windows().
    int row() const { return static_cast<int>(m_slot); }
    TimeStoreChanges* storeChanges() const override;

protected:
    // Also voids the application's list of windows matching a search.
    void shownNameChanged() override;
    // The application files the window under its new name.
    void nameChanged(const QString& oldName) override;

private:
    friend class TimeStoreApp;
    void changeWindowElement(WindowElement element);

    WindowElement m_windowElement;
    // Kept by the application that files the window: it must hear of every
    // element change to keep its lookup by element exact.
    TimeStoreApp* m_application = nullptr;
    std::uint32_t m_slot = 0;   // position in the application's window list
    bool m_filedByUuid = false; // filed under its UUID (frozen) rather than its name
};

} // namespace corvale
