// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SearchController.h"
#include "Classes/TimeStoreCategory.h"
#include "views_test_support.h"

#include <gtest/gtest.h>
#include <set>

using namespace corvale;
using namespace corvale::testing;

namespace {

// An outline over whatever content is bound; expanded rows are remembered by UUID.
struct NodeOutline : ExpandableOutline
{
    int numberOfRows() const override { return static_cast<int>(rows().size()); }
    QByteArray uuidOfItemAtRow(int row) const override { return rows().at(row)->uuid(); }
    void expandItemAtRow(int row, bool withDescendants) override { expand(rows().at(row), withDescendants); }

    void expand(const std::shared_ptr<TimeStoreNode>& node, bool deep)
    {
        if (node->isLeaf())
            return;
        expanded.insert(node->uuid());
        if (deep) {
            const TimeStoreNodeList children = node->children().value_or(TimeStoreNodeList{});
            for (const auto& child : children)
                expand(child, true);
        }
    }
    TimeStoreNodeList rows() const
    {
        TimeStoreNodeList out;
        std::function<void(const std::shared_ptr<TimeStoreNode>&)> walk = [&](const auto& node) {
            out.push_back(node);
            if (!node->isLeaf() && expanded.count(node->uuid())) {
                const TimeStoreNodeList children = node->children().value_or(TimeStoreNodeList{});
                for (const auto& child : children)
                    walk(child);
            }
        };
        for (const auto& root : content())
            walk(root);
        return out;
    }

    std::function<TimeStoreNodeList()> content;
    std::set<QByteArray> expanded;
};

// The window and the project controller: refreshProject shows the entry again
// with its remembered expansion list, as the project controller would.
struct FakeWindow : MainOutlineBindings
{
    void detachOutlineBindings() override { calls << QStringLiteral("detach outline"); }
    void bindOutline(bool toApps) override
    {
        outlineOnApps = toApps;
        calls << (toApps ? QStringLiteral("bind outline to apps")
                         : QStringLiteral("bind outline to category"));
    }
    void detachApplicationContent() override
    {
        calls << QStringLiteral("detach apps");
        boundToTracker = false;
    }
    void bindApplicationContentToTracker() override
    {
        calls << QStringLiteral("bind apps");
        boundToTracker = true;
    }
    void detachCategoryContent() override
    {
        calls << QStringLiteral("detach category");
        boundCategory.reset();
    }
    void bindCategoryContent(const std::shared_ptr<TimeStoreCategory>& category) override
    {
        calls << QStringLiteral("bind category");
        boundCategory = category;
    }
    QString searchFieldString() const override { return field; }
    ExpandableOutline& outline() override { return nodeOutline; }
    void collapseAllRows() override { nodeOutline.expanded.clear(); }
    void refreshProject() override
    {
        calls << QStringLiteral("refresh project");
        controller->showWithCategory(shownProject, projectUUIDs,
                                     shownProject ? &projectExpansion : &mainExpansion);
    }
    void refreshTimeSum() override { calls << QStringLiteral("refresh sum"); }
    void showCutoffValue(const QString& text) override { cutoffText = text; }

    SearchController* controller = nullptr;
    NodeOutline nodeOutline;
    QString field, cutoffText;
    QStringList calls;
    bool boundToTracker = false;
    bool outlineOnApps = true;
    std::shared_ptr<TimeStoreCategory> boundCategory, shownProject;
    std::vector<QByteArray> projectUUIDs;
    PlistArray mainExpansion, projectExpansion;
};

class SearchControllerTest : public ::testing::Test
{
protected:
    SearchControllerTest()
    {
        rig.addApp("Mail", 120, {{"Inbox", 100}, {"Archive", 20}});
        rig.addApp("Notes", 90, {{"Inbox", 30}, {"Drafts", 60}});
        rig.addApp("Editor", 70, {{"Report", 40}, {"Plan", 30}});
        window.controller = &controller;
        window.nodeOutline.content = [this] {
            return window.outlineOnApps ? rig.tracker->timeSet() : *window.boundCategory->children();
        };
    }

    // Expanded rows by application name, sorted.
    std::string expandedApps() const
    {
        QStringList names;
        for (const auto& app : rig.tracker->fullTimeSet()) {
            if (window.nodeOutline.expanded.count(app->uuid()))
                names << app->name();
        }
        names.sort();
        return names.join(u' ').toStdString();
    }
    void showAllTimers()
    {
        window.shownProject.reset();
        window.refreshProject();
    }
    void showProject()
    {
        window.shownProject =
            std::make_shared<TimeStoreCategory>(rig.registry.manager(), QStringLiteral("Work"));
        window.projectUUIDs = {rig.app("Mail").uuid(), rig.app("Editor").uuid()};
        window.refreshProject();
    }
    void type(const char* text)
    {
        window.field = QString::fromUtf8(text);
        window.calls.clear();
        controller.searchText(window.field);
    }

    ViewsRig rig;
    FakeWindow window;
    SearchController controller{*rig.tracker, window};
};

TEST_F(SearchControllerTest, ShowingAnEntryBindsItsStoreAndRestoresItsExpansion)
{
    window.mainExpansion = {PlistValue(rig.app("Notes").uuid()), PlistValue(QByteArray("gone"))};
    showAllTimers();
    EXPECT_EQ(window.calls, (QStringList{"refresh project", "detach outline", "detach apps", "bind apps",
                                         "bind outline to apps", "refresh sum"}));
    EXPECT_TRUE(controller.mainItemIsSelected());
    EXPECT_FALSE(controller.searchingCategory());
    EXPECT_EQ(expandedApps(), "Notes");
    EXPECT_EQ(window.mainExpansion, (PlistArray{PlistValue(rig.app("Notes").uuid())}));

    // A project shown for the first time (no list yet) opens fully; its
    // category takes the members and the field's string.
    window.field = QStringLiteral("inbox");
    window.projectExpansion.clear();
    window.nodeOutline.expanded.clear();
    window.shownProject = std::make_shared<TimeStoreCategory>(rig.registry.manager(), QStringLiteral("Work"));
    window.projectUUIDs = {rig.app("Mail").uuid(), rig.app("Editor").uuid()};
    controller.showWithCategory(window.shownProject, window.projectUUIDs, nullptr);
    EXPECT_FALSE(controller.mainItemIsSelected());
    EXPECT_EQ(controller.searchingCategory(), window.shownProject);
    EXPECT_EQ(window.boundCategory, window.shownProject);
    EXPECT_EQ(describeNodes(*window.shownProject->children()).toStdString(), "Mail{Inbox}");
    EXPECT_EQ(expandedApps(), "Mail");
}

TEST_F(SearchControllerTest, TypingASearchOpensEveryRowAndLeavesTheRememberedRowsAlone)
{
    window.mainExpansion = {PlistValue(rig.app("Editor").uuid())};
    showAllTimers();
    ASSERT_EQ(expandedApps(), "Editor");

    type("inbox");
    EXPECT_TRUE(controller.blockExpansionSaveWhileSearching());
    EXPECT_EQ(rig.tracker->searchString(), QStringLiteral("inbox"));
    EXPECT_EQ(describeNodes(rig.tracker->timeSet()).toStdString(), "Mail{Inbox} Notes{Inbox}");
    EXPECT_EQ(expandedApps(), "Editor Mail Notes");
    EXPECT_EQ(window.calls.mid(0, 3), (QStringList{"detach apps", "detach outline", "refresh project"}));
    EXPECT_EQ(window.calls.count(QStringLiteral("refresh project")), 2);
    EXPECT_EQ(window.calls.last(), QStringLiteral("refresh sum"));
    EXPECT_EQ(window.mainExpansion, (PlistArray{PlistValue(rig.app("Editor").uuid())}));

    // While searching, switching to a project opens every row and keeps its list.
    window.projectExpansion = {PlistValue(QByteArray("gone"))};
    showProject();
    EXPECT_EQ(expandedApps(), "Editor Mail Notes");
    EXPECT_EQ(window.projectExpansion, (PlistArray{PlistValue(QByteArray("gone"))}));

    // Clearing the field collapses, stops blocking, and the remembered rows return.
    showAllTimers();
    type("");
    EXPECT_FALSE(controller.blockExpansionSaveWhileSearching());
    EXPECT_EQ(describeNodes(rig.tracker->timeSet()).toStdString(),
              "Editor[Plan,Report] Mail[Archive,Inbox] Notes[Drafts,Inbox]");
    EXPECT_EQ(expandedApps(), "Editor");
}

TEST_F(SearchControllerTest, TheControlsFeedTheTracker)
{
    controller.setCutoffValue(90.75f);
    EXPECT_EQ(rig.tracker->cutoffTime(), 90.75f);
    EXPECT_EQ(window.cutoffText, QStringLiteral("00:01:30"));
    EXPECT_EQ(describeNodes(rig.tracker->timeSet()).toStdString(), "Mail[Archive,Inbox]");

    window.calls.clear();
    controller.setSearchString(QStringLiteral("plan"));
    EXPECT_EQ(window.calls, (QStringList{"detach apps", "bind apps"}));
    EXPECT_TRUE(window.boundToTracker);
    EXPECT_EQ(rig.tracker->searchString(), QStringLiteral("plan"));
    EXPECT_EQ(describeNodes(rig.tracker->timeSet()).toStdString(), "");
}

} // namespace
