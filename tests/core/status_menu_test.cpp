// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStoreCategory.h"
#include "shell/StatusMenuHost.h"
#include "shell/StatusMenuModel.h"
#include "time_store_test_support.h"

#include <gtest/gtest.h>
#include <map>

using namespace corvale;
using namespace corvale::testing;

namespace {

class FakeMenuHost : public StatusMenuHost
{
public:
    explicit FakeMenuHost(CVUUIDManager& fileRegistry) : registry(fileRegistry) {}
    std::vector<ProjectRecord> projects() const override { return projectList; }
    TimeStoreNodeList applicationObjects() const override { return apps; }
    std::shared_ptr<TimeStoreCategory> timeStoreCategoryForProjectDict(const ProjectRecord& record) override
    {
        auto category = std::make_shared<TimeStoreCategory>(registry, record.label());
        category->setChildren(members[record.label()]);
        return category;
    }
    QString totalTimeStringForAllObjects(int allObjects) const override
    {
        sumFlags.push_back(allObjects);
        return QStringLiteral("total\n%1").arg(sum);
    }
    bool isRunning() const override { return running; }
    CVUUIDManager& registry;
    void toggleCounting() override { actions.push_back("toggleCounting"); }
    void setWindowStateShown(bool shown) override { actions.push_back(shown ? "shown" : "hidden"); }
    void showPrefWindow() override { actions.push_back("showPrefWindow"); }
    void showAboutBox() override { actions.push_back("showAboutBox"); }
    void terminate() override { actions.push_back("terminate"); }

    std::vector<ProjectRecord> projectList;
    TimeStoreNodeList apps;
    std::map<QString, TimeStoreNodeList> members;
    QString sum = "00:00:00";
    mutable std::vector<int> sumFlags;
    bool running = false;
    std::vector<QString> actions;
};

class FakeStatusItem : public StatusItemView
{
public:
    void setImage(const QString& name) override { image = name; }
    void setAlternateImage(const QString& name) override { alternate = name; }
    QString image, alternate;
};

// "-" for a separator, else the plain title.
std::vector<QString> titles(const Menu& menu)
{
    std::vector<QString> out;
    for (const auto& item : menu.items())
        out.push_back(item->isSeparator() ? QStringLiteral("-") : item->title());
    return out;
}

std::shared_ptr<TimeStoreApp> app(CVUUIDManager& registry, const QString& name, double seconds,
                                  std::initializer_list<const char*> windows = {})
{
    auto node = std::make_shared<TimeStoreApp>(registry, name, seconds);
    double windowSeconds = 1;
    for (const char* window : windows)
        node->windowStoreForName(QString::fromUtf8(window), std::nullopt)->addTimeInterval(windowSeconds++);
    return node;
}

class StatusMenuTest : public ::testing::Test
{
protected:
    TemporaryRegistry registry;
    FakeMenuHost host{registry.manager()};
    StatusMenuModel model{host};

    Menu& openStatusMenu()
    {
        model.mainMenu()->open();
        return *model.mainMenu();
    }
    std::shared_ptr<MenuItem> itemTitled(const Menu& menu, const QString& title)
    {
        for (const auto& item : menu.items()) {
            if (item->title() == title)
                return item;
        }
        ADD_FAILURE() << "no item " << title.toStdString();
        return nullptr;
    }
};

} // namespace

TEST_F(StatusMenuTest, WithoutProjectsTheStatusMenuHoldsTheFixedEntries)
{
    Menu& menu = openStatusMenu();
    EXPECT_TRUE(model.displayingAppMenu());
    EXPECT_EQ(menu.title(), "Corvale");
    EXPECT_EQ(titles(menu), (std::vector<QString>{"Start", "Show Time Window", "-", "All Timers", "-",
                                                  "Preferences...", "About...", "Quit"}));
    struct Expected
    {
        MenuAction action;
        MenuTarget target;
    } expected[] = {
        {MenuAction::ToggleStartStop, MenuTarget::None},
        {MenuAction::ShowTimeWindow, MenuTarget::ApplicationDelegate},
        {MenuAction::None, MenuTarget::None},
        {MenuAction::None, MenuTarget::None},
        {MenuAction::None, MenuTarget::None},
        {MenuAction::ShowPrefWindow, MenuTarget::MainController},
        {MenuAction::ShowAboutBox, MenuTarget::ApplicationDelegate},
        {MenuAction::Terminate, MenuTarget::Application},
    };
    for (int i = 0; i < menu.numberOfItems(); ++i) {
        EXPECT_EQ(menu.items()[i]->action(), expected[i].action) << i;
        EXPECT_EQ(menu.items()[i]->target(), expected[i].target) << i;
        EXPECT_TRUE(menu.items()[i]->keyEquivalent().isEmpty());
    }
    EXPECT_EQ(menu.items()[3]->submenu(), model.applicationTimesMenu());
    EXPECT_EQ(model.applicationTimesMenu()->supermenu(), model.mainMenu());
    EXPECT_EQ(menu.items()[0], model.startPauseMenuItem());

    for (const auto& item : menu.items())
        model.performAction(*item);
    EXPECT_EQ(host.actions, (std::vector<QString>{"toggleCounting", "shown", "showPrefWindow", "showAboutBox",
                                                  "terminate"}));

    // Rebuilt, not appended to, at every opening.
    model.mainMenu()->didClose();
    EXPECT_FALSE(model.displayingAppMenu());
    openStatusMenu();
    EXPECT_EQ(menu.numberOfItems(), 8);
}

TEST_F(StatusMenuTest, TwoProjectsGetEntriesInListOrderWithEmptySubmenus)
{
    host.projectList = {ProjectRecord::withLabel("A"), ProjectRecord::withLabel("B")};
    Menu& menu = openStatusMenu();
    EXPECT_EQ(titles(menu), (std::vector<QString>{"Start", "Show Time Window", "-", "All Timers", "  A",
                                                  "  B", "-", "Preferences...", "About...", "Quit"}));
    const auto a = menu.items()[4];
    ASSERT_NE(a->representedProject(), nullptr);
    EXPECT_EQ(a->representedProject()->label(), "A");
    EXPECT_EQ(a->representedNode(), nullptr);
    ASSERT_TRUE(a->hasSubmenu());
    EXPECT_EQ(a->submenu()->title(), "  A");
    EXPECT_EQ(a->submenu()->numberOfItems(), 0);
    EXPECT_EQ(a->submenu()->delegate(), &model);
}

TEST_F(StatusMenuTest, AnEmptyStoreGivesASeparatorAndTheSum)
{
    openStatusMenu();
    model.applicationTimesMenu()->open();
    EXPECT_EQ(model.applicationTimesMenu()->title(), "Application Times");
    EXPECT_EQ(titles(*model.applicationTimesMenu()), (std::vector<QString>{"-", "total\n00:00:00"}));
    EXPECT_EQ(model.applicationTimesMenu()->items()[1], model.mainTitleItem());
    EXPECT_EQ(host.sumFlags.back(), 1);
}

TEST_F(StatusMenuTest, ApplicationsAreListedWithTheirWindowsInTheShownOrder)
{
    auto idle = app(registry.manager(), "Idle", 600);
    auto editor = app(registry.manager(), "Editor", 3600, {"Report"});
    auto mail = app(registry.manager(), "Mail", 60, {"Inbox", "Drafts"});
    host.apps = {mail, idle, editor};
    openStatusMenu();
    Menu& times = *model.applicationTimesMenu();
    times.open();

    EXPECT_EQ(titles(times), (std::vector<QString>{"Mail", "Idle", "Editor", "-", "total\n00:00:00"}));
    EXPECT_FALSE(times.items()[1]->hasSubmenu());
    // One window is enough for a submenu.
    ASSERT_TRUE(times.items()[2]->hasSubmenu());
    EXPECT_EQ(titles(*times.items()[2]->submenu()), std::vector<QString>{"Report"});
    const auto windows = times.items()[0]->submenu();
    ASSERT_TRUE(windows);
    EXPECT_EQ(windows->title(), "Mail");
    EXPECT_EQ(windows->numberOfItems(), 2);
    for (const auto& window : windows->items()) {
        ASSERT_TRUE(window->attributedTitle().has_value());
        EXPECT_EQ(window->attributedTitle()->string(),
                  window->title() + "\n" + window->representedNode()->activeTimeString());
    }
    EXPECT_EQ(times.items()[1]->attributedTitle()->string(), "Idle\n00:10:00");

    // A new order shows at the next opening.
    host.apps = {editor, idle, mail};
    times.open();
    EXPECT_EQ(titles(times), (std::vector<QString>{"Editor", "Idle", "Mail", "-", "total\n00:00:00"}));

    // Timers without time are left out, and so is a submenu of none.
    auto desktop = app(registry.manager(), "Desktop", 0);
    auto viewer = app(registry.manager(), "Viewer", 30);
    viewer->windowStoreForName(QStringLiteral("Glimpse"), std::nullopt);
    editor->windowStoreForName(QStringLiteral("Glimpse"), std::nullopt);
    host.apps = {desktop, editor, viewer};
    times.open();
    EXPECT_EQ(titles(times), (std::vector<QString>{"Editor", "Viewer", "-", "total\n00:00:00"}));
    EXPECT_EQ(titles(*times.items()[0]->submenu()), std::vector<QString>{"Report"});
    EXPECT_FALSE(times.items()[1]->hasSubmenu());
}

TEST_F(StatusMenuTest, ARenamedApplicationShowsBothNamesOverItsTime)
{
    auto editor = app(registry.manager(), "Editor", 3600);
    PlistDictionary rename;
    rename.insert("Name", PlistValue(QStringLiteral("Writer")));
    editor->setRenamedNameFormatted(rename);
    host.apps = {editor};
    openStatusMenu();
    model.applicationTimesMenu()->open();

    const auto& item = model.applicationTimesMenu()->items()[0];
    EXPECT_EQ(item->title(), QString::fromUtf8("Writer \u2013 Editor"));
    const TextFont base = model.applicationTimesMenu()->font();
    const std::vector<TextRun> runs = item->attributedTitle()->runs();
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Writer");
    EXPECT_EQ(runs[0].attributes.font, (TextFont{base.family, base.pointSize, true}));
    EXPECT_EQ(runs[0].attributes.foregroundColor, TextColor::black());
    EXPECT_EQ(runs[1].text, QString::fromUtf8(" \u2013 Editor"));
    EXPECT_EQ(runs[1].attributes.foregroundColor, TextColor::lightGray());
    EXPECT_EQ(runs[2].text, "\n01:00:00");
    EXPECT_EQ(runs[2].attributes.font, (TextFont{base.family, base.pointSize - 2.0, false}));
    EXPECT_EQ(runs[2].attributes.foregroundColor, TextColor::black());
}

TEST_F(StatusMenuTest, AProjectSubmenuOpenedTwiceListsEachMemberOnce)
{
    auto editor = app(registry.manager(), "Editor", 3600, {"Report", "Notes"});
    auto mail = app(registry.manager(), "Mail", 60);
    host.projectList = {ProjectRecord::withLabel("Writing"), ProjectRecord::withLabel("Empty")};
    host.members["Writing"] = {editor, mail};
    Menu& menu = openStatusMenu();
    const auto writing = itemTitled(menu, "  Writing")->submenu();
    for (int i = 0; i < 2; ++i) {
        writing->open();
        EXPECT_EQ(titles(*writing), (std::vector<QString>{"Editor", "Mail"}));
    }
    // Its application's window submenu is left as it was made.
    const auto windows = writing->items()[0]->submenu();
    ASSERT_TRUE(windows);
    windows->open();
    EXPECT_EQ(windows->numberOfItems(), 2);

    const auto empty = itemTitled(menu, "  Empty")->submenu();
    empty->open();
    EXPECT_EQ(empty->numberOfItems(), 0);
    EXPECT_TRUE(model.displayingAppMenu());
}

TEST_F(StatusMenuTest, AnOpenMenuFollowsTheRunningTimes)
{
    auto editor = app(registry.manager(), "Editor", 10, {"Report", "Notes"});
    host.apps = {editor};
    host.projectList = {ProjectRecord::withLabel("P")};
    host.members["P"] = {editor};
    Menu& menu = openStatusMenu();
    model.applicationTimesMenu()->open();
    itemTitled(menu, "  P")->submenu()->open();
    // Both entries of the application and its windows in both places.
    EXPECT_EQ(model.menuItemUpdateSet().size(), 6u);

    editor->addTimeInterval(50);
    host.sum = "00:01:00";
    model.updateMenus();
    const auto entry = model.applicationTimesMenu()->items()[0];
    EXPECT_EQ(entry->attributedTitle()->string(), "Editor\n00:01:00");
    EXPECT_EQ(itemTitled(menu, "  P")->submenu()->items()[0]->attributedTitle()->string(),
              "Editor\n00:01:00");
    EXPECT_EQ(model.mainTitleItem()->title(), "total\n00:01:00");

    // Closed: ticks change nothing until the next opening.
    menu.didClose();
    editor->addTimeInterval(60);
    model.updateMenus();
    EXPECT_EQ(entry->attributedTitle()->string(), "Editor\n00:01:00");
    // Opening the status menu starts a new set.
    openStatusMenu();
    EXPECT_EQ(model.menuItemUpdateSet().size(), 3u);
}

TEST_F(StatusMenuTest, TheIconAndTheFirstEntryFollowTheRunState)
{
    FakeStatusItem tray;
    host.sum = "00:00:05";
    model.applicationDidFinishLaunching();
    EXPECT_EQ(host.sumFlags, std::vector<int>{0});
    EXPECT_EQ(model.mainTitleItem()->title(), "total\n00:00:05");
    EXPECT_EQ(model.startPauseMenuItem()->title(), "Start");

    model.setStatusItem(&tray);
    EXPECT_EQ(tray.image, "MenuBar-Idle");
    EXPECT_EQ(tray.alternate, "MenuBar-Pressed");
    host.running = true;
    model.updateMenuIconState();
    EXPECT_EQ(tray.image, "MenuBar-Active");
    EXPECT_EQ(tray.alternate, "MenuBar-Pressed");
    EXPECT_EQ(model.startPauseMenuItem()->title(), "Pause");

    // Hidden tray: only the title changes.
    model.setStatusItem(nullptr);
    host.running = false;
    model.updateMenuIconState();
    EXPECT_EQ(tray.image, "MenuBar-Active");
    EXPECT_EQ(model.startPauseMenuItem()->title(), "Start");
}
