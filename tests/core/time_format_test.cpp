// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "base/TimeText.h"
#include "engine_test_support.h"
#include "plist/UserDefaults.h"
#include "resources/Translations.h"
#include "tests/support/EventLoop.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace corvale;

namespace {

struct ClockCase
{
    double seconds;
    const char* text;
};

struct WordsCase
{
    double seconds;
    bool includeSeconds;
    const char* text;
};

} // namespace

TEST(TimeFormat, ClockForm)
{
    const ClockCase cases[] = {
        {0, "00:00:00"},
        {59.9, "00:00:59"},
        {60, "00:01:00"},
        {3599.999, "00:59:59"},
        {3661, "01:01:01"},
        {360000, "100:00:00"},
        {36000000 + 59, "10000:00:59"},
        // Negative times show their magnitude with a sign, never "-0" parts.
        {-0.0, "00:00:00"},
        {-0.5, "00:00:00"},
        {-59.9, "-00:00:59"},
        {-3661, "-01:01:01"},
        {std::numeric_limits<double>::quiet_NaN(), "00:00:00"},
    };
    for (const ClockCase& c : cases)
        EXPECT_EQ(clockTimeString(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(TimeFormat, WordsForm)
{
    const WordsCase cases[] = {
        // Seconds off: minutes rounded to the nearest, seconds only when nothing else shows.
        {0, false, "0 seconds"},
        {1, false, "1 second"},
        {2, false, "2 seconds"},
        {29, false, "29 seconds"},
        {29.99, false, "29 seconds"},
        {30, false, "1 minute"},
        {89, false, "1 minute"},
        {90, false, "2 minutes"},
        {3599, false, "1 hour"},
        {3725, false, "1 hour, 2 minutes"},
        {7200, false, "2 hours"},
        {3 * 3600 + 1800, false, "3 hours, 30 minutes"},
        {100 * 3600, false, "100 hours"},
        // Seconds on: seconds always end the text, the zero included.
        {0, true, "0 seconds"},
        {3600, true, "1 hour, 0 seconds"},
        {3725, true, "1 hour, 2 minutes, 5 seconds"},
        {3599, true, "59 minutes, 59 seconds"},
        {61, true, "1 minute, 1 second"},
        {122, true, "2 minutes, 2 seconds"},
        // Negative times: the magnitude's words with a sign.
        {-0.5, false, "0 seconds"},
        {-30, false, "-1 minute"},
        {-3725, true, "-1 hour, 2 minutes, 5 seconds"},
        {std::numeric_limits<double>::infinity(), false, "2501999792983 hours, 37 minutes"},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(TimeTracker::humanTimeStringForDouble(c.seconds, c.includeSeconds),
                  QString::fromUtf8(c.text))
            << c.seconds << (c.includeSeconds ? " with seconds" : " without seconds");
}

TEST(TimeFormat, TheTrackerFollowsTheStoredSettingsAsTheyChange)
{
    corvale::testing::EngineRig rig; // its TrackerSettings keeps the tracker in step
    EXPECT_FALSE(rig.tracker->settings().includeSecondsWhenCopyingTime);
    rig.defaults.setBool(QStringLiteral("includeSecondsWhenCopyingTime"), true);
    rig.defaults.setBool(QStringLiteral("includeIdleInSumofTimes"), true);
    EXPECT_TRUE(rig.tracker->settings().includeSecondsWhenCopyingTime);
    EXPECT_TRUE(rig.tracker->settings().includeIdleInSumOfTimes);
    rig.defaults.removeObject(QStringLiteral("includeIdleInSumofTimes"));
    EXPECT_FALSE(rig.tracker->settings().includeIdleInSumOfTimes);
}

TEST(TimeFormat, TheWordsFormSpeaksTheUsersLanguageWithItsPlurals)
{
    corvale::test::application();
    {
        const Translations german(QLocale(QLocale::German, QLocale::Germany));
        ASSERT_EQ(german.language(), QStringLiteral("de"));
        EXPECT_EQ(TimeTracker::humanTimeStringForDouble(3725, true),
                  QStringLiteral("1 Stunde, 2 Minuten, 5 Sekunden"));
        EXPECT_EQ(TimeTracker::humanTimeStringForDouble(61, true), QStringLiteral("1 Minute, 1 Sekunde"));
        EXPECT_EQ(TimeTracker::humanTimeStringForDouble(0, true), QStringLiteral("0 Sekunden"));
        EXPECT_EQ(TimeTracker::spokenTimeStringForDouble(30), QStringLiteral("weniger als eine Minute"));
    }
    // Gone with its catalogue: English again, its plurals from the texts.
    EXPECT_EQ(TimeTracker::humanTimeStringForDouble(3725, true),
              QStringLiteral("1 hour, 2 minutes, 5 seconds"));
    EXPECT_EQ(localized("%n window(s)", nullptr, 1), QStringLiteral("1 window"));
    EXPECT_EQ(localized("%n window(s)", nullptr, 0), QStringLiteral("0 windows"));
}
