// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/TimeStoreCategory.h"
#include "views_test_support.h"

#include <QtGlobal>
#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class CategoryTest : public ::testing::Test
{
protected:
    CategoryTest()
    {
        mail = makeApp(registry.manager(), "Mail", 120, {{"Inbox", 100}, {"Archive", 20}});
        notes = makeApp(registry.manager(), "Notes", 90, {{"Inbox", 30}, {"Drafts", 60}});
        editorOwner = makeApp(registry.manager(), "Editor", 50, {{"Report", 45}, {"Plan", 5}});
        report = std::static_pointer_cast<TimeStoreApp>(editorOwner)
                     ->windowFiledUnderName(QStringLiteral("Report"))
                     ->shared_from_this();
    }

    TemporaryRegistry registry;
    std::shared_ptr<TimeStoreApp> mail, notes;
    std::shared_ptr<TimeStoreNode> report, editorOwner;
};

TEST_F(CategoryTest, TheUUIDGoesThroughTheRegistry)
{
    const QString key = QStringLiteral("TimeStoreCategoryWork");
    const QByteArray given("given-uuid");
    TimeStoreCategory withUuid(registry.manager(), QStringLiteral("Work"), given);
    EXPECT_EQ(withUuid.uuid(), given);
    EXPECT_EQ(registry.manager().existingUUIDForName(key), given);
    registry.manager().saveIfChanged();
    EXPECT_EQ(registry.reloaded().existingUUIDForName(key), given);

    // Without one the category takes what the registry holds for its name.
    TimeStoreCategory again(registry.manager(), QStringLiteral("Work"));
    EXPECT_EQ(again.uuid(), given);
    TimeStoreCategory other(registry.manager(), QStringLiteral("Home"));
    EXPECT_EQ(other.uuid().size(), 16);
    EXPECT_EQ(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreCategoryHome")), other.uuid());
    EXPECT_EQ(other.className(), QLatin1StringView("TimeStoreCategory"));
}

QStringList g_messages;
void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

TEST_F(CategoryTest, TheNameIsFixedAndARenameIsReportedNotObeyed)
{
    TimeStoreCategory category(registry.manager(), QStringLiteral("Work"));
    const QByteArray uuid = category.uuid();
    g_messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
    category.setName(QStringLiteral("Play"));
    qInstallMessageHandler(previous);
    EXPECT_EQ(category.name(), QStringLiteral("Work"));
    EXPECT_EQ(category.uuid(), uuid);
    EXPECT_FALSE(registry.manager().existingUUIDForName(QStringLiteral("TimeStoreCategoryPlay")));
    ASSERT_EQ(g_messages.size(), 1);
    EXPECT_TRUE(
        g_messages.front().startsWith(QStringLiteral("Setting name not supported on TimeStoreCategory.")));
    // A display name is the user's to give, like on any node.
    PlistDictionary renamed;
    renamed.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Paid work")));
    category.setRenamedNameFormatted(renamed);
    EXPECT_EQ(category.renamedName(), QStringLiteral("Paid work"));
}

TEST_F(CategoryTest, SearchShowsMatchingMembersAndPrunedViewsAndTheTimeFollows)
{
    TimeStoreCategory category(registry.manager(), QStringLiteral("Work"));
    category.setChildren({mail, notes, report});
    EXPECT_EQ(describeNodes(*category.children()).toStdString(),
              "Mail[Archive,Inbox] Notes[Drafts,Inbox] Report");
    EXPECT_FALSE(category.searchArray());
    EXPECT_EQ(category.activeTime(), 255.0);
    EXPECT_FALSE(category.isLeaf());

    category.setSearchString(QStringLiteral("inbox"));
    EXPECT_EQ(describeNodes(*category.children()).toStdString(), "Mail{Inbox} Notes{Inbox}");
    // Pruned views count with their whole node's time; Report is not shown.
    EXPECT_EQ(category.activeTime(), 210.0);
    EXPECT_EQ(category.activeTimeString(), QStringLiteral("00:03:30"));

    category.setSearchString(QStringLiteral("nothing at all"));
    EXPECT_TRUE(category.children()->empty());
    EXPECT_TRUE(category.isLeaf());
    EXPECT_EQ(category.activeTime(), 0.0);

    // The cutoff never applies to a category: a 5-second window is found.
    category.setSearchString(QStringLiteral("plan"));
    EXPECT_TRUE(category.children()->empty()); // Plan is not a member, Report is
    category.setChildren({editorOwner});
    EXPECT_EQ(describeNodes(*category.children()).toStdString(), "Editor{Plan}");

    category.setSearchString(QString());
    EXPECT_FALSE(category.searchArray());
    EXPECT_EQ(category.members().size(), 1u);
}

TEST_F(CategoryTest, RefillingWithTheSameMembersSearchesTheirPresentWindows)
{
    TimeStoreCategory category(registry.manager(), QStringLiteral("Work"));
    category.setChildren({mail});
    category.setSearchString(QStringLiteral("inbox"));
    EXPECT_EQ(describeNodes(*category.children()).toStdString(), "Mail{Inbox}");
    mail->windowStoreForName(QStringLiteral("Inbox (old)"), std::nullopt);
    category.setChildren({mail});
    EXPECT_EQ(describeNodes(*category.children()).toStdString(), "Mail{Inbox,Inbox (old)}");

    // Without a search the same members change nothing.
    category.setSearchString(QString());
    RecordingObserver observer;
    category.addObserver(&observer, QStringLiteral("children"));
    category.setChildren({mail});
    EXPECT_TRUE(observer.events.empty());
    category.removeObserver(&observer);
}

TEST_F(CategoryTest, AnnouncesMembersTimesAndSearchResultsAndStopsWhenDone)
{
    RecordingObserver observer;
    // A window outside any application: nothing else observes it.
    const std::shared_ptr<TimeStoreNode> loose =
        std::make_shared<TimeStoreWindow>(registry.manager(), QStringLiteral("Loose"));
    {
        TimeStoreCategory category(registry.manager(), QStringLiteral("Work"));
        category.addObserver(&observer, QStringLiteral("children"));
        category.addObserver(&observer, QStringLiteral("activeTimeString"));
        category.setChildren({mail, loose});
        mail->addTimeInterval(1);
        loose->addTimeInterval(1);
        notes->addTimeInterval(1); // not a member
        category.setSearchString(QStringLiteral("mail"));
        EXPECT_EQ(observer.trace(),
                  (std::vector<QString>{"will children", "did children", "will activeTimeString",
                                        "did activeTimeString", "will activeTimeString",
                                        "did activeTimeString", "will children", "did children"}));

        // The same members again: no new observation, but a new search.
        observer.events.clear();
        category.setChildren({mail, loose});
        EXPECT_EQ(observer.trace(), (std::vector<QString>{"will children", "did children"}));
        observer.events.clear();
        mail->addTimeInterval(1);
        EXPECT_EQ(observer.events.size(), 2u); // observed once, not twice

        // Members that leave are no longer observed.
        category.setChildren({loose});
        observer.events.clear();
        mail->addTimeInterval(1);
        EXPECT_TRUE(observer.events.empty());
        category.removeObserver(&observer);
        ASSERT_TRUE(loose->hasObservers());
    }
    // Disposing of the category ends the observation of its members.
    EXPECT_FALSE(loose->hasObservers());
    EXPECT_FALSE(mail->hasObservers());
}

TEST_F(CategoryTest, TheTimeOfThousandsOfHoursIsTheExactSum)
{
    // 4,000 members of 3600.25 s: every partial sum is a multiple of 0.25 below
    // 2^51, so a double sum is exact while a float sum would lose the quarters.
    TimeStoreNodeList members;
    for (int i = 0; i < 4000; ++i)
        members.push_back(
            std::make_shared<TimeStoreWindow>(registry.manager(), QStringLiteral("w%1").arg(i)));
    for (const auto& member : members)
        member->addTimeInterval(3600.25);
    TimeStoreCategory category(registry.manager(), QStringLiteral("Big"));
    category.setChildren(members);
    EXPECT_EQ(category.activeTime(), 14401000.0);
    EXPECT_EQ(category.activeTimeString(), QStringLiteral("4000:16:40"));
}

TEST_F(CategoryTest, EqualityAndHashFollowTheName)
{
    TimeStoreCategory a(registry.manager(), QStringLiteral("Work"));
    TimeStoreCategory b(registry.manager(), QStringLiteral("Work"), QByteArray("another uuid"));
    TimeStoreCategory c(registry.manager(), QStringLiteral("Home"));
    EXPECT_TRUE(a.isEqual(b));
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_FALSE(a.isEqual(c));
    EXPECT_FALSE(a.isEqual(*mail));
}

} // namespace
