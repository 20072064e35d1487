// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "project_controller_fakes.h"

using namespace corvale;
using namespace corvale::testing;

namespace {

std::vector<QByteArray> uuidsOf(const PlistValue& value)
{
    std::vector<QByteArray> uuids;
    for (const PlistValue& v : value.toArray())
        uuids.push_back(v.toData());
    return uuids;
}

ProjectRecord withExpansion(ProjectRecord record, std::initializer_list<QByteArray> expanded)
{
    record.setExpandedUUIDs(uuidArray(expanded));
    return record;
}

} // namespace

TEST_F(ProjectControllerTest, ExpandingTwiceRemembersOnceAndOneCollapseForgets)
{
    start({project("A", {uuid('a'), uuid('b')})});
    list.selected = 1;
    controller->expandUUID(uuid('a'));
    controller->expandUUID(uuid('a'));
    controller->expandUUID(uuid('b'));
    EXPECT_EQ(uuidsOf(PlistValue(*controller->currentProject().expandedUUIDsIfAny())),
              (std::vector<QByteArray>{uuid('a'), uuid('b')}));
    controller->collapseUUID(uuid('a'));
    EXPECT_EQ(uuidsOf(PlistValue(*controller->currentProject().expandedUUIDsIfAny())),
              std::vector<QByteArray>{uuid('b')});
    // A project's expansion is not a setting, and reaches the file with the next save.
    EXPECT_TRUE(defaults.objectForKey(SettingsKeys::topLevelExpandedUUIDs).isNone());
    EXPECT_FALSE(ProjectsFile::load(projectsPath)[0].hasExpandedUUIDs());
    controller->saveData();
    EXPECT_TRUE(ProjectsFile::load(projectsPath)[0].hasExpandedUUIDs());
}

TEST_F(ProjectControllerTest, ExpansionsAreNotRememberedWhileSearching)
{
    start({project("A", {uuid('a')})});
    host.searching = true;
    controller->expandUUID(uuid('a'));
    EXPECT_FALSE(controller->mainItem().hasExpandedUUIDs());
    host.searching = false;
    controller->expandUUID(uuid('a'));
    host.searching = true;
    controller->collapseUUID(uuid('a'));
    EXPECT_EQ(uuidsOf(defaults.objectForKey(SettingsKeys::topLevelExpandedUUIDs)),
              std::vector<QByteArray>{uuid('a')});
}

TEST_F(ProjectControllerTest, TheShownProjectGetsItsLiveExpansionList)
{
    start({withExpansion(project("A", {uuid('a'), uuid('b')}), {uuid('b'), uuid('g')})});
    list.selectRow(1);
    PlistArray* live = host.shown.back().expansion;
    ASSERT_NE(live, nullptr);
    // The outline drops entries that match no row; the record sees it.
    live->pop_back();
    std::vector<ProjectRecord> projects = controller->projects();
    EXPECT_EQ(uuidsOf(PlistValue(*projects[0].expandedUUIDsIfAny())), std::vector<QByteArray>{uuid('b')});
    controller->saveData();
    EXPECT_EQ(uuidsOf(PlistValue(*ProjectsFile::load(projectsPath)[0].expandedUUIDsIfAny())),
              std::vector<QByteArray>{uuid('b')});
}

TEST_F(ProjectControllerTest, SavingPrunesExpansionsOfNodesNoProjectLists)
{
    defaults.setObject(SettingsKeys::topLevelExpandedUUIDs,
                       PlistValue(uuidArray({uuid('a'), uuid('n'), uuid('x'), uuid('a')})));
    ProjectRecord group = project("G", {uuid('b')});
    PlistDictionary nested;
    nested.insert(ProjectRecord::kSubtreeKey, PlistValue(uuidArray({uuid('n')})));
    PlistDictionary d = group.dictionary();
    d.find(ProjectRecord::kSubtreeKey)->array().emplace_back(std::move(nested));
    start({withExpansion(project("A", {uuid('a')}), {uuid('a'), uuid('b'), uuid('a')}),
           withExpansion(ProjectRecord(d), {uuid('n'), uuid('b'), uuid('x')})});
    controller->saveData();

    // "All Timers" keeps rows of nodes that some project lists (nested ones too).
    EXPECT_EQ(uuidsOf(defaults.objectForKey(SettingsKeys::topLevelExpandedUUIDs)),
              (std::vector<QByteArray>{uuid('a'), uuid('n'), uuid('a')}));
    const std::vector<ProjectRecord> saved = ProjectsFile::load(projectsPath);
    std::vector<ProjectRecord> projects = controller->projects();
    EXPECT_EQ(uuidsOf(PlistValue(*projects[0].expandedUUIDsIfAny())),
              (std::vector<QByteArray>{uuid('a'), uuid('a')}));
    EXPECT_EQ(uuidsOf(PlistValue(*projects[1].expandedUUIDsIfAny())),
              (std::vector<QByteArray>{uuid('n'), uuid('b')}));
    // Written before the pruning, as the list stood.
    EXPECT_EQ(saved.size(), 2u);
}

TEST_F(ProjectControllerTest, SavingMakesTheRegistryForgetNamesNoProjectLists)
{
    start({});
    const QByteArray listed = registry->uuidForName("TimeStoreAppEditor");
    registry->uuidForName("TimeStoreAppMail");
    registry->uuidForName("TimeStoreWindowReport");
    controller->setProjects({project("A", {listed})});
    EXPECT_EQ(registry->namesToUUIDs().keys(), QStringList{"TimeStoreAppEditor"});
}

TEST_F(ProjectControllerTest, FrozenTimersAreReplacedInEveryProject)
{
    defaults.setObject(SettingsKeys::topLevelExpandedUUIDs, PlistValue(uuidArray({uuid('o'), uuid('k')})));
    start({withExpansion(project("A", {uuid('o'), uuid('k')}, 2), {uuid('o')}),
           project("B", {uuid('k'), uuid('o'), uuid('m')}, 5), project("C", {uuid('m')})});

    PlistDictionary info;
    info.insert(kCorvaleBranchNodeOldUUIDKey, PlistValue(uuid('o')));
    info.insert(kCorvaleBranchNodeNewUUIDKey, PlistValue(uuid('N')));
    notifications.post(kCorvaleBranchNodeNotification, info);

    EXPECT_EQ(controller->uuidsForProjectIndex(1), (std::vector<QByteArray>{uuid('k'), uuid('N')}));
    EXPECT_EQ(controller->uuidsForProjectIndex(2),
              (std::vector<QByteArray>{uuid('k'), uuid('m'), uuid('N')}));
    EXPECT_EQ(controller->uuidsForProjectIndex(3), std::vector<QByteArray>{uuid('m')});
    std::vector<ProjectRecord> projects = controller->projects();
    EXPECT_EQ(uuidsOf(PlistValue(*projects[0].expandedUUIDsIfAny())), std::vector<QByteArray>{uuid('N')});
    EXPECT_EQ(ProjectsFile::load(projectsPath)[1].subtreeUUIDs(), controller->uuidsForProjectIndex(2));
    EXPECT_EQ(controller->reverseProjectCache()->value(uuid('N')), (ColorTagSet{2, 5}));
    EXPECT_FALSE(controller->reverseProjectCache()->contains(uuid('o')));
    // "All Timers" is not remapped; its entry for the old node goes with the save.
    EXPECT_EQ(uuidsOf(defaults.objectForKey(SettingsKeys::topLevelExpandedUUIDs)),
              std::vector<QByteArray>{uuid('k')});
}
