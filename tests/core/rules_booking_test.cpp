// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The rules at work on the scripted desktop: what a blocking, renaming,
// filing or title-less rule and the private window titles make of the time
// booked, when the rules are in place before the application comes to the
// front and when they change while it is there. Whatever a rule leaves out
// must be nowhere: no node, no registry key, not the status line.

#include "Classes/TimeActivatorScreenCapture.h"
#include "engine_test_support.h"
#include "plist/DefaultSettings.h"
#include "projects/ProjectsFile.h"
#include "projects/TimerSetFiling.h"
#include "shell/StatusLineText.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString E = QStringLiteral("Editor");
const QString B = QStringLiteral("Browser");
const QString T = QStringLiteral("Terminal");
const QString P = TimeTracker::kPrivateAppName;
const QString PW = TimeTracker::kPrivateWindowName;
const QString Draft = QStringLiteral("Draft");
const QString News = QStringLiteral("News");

struct RuleSpec
{
    bool block = false;
    QString rename = {};
    QString categories = {};
    bool recordTitles = true;
    std::optional<bool> active = std::nullopt;
};

PlistValue ruleValue(const RuleSpec& spec)
{
    return PlistValue(RuleRecord{spec.block, spec.rename, !spec.rename.isEmpty(), spec.categories,
                                 spec.recordTitles, spec.active}
                          .toDictionary());
}

// Every scenario starts with the Editor in front showing "Draft" and the
// tracker running, at a tick, with the registered default settings (the
// private title patterns among them).
class Rules : public ::testing::Test
{
public:
    Rules() : ticker(*rig.tracker), filings(rig.notifications, kCorvaleFileIntoTimerSetsNotification)
    {
        // Registered before the settings are read, as every program does.
        rig.settings.reset();
        rig.defaults.registerDefaults(DefaultSettings::registeredDefaults(QStringLiteral("/nowhere")));
        rig.settings = std::make_unique<TrackerSettings>(rig.defaults, *rig.tracker);
        rig.bringToFront(kEditor, Draft);
        rig.tracker->timeActivator().createComputeTimerForController(&ticker);
        rig.tracker->setIsRunning(true);
    }

    void setRules(const std::vector<std::pair<QString, RuleSpec>>& rules)
    {
        PlistDictionary set;
        for (const auto& [name, spec] : rules)
            set.insert(name, ruleValue(spec));
        rig.defaults.setObject(SettingsKeys::ruleset, PlistValue(set));
    }
    void setTitle(const ActiveApplication& app, const QString& title)
    {
        rig.desktop.setWindowTitle(EngineRig::windowNumber(app, 1), title);
    }

    // The timer sets each filing notice asked for, with the name of the timer it named.
    std::vector<std::pair<QString, QStringList>> filed() const
    {
        std::vector<std::pair<QString, QStringList>> out;
        for (const PlistDictionary& info : filings.posts) {
            const auto [uuid, names] = TimerSetFiling::readNotice(Notification{{}, info});
            QString timer;
            for (const auto& app : rig.tracker->fullTimeSet()) {
                if (app->uuid() == uuid)
                    timer = app->name();
            }
            out.emplace_back(timer, names);
        }
        return out;
    }

    // Where a name or title may show: every node of the store, every key of
    // the registry, the status line.
    QStringList everythingShown()
    {
        QStringList shown;
        for (const auto& app : rig.tracker->fullTimeSet()) {
            shown << app->name();
            for (const auto& window : app->windows())
                shown << window->name();
        }
        shown << rig.registry.manager().namesToUUIDs().keys();
        shown << StatusLineText::compose(*rig.tracker);
        return shown;
    }

    EngineRig rig;
    DirectTicker ticker;
    NotificationCounter filings;
};

struct Scenario
{
    const char* name;
    std::function<void(Rules&, EngineRig&)> script;
    std::vector<Expected> expected;
    // Texts found nowhere afterwards.
    QStringList hidden = {};
    // The windows of an application afterwards, sorted.
    std::vector<std::pair<QString, QStringList>> windows = {};
    // The filing notices: the timer and the sets it goes into.
    std::vector<std::pair<QString, QStringList>> filed = {};
};

void PrintTo(const Scenario& scenario, std::ostream* out)
{
    *out << scenario.name;
}

class RuleScenario : public Rules, public ::testing::WithParamInterface<Scenario>
{
};

TEST_P(RuleScenario, BooksAsTheRulesSay)
{
    const Scenario& scenario = GetParam();
    scenario.script(*this, rig);
    expectBooked(rig, scenario.expected, scenario.name);
    for (const auto& [app, windows] : scenario.windows)
        EXPECT_EQ(rig.windowNames(app), windows) << app.toStdString();
    const QStringList shown = everythingShown();
    for (const QString& hidden : scenario.hidden) {
        for (const QString& text : shown)
            EXPECT_FALSE(text.contains(hidden, Qt::CaseInsensitive))
                << hidden.toStdString() << " shows in " << text.toStdString();
    }
    EXPECT_EQ(filed(), scenario.filed);
}

const Scenario kScenarios[] = {
    {"a blocked application is booked to Private, without windows",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.block = true}}});
         r.wait(1.0);
         r.bringToFront(kBrowser, QStringLiteral("Bank login"));
         r.wait(2.0);
         t.setTitle(kBrowser, QStringLiteral("Statement"));
         r.wait(1.0);
         r.bringToFront(kEditor, Draft);
         r.wait(1.0);
     },
     {{E, {}, 2.0}, {E, Draft, 2.0}, {P, {}, 3.0}, {B, {}, -1.0}},
     {B, QStringLiteral("Bank"), QStringLiteral("Statement")},
     {{P, {}}}},
    {"a renamed application is booked under its new name with its windows",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.rename = QStringLiteral("Web")}}});
         r.bringToFront(kBrowser, News);
         r.wait(2.0);
     },
     {{QStringLiteral("Web"), {}, 2.0}, {QStringLiteral("Web"), News, 2.0}, {B, {}, -1.0}},
     {B}},
    {"two applications renamed to one name share one timer",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.rename = QStringLiteral("Web")}}, {T, {.rename = QStringLiteral("Web")}}});
         r.bringToFront(kBrowser, News);
         r.wait(2.0);
         r.bringToFront(kTerminal, QStringLiteral("curl"));
         r.wait(1.0);
         r.bringToFront(kBrowser, News);
         r.wait(1.0);
     },
     {{QStringLiteral("Web"), {}, 4.0},
      {QStringLiteral("Web"), News, 3.0},
      {QStringLiteral("Web"), QStringLiteral("curl"), 1.0}},
     {B, T},
     {{QStringLiteral("Web"), {News, QStringLiteral("curl")}}}},
    {"an empty rename with the box on changes nothing",
     [](Rules&, EngineRig& r) {
         PlistDictionary set;
         set.insert(B, PlistValue(RuleRecord{false, QString(), true, QString()}.toDictionary()));
         r.defaults.setObject(SettingsKeys::ruleset, PlistValue(set));
         r.bringToFront(kBrowser, News);
         r.wait(1.0);
     },
     {{B, {}, 1.0}, {B, News, 1.0}}},
    {"an application without titles is booked as a whole",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.recordTitles = false}}});
         r.bringToFront(kBrowser, QStringLiteral("Bank login"));
         r.wait(1.5);
         t.setTitle(kBrowser, QStringLiteral("Statement"));
         r.wait(1.0);
     },
     {{B, {}, 2.5}},
     {QStringLiteral("Bank"), QStringLiteral("Statement")},
     {{B, {}}}},
    {"a private title is booked as the application's Private window",
     [](Rules& t, EngineRig& r) {
         r.bringToFront(kBrowser, QStringLiteral("Bank login \u2014 Mozilla Firefox (Private Browsing)"));
         r.wait(1.0);
         t.setTitle(kBrowser, News);
         r.wait(1.0);
         t.setTitle(kBrowser, QStringLiteral("Clinic - Google Chrome (incognito)"));
         r.wait(0.5);
         r.bringToFront(kTerminal, QStringLiteral("Job search - InPrivate - Microsoft Edge"));
         r.wait(0.5);
     },
     {{B, {}, 2.5}, {B, PW, 1.5}, {B, News, 1.0}, {T, {}, 0.5}, {T, PW, 0.5}},
     {QStringLiteral("Bank"), QStringLiteral("Clinic"), QStringLiteral("Job search")},
     {{B, {News, PW}}}},
    {"with followWindowRenames a private window is switched to, never renamed",
     [](Rules& t, EngineRig& r) {
         r.defaults.setBool(SettingsKeys::followWindowRenames, true);
         r.bringToFront(kBrowser, News);
         r.wait(1.0);
         t.setTitle(kBrowser, QStringLiteral("Bank (Private Browsing)"));
         r.wait(1.0);
         t.setTitle(kBrowser, QStringLiteral("Weather"));
         r.wait(1.0);
     },
     {{B, {}, 3.0}, {B, News, 1.0}, {B, PW, 1.0}, {B, QStringLiteral("Weather"), 1.0}},
     {QStringLiteral("Bank")},
     {{B, {News, PW, QStringLiteral("Weather")}}}},
    {"patterns changed while a private window is in front apply at once",
     [](Rules&, EngineRig& r) {
         r.bringToFront(kBrowser, QStringLiteral("Diary (Incognito)"));
         r.wait(1.0);
         r.defaults.setObject(SettingsKeys::privateTitlePatterns, PlistValue(PlistArray{}));
         r.wait(1.0);
         r.defaults.setObject(SettingsKeys::privateTitlePatterns,
                              PlistValue(PlistArray{PlistValue(QStringLiteral("DIARY"))}));
         r.wait(1.0);
     },
     {{B, {}, 3.0}, {B, PW, 2.0}, {B, QStringLiteral("Diary"), 1.0}}},
    {"a rule switched off and on while its application is in front",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.block = true}}});
         r.bringToFront(kBrowser, News);
         r.wait(1.0);
         t.setRules({{B, {.block = true, .active = false}}});
         r.wait(2.0);
         t.setRules({{B, {.block = true, .active = true}}});
         r.wait(1.0);
     },
     {{P, {}, 2.0}, {B, {}, 2.0}, {B, News, 2.0}},
     {},
     {{P, {}}}},
    {"a rule saved while its application is in front takes the time from then on",
     [](Rules& t, EngineRig& r) {
         r.wait(1.0);
         t.setRules({{E, {.rename = QStringLiteral("Writing")}}});
         r.wait(2.0);
         t.setRules({{E, {.block = true}}});
         r.wait(0.5);
     },
     {{E, {}, 1.0},
      {E, Draft, 1.0},
      {QStringLiteral("Writing"), {}, 2.0},
      {QStringLiteral("Writing"), Draft, 2.0},
      {P, {}, 0.5}},
     {},
     {{P, {}}}},
    {"a rule's timer sets: on appearing, and on saving for a timer there already",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.rename = QStringLiteral("Web"), .categories = QStringLiteral(" Work,, Admin ")}},
                     {E, {.categories = QStringLiteral("Writing")}}});
         r.bringToFront(kBrowser, News);
         r.wait(1.0);
         r.bringToFront(kBrowser, News); // a timer there already files nothing again
         r.wait(1.0);
         // Saved again unchanged: nothing; changed: filed again.
         t.setRules({{B, {.rename = QStringLiteral("Web"), .categories = QStringLiteral("Work, Admin")}},
                     {E, {.categories = QStringLiteral("Writing")}}});
         t.setRules({{B, {.rename = QStringLiteral("Web"), .categories = QStringLiteral("Work, Admin")}},
                     {E, {.categories = QStringLiteral("Writing, Home")}},
                     {T, {.categories = QStringLiteral("Shell")}}});
     },
     {{QStringLiteral("Web"), {}, 2.0}},
     {},
     {},
     {{E, {QStringLiteral("Writing")}},
      {QStringLiteral("Web"), {QStringLiteral("Work"), QStringLiteral("Admin")}},
      {E, {QStringLiteral("Writing"), QStringLiteral("Home")}}}},
    {"a blocked application's categories file nothing",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.block = true, .categories = QStringLiteral("Work")}}});
         r.bringToFront(kBrowser, News);
         r.wait(1.0);
     },
     {{P, {}, 1.0}},
     {B, News}},
    {"freezing Private while a blocked application is in front starts a fresh Private",
     [](Rules& t, EngineRig& r) {
         t.setRules({{B, {.block = true}}});
         r.bringToFront(kBrowser, QStringLiteral("Bank login"));
         r.wait(1.0);
         r.tracker->branchNode(r.app(P));
         r.wait(1.0);
     },
     {{P, {}, 1.0}},
     {B, QStringLiteral("Bank")},
     {{P, {}}}},
    {"a rule for Idle changes nothing: idle time is the tracker's own",
     [](Rules& t, EngineRig& r) {
         t.setRules({{TimeTracker::kIdleAppName, {.block = true}}});
         r.bringToFront(ActiveApplication{QStringLiteral("ScreenSaverEngine"), QString(), 900}, std::nullopt);
         r.wait(1.0);
     },
     {{TimeTracker::kIdleAppName, {}, 1.0}, {P, {}, -1.0}}},
};

INSTANTIATE_TEST_SUITE_P(Scenarios, RuleScenario, ::testing::ValuesIn(kScenarios));

// The timer sets a filing notice names, in the projects file as `corvale
// track` keeps it: a missing set is made (no colour) at the end, an existing
// one joined, a timer already there not added twice.
TEST(TimerSetFiling, MakesMissingSetsAndJoinsExistingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Corvale Projects"));
    ProjectRecord work = ProjectRecord::withLabel(QStringLiteral("Work"));
    work.setColorTag(3);
    work.addToSubtree(QByteArray(16, 'w'));
    ASSERT_TRUE(ProjectsFile::save(path, {ProjectRecord::withLabel(QStringLiteral("work")), work}).ok());

    NotificationCenter notifications;
    const TimerSetFiling filing(notifications, path);
    const QByteArray timer(16, 't');
    PlistDictionary info;
    info.insert(kCorvaleTimerSetsUUIDKey, PlistValue(timer));
    info.insert(kCorvaleTimerSetsNamesKey, PlistValue(PlistArray{PlistValue(QStringLiteral("Work")),
                                                                 PlistValue(QStringLiteral("Admin"))}));
    notifications.post(kCorvaleFileIntoTimerSetsNotification, info);
    notifications.post(kCorvaleFileIntoTimerSetsNotification, info);

    const std::vector<ProjectRecord> projects = ProjectsFile::load(path);
    ASSERT_EQ(projects.size(), 3u);
    EXPECT_EQ(projects[0].label(), QStringLiteral("work"));
    EXPECT_TRUE(projects[0].subtreeUUIDs().empty()) << "names are matched exactly";
    EXPECT_EQ(projects[1].subtreeUUIDs(), (NodeUUIDList{QByteArray(16, 'w'), timer}));
    EXPECT_EQ(projects[1].colorTag(), 3);
    EXPECT_EQ(projects[2].label(), QStringLiteral("Admin"));
    EXPECT_EQ(projects[2].subtreeUUIDs(), NodeUUIDList{timer});
    EXPECT_FALSE(projects[2].dictionary().contains(ProjectRecord::kColorTagKey));
}

} // namespace
