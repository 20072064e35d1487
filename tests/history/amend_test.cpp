// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Putting booked time right, in the user's time zone (Berlin: a day of 23
// hours in March): each case books a few stretches into the history and the
// store as a tracker would, amends one span, and checks the store's totals,
// the history's totals and the days of the report together.

#include "Classes/TimeStoreWindow.h"
#include "engine_test_support.h"
#include "history/HistoryRecovery.h"
#include "history/HistoryReport.h"
#include "history/HistoryStore.h"
#include "history/TimeAmender.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <time.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

std::int64_t at(const char* localIso)
{
    return QDateTime::fromString(QString::fromLatin1(localIso), Qt::ISODate).toMSecsSinceEpoch();
}

struct Stretch
{
    const char* from;
    const char* to;
    const char* app;    // "Idle" is idle time
    const char* window; // nullptr: none
};

struct Span
{
    const char* from;
    const char* to;
    // "App", "App/Window", "Idle" or nullptr (removed)
    const char* target;
};

using Minutes = std::map<QString, double>; // "App" or "App/Window" -> minutes

class Amending : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }
    void SetUp() override
    {
        auto opened = HistoryStore::open(dir.filePath(HistoryStore::kFileName));
        ASSERT_TRUE(opened.ok()) << opened.error().toStdString();
        store = std::move(*opened);
    }

    TimeTracker& tracker() { return *rig.tracker; }

    // Booked as the tracker books: the history's interval and the store's time.
    void book(const Stretch& s, bool intoStore = true)
    {
        const QString appName = QString::fromUtf8(s.app);
        TimeAmender::Target nodes =
            appName == TimeTracker::kIdleAppName
                ? TimeAmender::idleTarget(tracker())
                : TimeAmender::applicationTarget(tracker(), appName,
                                                 s.window ? std::optional(QString::fromUtf8(s.window))
                                                          : std::nullopt);
        HistoryInterval interval;
        interval.id = ++lastId;
        interval.startMs = at(s.from);
        interval.endMs = at(s.to);
        interval.app = nodes.app;
        interval.window = nodes.window;
        interval.idle = nodes.kind == TimeAmender::Target::Kind::Idle;
        ASSERT_TRUE(store->put(interval).ok());
        if (!intoStore)
            return;
        const double seconds = double(interval.durationMs()) / 1000.0;
        TimeStoreApp* app = tracker().applicationNamed(appName);
        app->addTimeInterval(seconds);
        if (s.window)
            app->windowFiledUnderName(QString::fromUtf8(s.window))->addTimeInterval(seconds);
    }

    HistoryAmend amend(const Span& span)
    {
        TimeAmender::Request request;
        request.fromMs = at(span.from);
        request.toMs = at(span.to);
        request.madeMs = request.toMs;
        const QString target = span.target ? QString::fromUtf8(span.target) : QString();
        if (!span.target)
            request.target = TimeAmender::removal();
        else if (target == TimeTracker::kIdleAppName)
            request.target = TimeAmender::idleTarget(tracker());
        else
            request.target = TimeAmender::applicationTarget(
                tracker(), target.section(QLatin1Char('/'), 0, 0),
                target.contains(QLatin1Char('/')) ? std::optional(target.section(QLatin1Char('/'), 1))
                                                  : std::nullopt);
        return change(request);
    }
    HistoryAmend change(const TimeAmender::Request& request)
    {
        Result<HistoryAmend> done = TimeAmender::amendHistory(*store, request);
        EXPECT_TRUE(done.ok()) << done.error().toStdString();
        if (!done)
            return {};
        TimeAmender::applyToStore(tracker(), *done, TimeAmender::storeHoldsFrom(tracker()));
        return *done;
    }

    Minutes storeMinutes()
    {
        Minutes minutes;
        for (const auto& app : tracker().fullTimeSet()) {
            if (app->activeTime() > 0.0005)
                minutes[app->name()] = app->activeTime() / 60.0;
            for (const auto& window : app->windows()) {
                if (window->activeTime() > 0.0005)
                    minutes[app->name() + QLatin1Char('/') + window->name()] = window->activeTime() / 60.0;
            }
        }
        return minutes;
    }
    std::vector<HistoryInterval> everything()
    {
        auto all = store->intervals(std::numeric_limits<std::int64_t>::min() / 2,
                                    std::numeric_limits<std::int64_t>::max() / 2);
        EXPECT_TRUE(all.ok());
        return all ? *all : std::vector<HistoryInterval>{};
    }
    Minutes historyMinutes()
    {
        Minutes minutes;
        for (const HistoryReport::AppTotal& app : HistoryReport::totals(everything())) {
            minutes[app.name] = app.seconds / 60.0;
            for (const HistoryReport::WindowTotal& window : app.windows) {
                if (window.name != HistoryReport::kNoWindow)
                    minutes[app.name + QLatin1Char('/') + window.name] = window.seconds / 60.0;
            }
        }
        return minutes;
    }
    // Minutes per day of the report, first..last.
    std::vector<double> dayMinutes(QDate first, QDate last)
    {
        std::vector<double> days;
        for (const auto& [date, seconds] : HistoryReport::dayTotals(everything(), first, last))
            days.push_back(seconds / 60.0);
        return days;
    }

    EngineRig rig;
    QTemporaryDir dir;
    std::unique_ptr<HistoryStore> store;
    std::int64_t lastId = 0;
};

std::string text(const Minutes& minutes)
{
    std::string out;
    for (const auto& [name, value] : minutes)
        out += name.toStdString() + "=" + std::to_string(value) + " ";
    return out;
}

void expectMinutes(const Minutes& actual, const Minutes& expected, const char* what)
{
    EXPECT_EQ(actual.size(), expected.size()) << what << ": " << text(actual);
    for (const auto& [name, value] : expected) {
        const auto found = actual.find(name);
        ASSERT_NE(found, actual.end()) << what << ": no " << name.toStdString() << " in " << text(actual);
        EXPECT_NEAR(found->second, value, 1e-6) << what << ": " << name.toStdString();
    }
}

} // namespace

TEST_F(Amending, StoreHistoryAndReportAgree)
{
    struct Case
    {
        const char* what;
        std::vector<Stretch> booked;
        Span span;
        Minutes expected; // the store and the history alike
        QDate firstDay;
        std::vector<double> days; // the report's minutes per day from firstDay
    };
    const QDate day(2026, 3, 10);
    const std::vector<Case> cases = {
        {"idle to the window before it",
         {{"2026-03-10T09:00", "2026-03-10T09:30", "Writer", "report.odt"},
          {"2026-03-10T09:30", "2026-03-10T10:00", "Idle", nullptr}},
         {"2026-03-10T09:30", "2026-03-10T10:00", "Writer/report.odt"},
         {{"Writer", 60}, {"Writer/report.odt", 60}},
         day,
         {60}},
        {"an application to another one's window",
         {{"2026-03-10T09:00", "2026-03-10T10:00", "Writer", "report.odt"}},
         {"2026-03-10T09:00", "2026-03-10T10:00", "Browser/Tickets"},
         {{"Browser", 60}, {"Browser/Tickets", 60}},
         day,
         {60}},
        {"the middle of an interval, to an application without a window",
         {{"2026-03-10T09:00", "2026-03-10T10:00", "Writer", "report.odt"}},
         {"2026-03-10T09:20", "2026-03-10T09:40", "Browser"},
         {{"Writer", 40}, {"Writer/report.odt", 40}, {"Browser", 20}},
         day,
         {60}},
        {"across several intervals and a gap, which stays a gap",
         {{"2026-03-10T09:00", "2026-03-10T09:30", "Writer", "report.odt"},
          {"2026-03-10T09:30", "2026-03-10T09:45", "Idle", nullptr},
          {"2026-03-10T09:50", "2026-03-10T10:30", "Browser", "Tickets"}},
         {"2026-03-10T09:15", "2026-03-10T10:00", "Terminal/make"},
         {{"Writer", 15},
          {"Writer/report.odt", 15},
          {"Browser", 30},
          {"Browser/Tickets", 30},
          {"Terminal", 40},
          {"Terminal/make", 40}},
         day,
         {85}},
        {"across midnight, to Idle",
         {{"2026-03-10T23:00", "2026-03-11T01:00", "Writer", "report.odt"}},
         {"2026-03-10T23:30", "2026-03-11T00:30", "Idle"},
         {{"Writer", 60}, {"Writer/report.odt", 60}, {"Idle", 60}},
         day,
         {60, 60}},
        {"across the change to summer time (02:00 is 03:00)",
         {{"2026-03-29T01:00", "2026-03-29T04:00", "Writer", "report.odt"}},
         {"2026-03-29T01:30", "2026-03-29T03:30", "Browser/Tickets"},
         {{"Writer", 60}, {"Writer/report.odt", 60}, {"Browser", 60}, {"Browser/Tickets", 60}},
         QDate(2026, 3, 28),
         {0, 120}},
        {"removed: counted nowhere",
         {{"2026-03-10T09:00", "2026-03-10T10:00", "Writer", "report.odt"}},
         {"2026-03-10T09:00", "2026-03-10T09:45", nullptr},
         {{"Writer", 15}, {"Writer/report.odt", 15}},
         day,
         {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.tracker->reset();
        ASSERT_TRUE(store->pruneBefore(std::numeric_limits<std::int64_t>::max() / 2).ok());
        for (const Stretch& s : c.booked)
            book(s);
        const HistoryAmend done = amend(c.span);
        expectMinutes(storeMinutes(), c.expected, "store");
        expectMinutes(historyMinutes(), c.expected, "history");
        std::vector<double> days = dayMinutes(c.firstDay, c.firstDay.addDays(qsizetype(c.days.size()) - 1));
        ASSERT_EQ(days.size(), c.days.size());
        for (std::size_t i = 0; i < days.size(); ++i)
            EXPECT_NEAR(days[i], c.days[i], 1e-6) << "day " << i;
        // Recorded with what the span held, and pending until a write holds it.
        auto pending = store->pendingAmends(done.id - 1);
        ASSERT_TRUE(pending.ok());
        ASSERT_EQ(pending->size(), 1u);
        EXPECT_EQ(pending->front().kind,
                  c.span.target ? HistoryAmend::Kind::Move : HistoryAmend::Kind::Remove);
        EXPECT_EQ(pending->front().before.size(), done.before.size());
    }
}

TEST_F(Amending, UndoPutsBackWhatTheSpanHeld)
{
    book({"2026-03-10T09:00", "2026-03-10T09:40", "Writer", "report.odt"});
    book({"2026-03-10T09:40", "2026-03-10T10:00", "Idle", nullptr});
    const Minutes before = storeMinutes();
    const HistoryAmend moved = amend({"2026-03-10T09:30", "2026-03-10T10:00", "Browser/Tickets"});
    change(TimeAmender::undoRequest(moved, at("2026-03-10T10:05")));
    expectMinutes(storeMinutes(), before, "store");
    expectMinutes(historyMinutes(), before, "history");
    const auto timeline = HistoryReport::timeline(everything(), 0);
    ASSERT_EQ(timeline.size(), 2u);
    EXPECT_EQ(timeline[0].app.name, QStringLiteral("Writer"));
    EXPECT_EQ(timeline[0].endMs, at("2026-03-10T09:40"));
    EXPECT_TRUE(timeline[1].idle);
}

TEST_F(Amending, TimeBeforeTheLastResetChangesTheHistoryOnly)
{
    // Booked on the 9th, then the timers were cleared on the 10th.
    book({"2026-03-09T09:00", "2026-03-09T10:00", "Writer", "report.odt"}, false);
    rig.tracker->setLastResetDate(QDateTime::fromMSecsSinceEpoch(at("2026-03-10T00:00")));
    book({"2026-03-10T09:00", "2026-03-10T09:30", "Writer", "report.odt"});
    // A span from before the reset into the time after it.
    amend({"2026-03-09T09:30", "2026-03-10T09:10", "Idle"});
    expectMinutes(storeMinutes(), {{"Writer", 20}, {"Writer/report.odt", 20}, {"Idle", 10}}, "store");
    expectMinutes(historyMinutes(), {{"Writer", 50}, {"Writer/report.odt", 50}, {"Idle", 40}}, "history");
}

TEST_F(Amending, ATrackerBesideNeverGetsAnIdOfAnAmend)
{
    book({"2026-03-10T09:00", "2026-03-10T10:00", "Writer", "report.odt"});
    amend({"2026-03-10T09:20", "2026-03-10T09:40", "Idle"});
    // The recorder counts on from the largest id: an amend's intervals are below.
    EXPECT_EQ(store->largestId(), lastId);
    for (const HistoryInterval& interval : everything())
        EXPECT_TRUE(interval.id == 1 || interval.id < 0) << interval.id;
}
