// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "project_controller_fakes.h"

using namespace corvale;
using namespace corvale::testing;

namespace {

std::vector<QByteArray> uuidsOf(const PlistArray& array)
{
    std::vector<QByteArray> uuids;
    for (const PlistValue& v : array)
        uuids.push_back(v.toData());
    return uuids;
}

} // namespace

TEST_F(ProjectControllerTest, StartUpShowsAllTimersWithTheRememberedExpansion)
{
    defaults.setObject(SettingsKeys::topLevelExpandedUUIDs, PlistValue(uuidArray({uuid('a')})));
    start({project("A", {uuid('a')}, 3)});

    EXPECT_EQ(controller->numberOfRows(), 2);
    EXPECT_EQ(controller->mainItem().label(), "All Timers");
    EXPECT_TRUE(controller->mainItem().subtree().empty());
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_TRUE(host.shown[0].categoryName.isEmpty());
    EXPECT_FALSE(host.shown[0].childUUIDs.has_value());
    ASSERT_NE(host.shown[0].expansion, nullptr);
    EXPECT_EQ(uuidsOf(*host.shown[0].expansion), std::vector<QByteArray>{uuid('a')});
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('a')), ColorTagSet{3});
}

TEST_F(ProjectControllerTest, WithoutTheSettingAllTimersHasNoExpansionListUntilTheFirstExpansion)
{
    start({});
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0].expansion, nullptr);
    EXPECT_FALSE(controller->mainItem().hasExpandedUUIDs());

    controller->expandUUID(uuid('x'));
    EXPECT_TRUE(controller->mainItem().hasExpandedUUIDs());
    EXPECT_EQ(defaults.objectForKey(SettingsKeys::topLevelExpandedUUIDs), PlistValue(uuidArray({uuid('x')})));
}

TEST_F(ProjectControllerTest, RowsMapToTheMainItemAndTheProjects)
{
    start({project("A", {uuid('a'), uuid('b')}), project("B", {})});
    EXPECT_FALSE(controller->uuidsForProjectIndex(0).has_value());
    EXPECT_EQ(controller->uuidsForProjectIndex(1), (std::vector<QByteArray>{uuid('a'), uuid('b')}));
    EXPECT_EQ(controller->uuidsForProjectIndex(2), std::vector<QByteArray>{});
    EXPECT_EQ(controller->uuidsForProjectIndex(3), std::vector<QByteArray>{});
    EXPECT_EQ(controller->uuidsForProjectIndex(-1), std::vector<QByteArray>{});

    for (int row : {-1, 0, 3}) {
        list.selected = row;
        EXPECT_TRUE(controller->currentProjectIsMainItem()) << row;
        EXPECT_EQ(&controller->currentProject(), &controller->mainItem()) << row;
    }
    list.selected = 2;
    EXPECT_EQ(controller->currentProject().label(), "B");
    EXPECT_EQ(controller->recordForRow(1).label(), "A");
}

TEST_F(ProjectControllerTest, SelectingARowShowsItsEntryAndTellsTheLabelButtons)
{
    start({project("A", {uuid('a'), uuid('b')}, 4), project("B", {uuid('c')})});
    controller->setLabelViewController(&labels);
    EXPECT_EQ(labels.controller, controller.get());
    EXPECT_EQ(labels.tags, std::vector<int>{-1});

    list.selectRow(1);
    ASSERT_EQ(host.shown.size(), 2u);
    EXPECT_EQ(host.shown.back().categoryName, "A");
    EXPECT_EQ(host.shown.back().childUUIDs, (std::vector<QByteArray>{uuid('a'), uuid('b')}));
    EXPECT_EQ(host.shown.back().expansion, nullptr);
    list.selectRow(2);
    list.selectRow(0);
    EXPECT_TRUE(host.shown.back().categoryName.isEmpty());
    EXPECT_EQ(labels.tags, (std::vector<int>{-1, 4, 0, -1}));

    // Nothing selected: the outline stays as it is.
    const std::size_t shownBefore = host.shown.size();
    list.selectRow(-1);
    EXPECT_EQ(host.shown.size(), shownBefore);

    // The refresh notification shows the selected entry again.
    list.selected = 2;
    notifications.post(kCorvaleRefreshProjectsNotification);
    EXPECT_EQ(host.shown.back().categoryName, "B");
}

TEST_F(ProjectControllerTest, AddingAProjectKeepsTheItemsOnceInTheirOrderAndOpensItsName)
{
    start({project("A", {}), project("B", {})});
    controller->addNewProjectWithItems(std::vector<QByteArray>{uuid('c'), uuid('a'), uuid('c'), uuid('b')},
                                       1);

    EXPECT_EQ(savedLabels(), (std::vector<QString>{"A", "New Project", "B"}));
    EXPECT_EQ(controller->uuidsForProjectIndex(2),
              (std::vector<QByteArray>{uuid('c'), uuid('a'), uuid('b')}));
    EXPECT_EQ(list.selected, 2);
    EXPECT_EQ(list.scrolledTo, 2);
    EXPECT_EQ(list.editing, 2);
    EXPECT_EQ(host.shown.back().categoryName, "New Project");
    EXPECT_FALSE(controller->recordForRow(2).hasExpandedUUIDs());
    EXPECT_EQ(controller->recordForRow(2).colorTag(), 0);

    // The not-found index and any index past the end append.
    controller->addProject();
    controller->addNewProjectWithItems(std::nullopt, 99);
    EXPECT_EQ(savedLabels(), (std::vector<QString>{"A", "New Project", "B", "New Project", "New Project"}));
    EXPECT_EQ(list.selected, 5);
}

TEST_F(ProjectControllerTest, RemovingTheProjectInRowOneSelectsAllTimers)
{
    start({project("A", {uuid('a')}, 2), project("B", {uuid('a')}, 5)});
    controller->setLabelViewController(&labels);
    list.selectRow(1);
    controller->removeProject();

    EXPECT_EQ(savedLabels(), std::vector<QString>{"B"});
    EXPECT_EQ(list.selected, 0);
    EXPECT_TRUE(host.shown.back().categoryName.isEmpty());
    EXPECT_EQ(labels.tags.back(), -1);
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('a')), ColorTagSet{5});

    // "All Timers" cannot be removed.
    controller->removeProject();
    EXPECT_EQ(savedLabels(), std::vector<QString>{"B"});
}

TEST_F(ProjectControllerTest, RemovingTimersFromTheSelectedProjectLeavesOthersAlone)
{
    start({project("A", {uuid('a'), uuid('b'), uuid('c')}, 1)});
    NodeUUIDSet gone{uuid('a'), uuid('c'), uuid('z')};
    list.selected = 0;
    controller->removeFromSelectedProject(gone);
    EXPECT_EQ(controller->uuidsForProjectIndex(1)->size(), 3u);

    list.selectRow(1);
    controller->removeFromSelectedProject(gone);
    EXPECT_EQ(controller->uuidsForProjectIndex(1), std::vector<QByteArray>{uuid('b')});
    EXPECT_EQ(host.shown.back().childUUIDs, std::vector<QByteArray>{uuid('b')});
    EXPECT_EQ(ProjectsFile::load(projectsPath)[0].subtreeUUIDs(), std::vector<QByteArray>{uuid('b')});
    EXPECT_FALSE(controller->reverseProjectCache()->contains(uuid('a')));
}

TEST_F(ProjectControllerTest, FreezingTheProjectHandsItsMembersOver)
{
    start({project("A", {uuid('a'), uuid('b')})});
    list.selected = 1;
    controller->branchProject();
    ASSERT_EQ(host.branched.size(), 1u);
    EXPECT_EQ(host.branched[0], (std::vector<QByteArray>{uuid('a'), uuid('b')}));
}

TEST_F(ProjectControllerTest, ColourTagsAreStoredSavedAndLookedUp)
{
    start({project("A", {uuid('a')}, 2), project("B", {uuid('a'), uuid('b')})});
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('a')), ColorTagSet{2});
    const auto before = controller->reverseProjectCache();

    list.selected = 2;
    controller->setSelectedColorTag(5);
    EXPECT_EQ(ProjectsFile::load(projectsPath)[1].colorTag(), 5);
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('a')), (ColorTagSet{2, 5}));
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('b')), ColorTagSet{5});
    // Replaced as a whole: a reader holding the old map keeps it unchanged.
    EXPECT_EQ(before->value(uuid('a')), ColorTagSet{2});

    controller->setSelectedColorTag(0);
    EXPECT_FALSE(controller->reverseProjectCache()->contains(uuid('b')));
}

TEST_F(ProjectControllerTest, CategoriesAreCachedOnlyForRecordsWithAUUID)
{
    ProjectRecord withUUID = project("Cached", {uuid('a')});
    PlistDictionary d = withUUID.dictionary();
    d.insert(ProjectRecord::kUUIDKey, PlistValue(QByteArray("category-uuid")));
    start({ProjectRecord(d), project("Fresh", {})});

    const auto cached = controller->timeStoreCategoryForProjectDict(controller->recordForRow(1));
    EXPECT_EQ(cached, controller->timeStoreCategoryForProjectDict(controller->recordForRow(1)));
    EXPECT_EQ(cached->name(), "Cached");
    EXPECT_EQ(cached->uuid(), QByteArray("category-uuid"));

    const auto fresh = controller->timeStoreCategoryForProjectDict(controller->recordForRow(2));
    EXPECT_NE(fresh, controller->timeStoreCategoryForProjectDict(controller->recordForRow(2)));
    EXPECT_EQ(fresh->name(), "Fresh");
}

TEST_F(ProjectControllerTest, SetProjectsReplacesTheListWithIndependentCopies)
{
    start({project("A", {})});
    std::vector<ProjectRecord> imported{project("X", {uuid('x')}, 6), project("Y", {})};
    controller->setProjects(imported);
    EXPECT_EQ(savedLabels(), (std::vector<QString>{"X", "Y"}));
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('x')), ColorTagSet{6});

    imported[0].setLabel("changed outside");
    std::vector<ProjectRecord> copy = controller->projects();
    copy[0].addToSubtree(uuid('y'));
    EXPECT_EQ(controller->recordForRow(1).label(), "X");
    EXPECT_EQ(controller->uuidsForProjectIndex(1), std::vector<QByteArray>{uuid('x')});
}

TEST_F(ProjectControllerTest, NewApplicationsRefreshTheOutlineOnlyWhileItIsShownAndOnceWhenItComesBack)
{
    start({});
    list.selected = 0; // "All Timers"
    const std::size_t atStart = host.shown.size();
    notifications.post(kCorvaleRefreshProjectsNotification);
    EXPECT_EQ(host.shown.size(), atStart + 1); // shown: at once

    host.outlineShown = false; // the window closed
    notifications.post(kCorvaleRefreshProjectsNotification);
    notifications.post(kCorvaleRefreshProjectsNotification);
    EXPECT_EQ(host.shown.size(), atStart + 1);

    host.outlineShown = true;
    controller->outlineShown();
    controller->outlineShown();
    ASSERT_EQ(host.shown.size(), atStart + 2);
    EXPECT_TRUE(host.shown.back().categoryName.isEmpty()); // "All Timers", as selected
}
