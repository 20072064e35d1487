// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "views_test_support.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

class TrackerSearchTest : public ::testing::Test
{
protected:
    TrackerSearchTest()
    {
        rig.addApp("Mail", 120, {{"Inbox", 100}, {"Archive", 20}});
        rig.addApp("Notes", 90, {{"Inbox", 30}, {"Drafts", 60}});
        rig.addApp("Terminal", 30, {{"bash", 10}, {"make", 20}});
        rig.tracker->addObserver(&observer, QStringLiteral("timeSet"));
    }
    ~TrackerSearchTest() override { rig.tracker->removeObserver(&observer); }

    std::string shown() const { return describeNodes(rig.tracker->timeSet()).toStdString(); }

    ViewsRig rig;
    RecordingObserver observer;
};

TEST_F(TrackerSearchTest, TheViewFollowsSearchStringAndCutoff)
{
    const std::string whole = "Mail[Archive,Inbox] Notes[Drafts,Inbox] Terminal[bash,make]";
    EXPECT_EQ(shown(), whole);

    rig.tracker->setSearchString(QStringLiteral("inbox"));
    EXPECT_EQ(shown(), "Mail{Inbox} Notes{Inbox}");
    rig.tracker->setCutoffTime(60);
    EXPECT_EQ(shown(), "Mail{Inbox}");
    // Clearing the search with a cutoff set keeps every application not below it.
    rig.tracker->setSearchString(QString());
    EXPECT_EQ(shown(), "Mail[Archive,Inbox] Notes[Drafts,Inbox]");
    // Without either the view is the whole store again.
    rig.tracker->setCutoffTime(0);
    EXPECT_EQ(shown(), whole);
    EXPECT_EQ(rig.tracker->timeSet().size(), rig.tracker->fullTimeSet().size());
}

TEST_F(TrackerSearchTest, EveryRebuildIsAnnouncedAndTheSameStringRebuildsNothing)
{
    rig.tracker->setSearchString(QStringLiteral("mail"));
    rig.tracker->setSearchString(QStringLiteral("mail"));
    // The same cutoff rebuilds, an empty search string against an absent one does not.
    rig.tracker->setCutoffTime(0);
    rig.tracker->setSearchString(QString());
    rig.tracker->setSearchString(QStringLiteral(""));
    EXPECT_EQ(observer.trace(), (std::vector<QString>{"will timeSet", "did timeSet", "will timeSet",
                                                      "did timeSet", "will timeSet", "did timeSet"}));
}

TEST_F(TrackerSearchTest, ANewApplicationWaitsForTheNextChangeButCountsInTheTotal)
{
    rig.tracker->setSearchString(QStringLiteral("a"));
    EXPECT_EQ(shown(), "Mail[Archive,Inbox] Notes{Drafts} Terminal[bash,make]");
    rig.addApp("Calendar", 40, {{"May", 30}, {"June", 10}});
    EXPECT_EQ(shown(), "Mail[Archive,Inbox] Notes{Drafts} Terminal[bash,make]");
    EXPECT_EQ(rig.tracker->totalTime(), 280.0);
    rig.tracker->setSearchString(QStringLiteral("cal"));
    EXPECT_EQ(shown(), "Calendar[June,May]");
}

TEST_F(TrackerSearchTest, TimeGrowingAboveTheCutoffShowsOnlyAfterTheNextChange)
{
    rig.tracker->setCutoffTime(60);
    EXPECT_EQ(shown(), "Mail[Archive,Inbox] Notes[Drafts,Inbox]");
    rig.app("Terminal").addTimeInterval(100);
    EXPECT_EQ(shown(), "Mail[Archive,Inbox] Notes[Drafts,Inbox]");
    rig.tracker->setCutoffTime(60);
    EXPECT_EQ(shown(), "Mail[Archive,Inbox] Notes[Drafts,Inbox] Terminal[bash,make]");
}

} // namespace
