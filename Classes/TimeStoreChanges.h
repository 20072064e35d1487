// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Positional announcements of the whole store, for item models. Where the
// property announcements say only that "timeSet" or "children" changed, these
// say which rows: an item model maps each about-to/did pair one to one onto
// its begin/end calls, and never needs to reset on a tick.
//
// Rows are positions in TimeTracker::fullTimeSet() (applications) and in
// TimeStoreApp::windows() (the windows of one application); ranges are
// inclusive, first..last. Every "about to" call is followed by its matching
// call before any other announcement; between them the rows have not moved.

#include <memory>
#include <vector>

namespace corvale {

class TimeStoreApp;
class TimeStoreNode;

class TimeStoreChangeListener
{
public:
    virtual ~TimeStoreChangeListener() = default;

    virtual void applicationsAboutToBeInserted(int /*first*/, int /*last*/) {}
    virtual void applicationsInserted(int /*first*/, int /*last*/) {}
    virtual void applicationsAboutToBeRemoved(int /*first*/, int /*last*/) {}
    virtual void applicationsRemoved(int /*first*/, int /*last*/) {}

    // appRow is the application's row at the time of the call.
    virtual void windowsAboutToBeInserted(const TimeStoreApp& /*app*/, int /*appRow*/, int /*first*/,
                                          int /*last*/)
    {}
    virtual void windowsInserted(const TimeStoreApp& /*app*/, int /*appRow*/, int /*first*/, int /*last*/) {}
    virtual void windowsAboutToBeRemoved(const TimeStoreApp& /*app*/, int /*appRow*/, int /*first*/,
                                         int /*last*/)
    {}
    virtual void windowsRemoved(const TimeStoreApp& /*app*/, int /*appRow*/, int /*first*/, int /*last*/) {}

    // Everything may have changed (load, import, clear).
    virtual void storeAboutToBeReset() {}
    virtual void storeReset() {}

    // Nodes whose time, name, shown name or frozen state changed, each once:
    // once per compute tick for the time booked, and right after a rename or
    // a freeze. The nodes are in the store while the call lasts.
    virtual void nodesChanged(const std::vector<const TimeStoreNode*>& /*nodes*/) {}
};

// The store's announcer: the tracker owns one and calls it; listeners are not
// owned and must remove themselves before they go away. Adding and removing
// are safe from inside a delivery: a listener removed there gets nothing
// more, one added there gets only later announcements.
class TimeStoreChanges
{
public:
    void addListener(TimeStoreChangeListener* listener);
    void removeListener(TimeStoreChangeListener* listener);
    bool hasListeners() const;

    void applicationsAboutToBeInserted(int first, int last);
    void applicationsInserted(int first, int last);
    void applicationsAboutToBeRemoved(int first, int last);
    void applicationsRemoved(int first, int last);
    void windowsAboutToBeInserted(const TimeStoreApp& app, int appRow, int first, int last);
    void windowsInserted(const TimeStoreApp& app, int appRow, int first, int last);
    void windowsAboutToBeRemoved(const TimeStoreApp& app, int appRow, int first, int last);
    void windowsRemoved(const TimeStoreApp& app, int appRow, int first, int last);
    void storeAboutToBeReset();
    void storeReset();
    void nodesChanged(const std::vector<const TimeStoreNode*>& nodes);

    // The applications whose rows the announcements give (the tracker's
    // whole store; not owned), and the row of one of them, or -1.
    void setApplications(const std::vector<std::shared_ptr<TimeStoreApp>>* applications);
    int rowOfApplication(const TimeStoreApp& app) const;

private:
    template <typename Call> void deliver(const Call& call);

    std::vector<TimeStoreChangeListener*> m_listeners;
    const std::vector<std::shared_ptr<TimeStoreApp>>* m_applications = nullptr;
    int m_deliveryDepth = 0;
};

} // namespace corvale
