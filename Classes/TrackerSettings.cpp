// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TrackerSettings.h"

#include "Classes/TimeTracker.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

namespace corvale {

TrackerSettings::TrackerSettings(UserDefaults& defaults, TimeTracker& tracker)
    : m_defaults(defaults), m_tracker(tracker)
{
    read();
    readRules();
    m_changeHandler = m_defaults.addChangeHandler([this](const QString& key) {
        if (key == SettingsKeys::ruleset || key == SettingsKeys::privateTitlePatterns)
            readRules();
        else
            read();
    });
}

TrackerSettings::~TrackerSettings()
{
    m_defaults.removeChangeHandler(m_changeHandler);
}

void TrackerSettings::read()
{
    TimeTracker::Settings settings;
    settings.includeSelfInSumOfTimes = m_defaults.boolForKey(SettingsKeys::includeSelfInSumofTimes);
    settings.includeIdleInSumOfTimes = m_defaults.boolForKey(SettingsKeys::includeIdleInSumofTimes);
    settings.includeSecondsWhenCopyingTime =
        m_defaults.boolForKey(SettingsKeys::includeSecondsWhenCopyingTime);
    settings.followWindowRenames = m_defaults.boolForKey(SettingsKeys::followWindowRenames);
    m_tracker.setSettings(settings);
}

void TrackerSettings::readRules()
{
    m_tracker.setApplicationRules(ApplicationRules::fromSettings(m_defaults));
}

} // namespace corvale
