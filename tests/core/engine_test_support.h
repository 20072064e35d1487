// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A tracker on a scripted desktop and a hand-driven clock: the poll runs every
// 0.1 s of ManualClock time, so booked seconds are exact. Applications and
// windows are put on the desktop by name; times are read back by name.

#include "Classes/CVController.h"
#include "Classes/NotificationCenter.h"
#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "Classes/TrackerSettings.h"
#include "platform/fake/FakeDesktop.h"
#include "platform/fake/ManualClock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "time_store_test_support.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace corvale::testing {

inline const ActiveApplication kEditor{QStringLiteral("Editor"), QStringLiteral("/usr/bin/editor"), 100};
inline const ActiveApplication kBrowser{QStringLiteral("Browser"), QStringLiteral("/usr/bin/browser"), 200};
inline const ActiveApplication kTerminal{QStringLiteral("Terminal"), QStringLiteral("/usr/bin/terminal"),
                                         300};

class EngineRig
{
public:
    EngineRig()
    {
        PlistDictionary registered;
        registered.insert(SettingsKeys::enableIdleDetection, PlistValue(true));
        registered.insert(SettingsKeys::minutesUntilIdle, PlistValue(15));
        defaults.registerDefaults(registered);
        tracker = std::make_shared<TimeTracker>(clock, clock, desktop, registry.manager(), notifications);
        settings = std::make_unique<TrackerSettings>(defaults, *tracker);
    }
    ~EngineRig()
    {
        controller.reset();
        settings.reset();
        tracker.reset();
    }
    EngineRig(const EngineRig&) = delete;
    EngineRig& operator=(const EngineRig&) = delete;

    CVController& makeController()
    {
        controller = std::make_unique<CVController>(tracker, defaults);
        return *controller;
    }

    // The application comes to the front with one window of that title on
    // top of the list (window numbers are the process id times ten plus n).
    void bringToFront(const ActiveApplication& app, std::optional<QString> title, int windowIndex = 1)
    {
        putWindowOnTop(app, std::move(title), windowIndex);
        desktop.switchToApplication(app);
    }
    void putWindowOnTop(const ActiveApplication& app, std::optional<QString> title, int windowIndex = 1)
    {
        const std::uint64_t number = windowNumber(app, windowIndex);
        auto& windows = desktop.windows();
        std::erase_if(windows, [number](const WindowRecord& r) { return r.windowNumber == number; });
        windows.insert(windows.begin(),
                       FakeDesktop::window(app.processId, number, std::move(title), app.name));
    }
    static std::uint64_t windowNumber(const ActiveApplication& app, int windowIndex)
    {
        return static_cast<std::uint64_t>(app.processId * 10 + windowIndex);
    }

    void wait(double seconds) { clock.advance(seconds); }

    // The live application of that name, or its window filed under the name.
    TimeStoreApp* app(const QString& name) const { return tracker->applicationNamed(name); }
    TimeStoreWindow* window(const QString& appName, const QString& windowName) const
    {
        TimeStoreApp* a = app(appName);
        return a ? a->windowFiledUnderName(windowName) : nullptr;
    }
    double appSeconds(const QString& name) const
    {
        TimeStoreApp* a = app(name);
        return a ? a->activeTime() : -1.0;
    }
    double windowSeconds(const QString& appName, const QString& windowName) const
    {
        TimeStoreWindow* w = window(appName, windowName);
        return w ? w->activeTime() : -1.0;
    }
    QStringList windowNames(const QString& appName) const
    {
        QStringList names;
        if (TimeStoreApp* a = app(appName)) {
            for (const auto& w : a->windows())
                names << w->name();
        }
        names.sort();
        return names;
    }
    // The application's own time for an empty window name, else the window's.
    double seconds(const QString& appName, const QString& windowName) const
    {
        return windowName.isEmpty() ? appSeconds(appName) : windowSeconds(appName, windowName);
    }
    double storeSeconds() const
    {
        double sum = 0;
        for (const auto& a : tracker->fullTimeSet())
            sum += a->activeTime();
        return sum;
    }

    TemporaryRegistry registry;
    NotificationCenter notifications;
    ManualClock clock;
    FakeDesktop desktop;
    UserDefaults defaults;
    std::shared_ptr<TimeTracker> tracker;
    std::unique_ptr<TrackerSettings> settings;
    std::unique_ptr<CVController> controller;
};

// A time the store should hold.
struct Expected
{
    QString app;
    QString window; // empty: the application's own time
    double seconds; // -1: no such node
};

inline void expectBooked(const EngineRig& rig, const std::vector<Expected>& expected, const char* context)
{
    for (const Expected& e : expected)
        EXPECT_NEAR(rig.seconds(e.app, e.window), e.seconds, 1e-6)
            << context << ": " << e.app.toStdString() << " / " << e.window.toStdString();
}

// Drives the tracker's tick directly, without run control.
struct DirectTicker : ComputeTickTarget
{
    explicit DirectTicker(TimeTracker& t) : tracker(t) {}
    void computeTime(TimeActivator*) override { tracker.updateDisplayTime(idle); }
    TimeTracker& tracker;
    bool idle = false;
};

// Records the user info of every post of a notification while it lives.
struct NotificationCounter
{
    NotificationCounter(NotificationCenter& center, const QString& name)
        : registration(center, name, [this](const Notification& n) { posts.push_back(n.userInfo); })
    {}
    std::vector<PlistDictionary> posts;
    NotificationRegistration registration;
};

} // namespace corvale::testing
