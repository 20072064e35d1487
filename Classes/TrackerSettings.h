// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Keeps the tracker's typed settings (TimeTracker::Settings) and its rules
// (ApplicationRules) in step with the stored ones: read once, and again after
// every change of a setting they hold, so that the sums and texts of the store
// (the live line adds up the store on every tick) and the booking never look
// a setting up.

namespace corvale {

class TimeTracker;
class UserDefaults;

class TrackerSettings
{
public:
    // Both must outlive this object.
    TrackerSettings(UserDefaults& defaults, TimeTracker& tracker);
    ~TrackerSettings();
    TrackerSettings(const TrackerSettings&) = delete;
    TrackerSettings& operator=(const TrackerSettings&) = delete;

private:
    void read();
    void readRules();

    UserDefaults& m_defaults;
    TimeTracker& m_tracker;
    int m_changeHandler = 0;
};

} // namespace corvale
