// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/SearchMatching.h"
#include "Classes/TimeStorePruneProxy.h"
#include "views_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class PruneTest : public ::testing::Test
{
protected:
    PruneTest()
    {
        store = {
            makeApp(registry.manager(), "Mail", 120, {{"Inbox", 100}, {"Archive", 20}}),
            makeApp(registry.manager(), "Notes", 90, {{"Inbox", 30}, {"Drafts", 60}}),
            makeApp(registry.manager(), "MAILBOX", 61, {{"Letter", 5}, {"Outbox", 56}}),
            makeApp(registry.manager(), "Editor", 70, {{"Report", 40}, {"Plan", 30}}),
            makeApp(registry.manager(), "Terminal", 59, {{"bash", 59}}),
            makeApp(registry.manager(), "Idle", 600),
        };
        PlistDictionary renamed;
        renamed.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Work")));
        store[3]->setRenamedNameFormatted(renamed);
    }

    QString shown(const char* search, float cutoff)
    {
        TimeStoreNodeList result;
        for (const auto& app : store) {
            if (auto pruned = app->prunedObjectForSearchString(QString::fromUtf8(search), cutoff))
                result.push_back(pruned);
        }
        return describeNodes(result);
    }

    TemporaryRegistry registry;
    std::vector<std::shared_ptr<TimeStoreApp>> store;
};

TEST_F(PruneTest, SearchAndCutoffPickWholeNodesPrunedViewsOrNothing)
{
    struct Case
    {
        const char* search;
        float cutoff;
        const char* expected;
    };
    const Case cases[] = {
        // Nothing set: every application itself.
        {"", 0,
         "Editor-renamed Idle MAILBOX[Letter,Outbox] Mail[Archive,Inbox] Notes[Drafts,Inbox] Terminal[bash]"},
        // A matching application is shown whole, whatever its case.
        {"mail", 0, "MAILBOX[Letter,Outbox] Mail[Archive,Inbox]"},
        // Matching windows only: pruned views that keep just those windows.
        {"inbox", 0, "Mail{Inbox} Notes{Inbox}"},
        // The former name of a renamed application is not searched; its shown name is.
        {"edit", 0, ""},
        {"work", 0, "Work[Plan,Report]"},
        {"rep", 0, "Work{Report}"},
        // The cutoff drops applications below it but keeps every window of the others.
        {"", 60, "Idle MAILBOX[Letter,Outbox] Mail[Archive,Inbox] Notes[Drafts,Inbox] Work[Plan,Report]"},
        // A time equal to the cutoff is not below it.
        {"", 61, "Idle MAILBOX[Letter,Outbox] Mail[Archive,Inbox] Notes[Drafts,Inbox] Work[Plan,Report]"},
        {"", 61.5f, "Idle Mail[Archive,Inbox] Notes[Drafts,Inbox] Work[Plan,Report]"},
        // Search and cutoff together: a matching window below the cutoff keeps nothing.
        {"inbox", 60, "Mail{Inbox}"},
        {"draft", 60, "Notes{Drafts}"},
        {"letter", 60, ""},
        // An application with one window is a leaf: dropped even when that window matches.
        {"bash", 0, ""},
        // A negative cutoff is off.
        {"", -5,
         "Editor-renamed Idle MAILBOX[Letter,Outbox] Mail[Archive,Inbox] Notes[Drafts,Inbox] Terminal[bash]"},
    };
    for (const Case& c : cases) {
        QString expected = QString::fromUtf8(c.expected);
        expected.replace(QStringLiteral("Editor-renamed"), QStringLiteral("Work[Plan,Report]"));
        QStringList sorted = expected.split(u' ', Qt::SkipEmptyParts);
        sorted.sort();
        EXPECT_EQ(shown(c.search, c.cutoff).toStdString(), sorted.join(u' ').toStdString())
            << "search \"" << c.search << "\" cutoff " << c.cutoff;
    }
}

TEST_F(PruneTest, TheCutoffIsComparedInDoublePrecision)
{
    // 0.1f is a little more than 0.1: a node of exactly 0.1 s is below it, one of
    // the float's own value is not.
    auto tenth = makeApp(registry.manager(), "Tenth", 0.1);
    auto floatTenth = makeApp(registry.manager(), "FloatTenth", static_cast<double>(0.1f));
    EXPECT_EQ(tenth->prunedObjectForSearchString(QString(), 0.1f), nullptr);
    EXPECT_EQ(floatTenth->prunedObjectForSearchString(QString(), 0.1f), floatTenth);
}

TEST_F(PruneTest, APrunedViewAnswersForItsNodeExceptForChildren)
{
    const std::shared_ptr<TimeStoreApp>& notes = store[1];
    auto shownNode = notes->prunedObjectForSearchString(QStringLiteral("inbox"), 0);
    auto* proxy = dynamic_cast<TimeStorePruneProxy*>(shownNode.get());
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->object(), notes);
    EXPECT_EQ(proxy->searchString(), QStringLiteral("inbox"));
    EXPECT_EQ(proxy->name(), QStringLiteral("Notes"));
    EXPECT_EQ(proxy->uuid(), notes->uuid());
    EXPECT_TRUE(proxy->isApp());
    EXPECT_FALSE(proxy->isLeaf());
    // The application's own full time, not the sum of the shown windows.
    EXPECT_EQ(proxy->activeTime(), 90.0);
    EXPECT_EQ(proxy->activeTimeString(), QStringLiteral("00:01:30"));
    ASSERT_EQ(proxy->children()->size(), 1u);
    EXPECT_EQ(proxy->children()->front().get(), notes->windowFiledUnderName(QStringLiteral("Inbox")));

    // A rename through the view renames the node, and the view's observers hear it.
    RecordingObserver observer;
    proxy->addObserver(&observer, QStringLiteral("sortName"));
    proxy->addObserver(&observer, QStringLiteral("activeTimeString"));
    PlistDictionary renamed;
    renamed.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Jottings")));
    proxy->setRenamedNameFormatted(renamed);
    notes->addTimeInterval(10);
    EXPECT_EQ(notes->renamedName(), QStringLiteral("Jottings"));
    EXPECT_EQ(proxy->renamedName(), QStringLiteral("Jottings"));
    EXPECT_EQ(proxy->renamedNameFormatted(), notes->renamedNameFormatted());
    EXPECT_EQ(proxy->activeTime(), 100.0);
    EXPECT_EQ(observer.trace(), (std::vector<QString>{"will sortName", "did sortName",
                                                      "will activeTimeString", "did activeTimeString"}));
    proxy->removeObserver(&observer);
}

TEST_F(PruneTest, APrunedViewFollowsTheStoreAndOutlivesNothing)
{
    auto notes = store[1];
    auto shownNode = notes->prunedObjectForSearchString(QStringLiteral("inbox"), 0);
    addWindows(*notes, {{"Inbox copy", 1}});
    EXPECT_EQ(describeNode(*shownNode), QStringLiteral("Notes{Inbox,Inbox copy}"));
    // Dropping the view leaves the node without the view's observation.
    shownNode.reset();
    EXPECT_FALSE(notes->hasObservers());
}

TEST_F(PruneTest, AViewDroppedByItsObserverWhileItHearsTheNewsGoesQuietly)
{
    struct Dropper : PropertyObserver
    {
        void didChange(PropertyObservable*, const QString&, const PropertyChange&) override { view.reset(); }
        std::shared_ptr<TimeStoreNode> view;
    } dropper;
    auto notes = store[1];
    dropper.view = notes->prunedObjectForSearchString(QStringLiteral("inbox"), 0);
    dropper.view->addObserver(&dropper, QStringLiteral("activeTimeString"));
    notes->addTimeInterval(1);
    EXPECT_EQ(dropper.view, nullptr);
    EXPECT_FALSE(notes->hasObservers());
    notes->addTimeInterval(1);
}

TEST_F(PruneTest, SearchTimeCountsMatchingNodesWholeAndIgnoresTheCutoff)
{
    struct Case
    {
        std::size_t app;
        const char* search;
        double seconds;
    };
    const Case cases[] = {
        {0, "mail", 120}, // the application matches: its own time
        {1, "inbox", 30}, // only the matching window
        {1, "", 90},      // empty search matches everything
        {0, "zzz", 0},    // nothing matches
        {5, "mail", 0},   // no windows at all
        {4, "bash", 59},  // a leaf application still counts its matching window
        {3, "Editor", 0}, // a renamed application is found only by its shown name
        {3, "o", 70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store[c.app]->activeTimeForSearchString(QString::fromUtf8(c.search)), c.seconds)
            << store[c.app]->name().toStdString() << " / " << c.search;
    }
    // A pruned view answers with its node's search time, not its shown children's.
    auto proxy = store[1]->prunedObjectForSearchString(QStringLiteral("inbox"), 0);
    EXPECT_EQ(proxy->activeTimeForSearchString(QStringLiteral("i")),
              store[1]->activeTimeForSearchString(QStringLiteral("i")));
}

// Answers are remembered per search string: whatever changes a name or the
// windows of an application must be seen by the next search of the same string.
TEST_F(PruneTest, RememberedAnswersFollowRenamesAndWindowsThatComeAndGo)
{
    auto notes = store[1];
    const SearchMatching search(QStringLiteral("inbox"));
    const auto view = [&] { return describeNode(*notes->prunedObjectForSearch(search, 0)); };
    const auto windowNamed = [&](const char* name) {
        return notes->windowFiledUnderName(QString::fromUtf8(name));
    };
    EXPECT_EQ(view(), QStringLiteral("Notes{Inbox}"));
    EXPECT_EQ(notes->activeTimeForSearch(search), 30);

    windowNamed("Drafts")->setName(QStringLiteral("Inbox drafts"));
    EXPECT_EQ(view(), QStringLiteral("Notes{Inbox,Inbox drafts}"));
    EXPECT_EQ(notes->activeTimeForSearch(search), 90);

    PlistDictionary letters;
    letters.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Letters")));
    windowNamed("Inbox")->setRenamedNameFormatted(letters);
    EXPECT_EQ(notes->activeTimeForSearch(search), 60);

    addWindows(*notes, {{"Inbox 2", 4}});
    EXPECT_EQ(view(), QStringLiteral("Notes{Inbox 2,Inbox drafts}"));
    EXPECT_EQ(notes->activeTimeForSearch(search), 64);
    // Time booked after the answer was remembered counts.
    windowNamed("Inbox 2")->addTimeInterval(1);
    EXPECT_EQ(notes->activeTimeForSearch(search), 65);

    // Another search in between, then the same string anew.
    EXPECT_EQ(notes->activeTimeForSearchString(QStringLiteral("letters")), 30);
    notes->removeUUIDs({windowNamed("Inbox drafts")->uuid()});
    EXPECT_EQ(notes->activeTimeForSearchString(QStringLiteral("inbox")), 5);
    EXPECT_EQ(view(), QStringLiteral("Notes{Inbox 2}"));

    // The application's own shown name: found whole.
    PlistDictionary renamed;
    renamed.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Inbox zero")));
    notes->setRenamedNameFormatted(renamed);
    EXPECT_EQ(notes->activeTimeForSearch(search), 90);
    EXPECT_EQ(describeNode(*notes->prunedObjectForSearch(search, 0)),
              QStringLiteral("Inbox zero[Inbox 2,Letters]"));
}

} // namespace
