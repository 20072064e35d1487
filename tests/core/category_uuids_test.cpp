// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreCategory.h"
#include "views_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class CategoryUUIDsTest : public ::testing::Test
{
protected:
    CategoryUUIDsTest()
    {
        // Same-named windows share their UUID (it comes from the window's name).
        rig.addApp("Mail", 120, {{"Inbox", 100}, {"Notes", 20}});
        rig.addApp("Editor", 90, {{"Notes", 30}, {"Report", 60}});
        rig.addApp("Browser", 40, {{"Notes", 40}});
    }

    QByteArray uuidOf(const char* app) const { return rig.app(app).uuid(); }
    QByteArray uuidOf(const char* app, const char* window) const { return rig.window(app, window).uuid(); }

    // "Mail/Inbox" for a window, "Mail" for an application, in result order.
    std::string found(const std::vector<QByteArray>& uuids, bool excluding) const
    {
        QStringList names;
        for (const auto& node : rig.tracker->timeChildrenForChildUUIDs(uuids, excluding)) {
            const auto* window = dynamic_cast<const TimeStoreWindow*>(node.get());
            names << (window ? window->application()->name() + u'/' + window->name() : node->name());
        }
        return names.join(u' ').toStdString();
    }

    ViewsRig rig;
};

TEST_F(CategoryUUIDsTest, PrimaryUUIDsAreTheApplicationsInStoreOrder)
{
    EXPECT_EQ(rig.tracker->primaryUUIDs(),
              (std::vector<QByteArray>{uuidOf("Mail"), uuidOf("Editor"), uuidOf("Browser")}));
}

TEST_F(CategoryUUIDsTest, UUIDsBecomeAFlatListOfLiveNodes)
{
    ASSERT_EQ(uuidOf("Mail", "Notes"), uuidOf("Editor", "Notes"));
    const QByteArray notes = uuidOf("Mail", "Notes");
    struct Case
    {
        const char* what;
        std::vector<QByteArray> uuids;
        bool excluding;
        const char* expected;
    };
    const Case cases[] = {
        {"an application and one of its windows: the application alone",
         {uuidOf("Mail"), uuidOf("Mail", "Inbox")},
         false,
         "Mail"},
        {"a shared window UUID: every window carrying it, each by itself",
         {notes},
         false,
         "Mail/Notes Editor/Notes Browser/Notes"},
        {"with one of those applications listed, it is shown whole",
         {uuidOf("Editor"), notes},
         false,
         "Mail/Notes Editor Browser/Notes"},
        {"excluding: windows listed only as a listed application's own stay out",
         {uuidOf("Editor"), notes},
         true,
         "Editor"},
        {"excluding keeps windows not owned by a listed application",
         {uuidOf("Editor"), uuidOf("Mail", "Inbox")},
         true,
         "Mail/Inbox Editor"},
        {"unknown UUIDs are skipped", {QByteArray("no such node"), uuidOf("Browser")}, false, "Browser"},
        {"store order, not list order", {uuidOf("Browser"), uuidOf("Mail")}, false, "Mail Browser"},
        {"nothing asked, nothing found", {}, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(found(c.uuids, c.excluding), c.expected) << c.what;
}

TEST_F(CategoryUUIDsTest, TheWholeStoreIsWalkedEvenWhileTheViewIsFiltered)
{
    rig.tracker->setSearchString(QStringLiteral("report"));
    rig.tracker->setCutoffTime(1000);
    EXPECT_EQ(found({uuidOf("Mail"), uuidOf("Editor", "Report")}, false), "Mail Editor/Report");
}

TEST_F(CategoryUUIDsTest, UpdatingACategoryFillsItWithTheNodesAliveNow)
{
    TimeStoreCategory category(rig.registry.manager(), QStringLiteral("Work"));
    const std::vector<QByteArray> subtree = {uuidOf("Editor"), uuidOf("Mail", "Inbox")};
    rig.tracker->updateTimeStoreCategory(category, subtree);
    EXPECT_EQ(describeNodes(*category.children()).toStdString(), "Editor[Notes,Report] Inbox");
    EXPECT_EQ(category.activeTime(), 190.0);

    // A node removed from the store stays until the next refill.
    rig.tracker->removeUUIDs({subtree[0]});
    EXPECT_EQ(category.members().size(), 2u);
    rig.tracker->updateTimeStoreCategory(category, subtree);
    EXPECT_EQ(describeNodes(*category.children()).toStdString(), "Inbox");
}

} // namespace
