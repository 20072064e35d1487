// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// An application node and its table of window nodes. A live window is filed
// under its name; a frozen window under the UUID it had when it was filed, so
// that it never collides with a live window of the same document. The table
// also keeps an index from window element to window: the tracker looks a
// window up by element ten times a second.

#include "Classes/PropertyObservable.h"
#include "Classes/TimeStoreNode.h"
#include "Classes/TimeStoreWindow.h"
#include "Classes/WindowNameIndex.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace corvale {

class NotificationCenter;
class Scheduler;

class TimeStoreApp : public TimeStoreNode
{
public:
    // The windows it makes take their UUIDs from the same registry.
    TimeStoreApp(CVUUIDManager& registry, const QString& name, double timeSpent = 0.0);
    // The node keys only; the windows follow through addChildFromDictionary().
    TimeStoreApp(CVUUIDManager& registry, const PlistDictionary& dictionary);
    TimeStoreApp(CVUUIDManager& registry, const DatabaseNodeRecord& record);
    // For a file read in pieces: the application and the windows given with
    // addLoadedChild() enter the registry, and the windows their table, only
    // at registerLoaded(), once the whole file has been read.
    TimeStoreApp(CVUUIDManager& registry, const DatabaseNodeRecord& record, RegisteredLater);
    ~TimeStoreApp() override;

    QLatin1StringView className() const override;

    // Finds the window by element (whatever its name), else by name (giving it
    // the element), else makes one and announces "children" and "isLeaf".
    // nullptr for an empty name. The answer is owned by the application.
    TimeStoreWindow* windowStoreForName(const QString& name, TimeStoreWindow::WindowElement element);
    // Removes every window whose UUID is in the set; announces "children" when
    // any went.
    void removeUUIDs(const QSet<QByteArray>& uuids);

    // The live window filed under the name, or nullptr.
    TimeStoreWindow* windowFiledUnderName(const QString& name) const;
    // Takes the live window filed under the name out of the table (announcing
    // "children") and hands it over; nullptr when there is none.
    std::shared_ptr<TimeStoreWindow> takeWindowFiledUnderName(const QString& name);
    // Every window, in the order they were filed: a new window is the last
    // row, a window that leaves closes its gap. Cheap: no copy.
    const std::vector<std::shared_ptr<TimeStoreWindow>>& windows() const { return m_windows; }
    std::size_t windowCount() const { return m_windows.size(); }
    // Room for that many windows in all, before a file's windows are added.
    void reserveWindows(std::size_t count) { m_windows.reserve(count); }

    std::optional<TimeStoreNodeList> children() const override;
    // The windows whose shown names pass the search, in window order. The
    // list is remembered for that search until a window comes, goes or is
    // renamed: the filtered view and the sum of every tick read it instead
    // of all windows.
    const std::vector<TimeStoreWindow*>& windowsMatching(const SearchMatching& search) const;
    double activeTimeForSearch(const SearchMatching& search) const override;
    // Fewer than two windows.
    bool isLeaf() const override { return m_windows.size() < 2; }
    bool isApp() const override { return true; }
    // A frozen application also asks the projects to show it again, on the
    // next turn of the main loop.
    void setRenamedNameFormatted(const PlistDictionary& record) override;
    // Posts kCorvaleRefreshProjectsNotification to the store's centre (nowhere
    // while the application is in no store: no project shows it then).
    void refreshProject();
    // "name (seconds) [window, window]".
    QString description() const override;
    // Adds a window read from a file: an empty dictionary or one without a
    // name is skipped; a window already filed under the same key is replaced.
    void addChildFromDictionary(const PlistDictionary& dictionary) override;
    // The same for a record read straight from the file.
    void addChildFromRecord(const DatabaseNodeRecord& record);
    // The same, registered and filed later: the window is the last row until
    // registerLoaded(), which registers the application and then its windows
    // in their order, and files the windows one by one as addChildFromRecord()
    // would have (a window filed under the key of an earlier one replaces it).
    void addLoadedChild(const DatabaseNodeRecord& record);
    void registerLoaded();

    // The announcer of the store that holds the application (set by the
    // tracker while it does; not owned): window rows coming and going are
    // announced there.
    TimeStoreChanges* storeChanges() const override { return m_storeChanges; }
    void setStoreChanges(TimeStoreChanges* changes) { m_storeChanges = changes; }

    // The scheduler for "next turn of the main loop" work: the store's, set
    // with the announcer (not owned). Without one the refresh asked for by a
    // frozen application is posted at once.
    void setScheduler(Scheduler* scheduler) { m_scheduler = scheduler; }
    // The store's notification centre, set with the scheduler (not owned).
    void setNotifications(NotificationCenter* notifications) { m_notifications = notifications; }

private:
    friend class TimeStoreWindow;
    void windowElementChanged(TimeStoreWindow* window, const TimeStoreWindow::WindowElement& oldElement);

    // A window of the table was renamed (told by the window itself: nodes
    // are many, and an observation of each would cost a table per window).
    void refileRenamedWindow(TimeStoreWindow* window, const QString& oldName);

    // Puts the window into the list and the element index; filing under a
    // key is the caller's part.
    void adoptWindow(std::shared_ptr<TimeStoreWindow> window);
    // Files under the window's name or UUID, dropping a different window
    // filed there. True when one was dropped.
    bool fileWindow(TimeStoreWindow* window);
    // Leaves the list and the element index; keys are the caller's part.
    std::shared_ptr<TimeStoreWindow> releaseWindow(TimeStoreWindow* window);
    void unindexElement(TimeStoreWindow* window, std::uint64_t element);
    // The application's row in the store while window rows are announced, else -1.
    int rowForAnnouncements() const;

    void forgetWindowsMatching() { m_windowsMatchingSerial = 0; }

    std::vector<std::shared_ptr<TimeStoreWindow>> m_windows;
    // windowsMatching() for the search of that serial (0: none remembered).
    mutable std::vector<TimeStoreWindow*> m_windowsMatching;
    mutable std::uint32_t m_windowsMatchingSerial = 0;
    WindowNameIndex m_windowsByName;
    QHash<QByteArray, TimeStoreWindow*> m_frozenWindowsByUuid;
    std::unordered_multimap<std::uint64_t, TimeStoreWindow*> m_windowsByElement;
    TimeStoreChanges* m_storeChanges = nullptr;
    Scheduler* m_scheduler = nullptr;
    NotificationCenter* m_notifications = nullptr;
};

} // namespace corvale
