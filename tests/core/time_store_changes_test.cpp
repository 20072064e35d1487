// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The store's positional notices: a listener that replays every announcement
// on a mirror of the rows must end up with the rows of the store, after every
// kind of change the tracker makes.

#include "Classes/TimeStoreChanges.h"
#include "engine_test_support.h"
#include "files/TimeTrackerArchive.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

const QString E = QStringLiteral("Editor");
const QString B = QStringLiteral("Browser");

// Applies each announcement to its own copy of the rows, the way an item model
// would, and notes every breach of the protocol.
class MirrorListener : public TimeStoreChangeListener
{
public:
    explicit MirrorListener(TimeTracker& tracker) : m_tracker(tracker)
    {
        copyStore();
        m_tracker.changes().addListener(this);
    }
    ~MirrorListener() override { m_tracker.changes().removeListener(this); }

    // The mirror holds the store's rows, node for node.
    ::testing::AssertionResult matchesStore() const
    {
        if (!m_faults.empty())
            return ::testing::AssertionFailure() << m_faults.front().toStdString();
        const auto& store = m_tracker.fullTimeSet();
        if (store.size() != m_rows.size())
            return ::testing::AssertionFailure()
                   << "mirror has " << m_rows.size() << " applications, store " << store.size();
        for (std::size_t r = 0; r < store.size(); ++r) {
            if (m_rows[r].app != store[r].get())
                return ::testing::AssertionFailure() << "application row " << r << " differs";
            if (m_rows[r].windows != windowsOf(*store[r]))
                return ::testing::AssertionFailure() << "windows of application row " << r << " differ";
        }
        return ::testing::AssertionSuccess();
    }

    int resets = 0;
    std::vector<std::vector<const TimeStoreNode*>> changedBatches;

    void applicationsAboutToBeInserted(int first, int last) override
    {
        begin(QStringLiteral("insert apps"), first, last);
        check(first == static_cast<int>(m_rows.size()) ||
                  (first >= 0 && first < static_cast<int>(m_rows.size())),
              "apps inserted out of range");
    }
    void applicationsInserted(int first, int last) override
    {
        end(QStringLiteral("insert apps"), first, last);
        const auto& store = m_tracker.fullTimeSet();
        for (int r = first; r <= last; ++r)
            m_rows.insert(m_rows.begin() + r, Row{store[r].get(), windowsOf(*store[r])});
    }
    void applicationsAboutToBeRemoved(int first, int last) override
    {
        begin(QStringLiteral("remove apps"), first, last);
        const auto& store = m_tracker.fullTimeSet();
        for (int r = first; r <= last; ++r)
            check(r < static_cast<int>(store.size()) && m_rows[r].app == store[r].get(),
                  "apps about to be removed are not the store's rows");
    }
    void applicationsRemoved(int first, int last) override
    {
        end(QStringLiteral("remove apps"), first, last);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    }
    void windowsAboutToBeInserted(const TimeStoreApp& app, int appRow, int first, int last) override
    {
        begin(QStringLiteral("insert windows"), first, last);
        check(rowIs(app, appRow) && first <= static_cast<int>(m_rows[appRow].windows.size()),
              "windows inserted at a wrong row");
    }
    void windowsInserted(const TimeStoreApp& app, int appRow, int first, int last) override
    {
        end(QStringLiteral("insert windows"), first, last);
        auto& windows = m_rows[appRow].windows;
        for (int r = first; r <= last; ++r)
            windows.insert(windows.begin() + r, app.windows()[r].get());
    }
    void windowsAboutToBeRemoved(const TimeStoreApp& app, int appRow, int first, int last) override
    {
        begin(QStringLiteral("remove windows"), first, last);
        check(rowIs(app, appRow), "windows removed from a wrong application row");
        for (int r = first; r <= last; ++r)
            check(m_rows[appRow].windows[r] == app.windows()[r].get(), "windows about to be removed differ");
    }
    void windowsRemoved(const TimeStoreApp&, int appRow, int first, int last) override
    {
        end(QStringLiteral("remove windows"), first, last);
        auto& windows = m_rows[appRow].windows;
        windows.erase(windows.begin() + first, windows.begin() + last + 1);
    }
    void storeAboutToBeReset() override { begin(QStringLiteral("reset"), 0, 0); }
    void storeReset() override
    {
        end(QStringLiteral("reset"), 0, 0);
        ++resets;
        copyStore();
    }
    void nodesChanged(const std::vector<const TimeStoreNode*>& nodes) override
    {
        check(m_pending.isEmpty(), "nodes announced inside a row change");
        for (const TimeStoreNode* node : nodes)
            check(isMirrored(node), "a changed node is not in the store");
        changedBatches.push_back(nodes);
    }

    bool wasAnnounced(const TimeStoreNode* node) const
    {
        for (const auto& batch : changedBatches) {
            if (std::find(batch.begin(), batch.end(), node) != batch.end())
                return true;
        }
        return false;
    }

private:
    struct Row
    {
        const TimeStoreApp* app;
        std::vector<const TimeStoreWindow*> windows;
    };

    static std::vector<const TimeStoreWindow*> windowsOf(const TimeStoreApp& app)
    {
        std::vector<const TimeStoreWindow*> out;
        for (const auto& w : app.windows())
            out.push_back(w.get());
        return out;
    }
    void copyStore()
    {
        m_rows.clear();
        for (const auto& app : m_tracker.fullTimeSet())
            m_rows.push_back(Row{app.get(), windowsOf(*app)});
    }
    bool rowIs(const TimeStoreApp& app, int appRow) const
    {
        return appRow >= 0 && appRow < static_cast<int>(m_rows.size()) && m_rows[appRow].app == &app;
    }
    bool isMirrored(const TimeStoreNode* node) const
    {
        for (const Row& row : m_rows) {
            if (row.app == node ||
                std::find(row.windows.begin(), row.windows.end(), node) != row.windows.end())
                return true;
        }
        return false;
    }
    void check(bool ok, const char* fault)
    {
        if (!ok)
            m_faults.push_back(QString::fromLatin1(fault));
    }
    void begin(const QString& what, int first, int last)
    {
        check(m_pending.isEmpty(), "an announcement began inside another");
        check(first <= last, "an empty or reversed range");
        m_pending = what + QString::number(first) + QLatin1Char('-') + QString::number(last);
    }
    void end(const QString& what, int first, int last)
    {
        check(m_pending == what + QString::number(first) + QLatin1Char('-') + QString::number(last),
              "an announcement ended that did not begin");
        m_pending.clear();
    }

    TimeTracker& m_tracker;
    std::vector<Row> m_rows;
    QString m_pending;
    std::vector<QString> m_faults;
};

class StoreChanges : public ::testing::Test
{
protected:
    // Keeps a tab's window of a given title on top of the browser.
    void tab(const QString& title, int index) { rig.putWindowOnTop(kBrowser, title, index); }

    EngineRig rig;
};

TEST_F(StoreChanges, TheMirrorFollowsTheStoreThroughEveryKindOfChange)
{
    MirrorListener mirror(*rig.tracker);
    TimeTracker& tracker = *rig.tracker;

    // Load: a stored database comes back as one reset, with its windows.
    TimeStoreApp* stored = tracker.addWindowWithName(QStringLiteral("Stored"), 30.0);
    stored->windowStoreForName(QStringLiteral("old.txt"), std::nullopt);
    stored->windowStoreForName(QStringLiteral("older.txt"), std::nullopt);
    tracker.addWindowWithName(QStringLiteral("Archive"), 5.0);
    ASSERT_TRUE(mirror.matchesStore());
    const PlistArray saved = TimeTrackerArchive::arrayRepresentation(tracker);
    tracker.reset();
    ASSERT_TRUE(mirror.matchesStore());
    const int resetsBeforeLoad = mirror.resets;
    TimeTrackerArchive::setArrayRepresentation(tracker, saved);
    EXPECT_EQ(mirror.resets, resetsBeforeLoad + 1);
    ASSERT_EQ(tracker.fullTimeSet().size(), 2u);
    ASSERT_TRUE(mirror.matchesStore());

    // New applications and new windows while tracking, and the ticks.
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(2.0);
    ASSERT_TRUE(mirror.matchesStore());
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(2.0);
    tab(QStringLiteral("Mail"), 2);
    rig.wait(2.0);
    tab(QStringLiteral("Docs"), 3);
    rig.wait(2.0);
    ASSERT_TRUE(mirror.matchesStore());
    EXPECT_EQ(rig.windowNames(B),
              (QStringList{QStringLiteral("Docs"), QStringLiteral("Mail"), QStringLiteral("News")}));
    EXPECT_TRUE(mirror.wasAnnounced(rig.app(B)));
    EXPECT_TRUE(mirror.wasAnnounced(rig.window(B, QStringLiteral("Docs"))));

    // A rename onto the name of another window absorbs it (when renames are
    // followed; by default a new title is a switch): that row leaves.
    rig.defaults.setBool(SettingsKeys::followWindowRenames, true);
    tab(QStringLiteral("News"), 3);
    rig.wait(1.0);
    ASSERT_TRUE(mirror.matchesStore());
    EXPECT_EQ(rig.windowNames(B), (QStringList{QStringLiteral("Mail"), QStringLiteral("News")}));

    // Freezing a window, then the application: the frozen rows stay, fresh
    // nodes of the old names come in as new rows.
    rig.tracker->branchNode(rig.window(B, QStringLiteral("Mail")));
    ASSERT_TRUE(mirror.matchesStore());
    rig.wait(1.0);
    ASSERT_TRUE(mirror.matchesStore());
    TimeStoreApp* browser = rig.app(B);
    rig.tracker->branchNode(browser);
    EXPECT_TRUE(mirror.wasAnnounced(browser));
    rig.wait(1.0);
    ASSERT_TRUE(mirror.matchesStore());
    EXPECT_NE(rig.app(B), browser);

    // A display name of the user's is announced for the node.
    const std::size_t batches = mirror.changedBatches.size();
    PlistDictionary shown;
    shown.insert(TimeStoreNode::kNameKey, PlistValue(QStringLiteral("Writing")));
    rig.app(E)->setRenamedNameFormatted(shown);
    ASSERT_EQ(mirror.changedBatches.size(), batches + 1);
    EXPECT_EQ(mirror.changedBatches.back(), (std::vector<const TimeStoreNode*>{rig.app(E)}));

    // Removal of rows that are not next to each other, applications and windows.
    QSet<QByteArray> uuids{tracker.fullTimeSet()[0]->uuid(), tracker.fullTimeSet()[2]->uuid()};
    uuids.insert(rig.window(E, QStringLiteral("Draft"))->uuid());
    tracker.removeUUIDs(uuids);
    ASSERT_TRUE(mirror.matchesStore());
    rig.wait(1.0);
    ASSERT_TRUE(mirror.matchesStore());

    // Clear: one reset, and the front application comes back as a new row.
    tracker.reset();
    ASSERT_TRUE(mirror.matchesStore());
    rig.wait(1.0);
    ASSERT_TRUE(mirror.matchesStore());
}

TEST_F(StoreChanges, AWindowThatLeavesClosesItsGapAndTheOthersKeepTheirOrder)
{
    MirrorListener mirror(*rig.tracker);
    TimeStoreApp* app = rig.tracker->addWindowWithName(QStringLiteral("Writer"), 0.0);
    std::vector<TimeStoreWindow*> windows;
    for (const char* name : {"a", "b", "c", "d"})
        windows.push_back(app->windowStoreForName(QString::fromLatin1(name), std::nullopt));

    rig.tracker->removeUUIDs({windows[1]->uuid(), windows[2]->uuid()});

    ASSERT_TRUE(mirror.matchesStore());
    ASSERT_EQ(app->windowCount(), 2u);
    EXPECT_EQ(app->windows()[0].get(), windows[0]);
    EXPECT_EQ(app->windows()[1].get(), windows[3]);
    EXPECT_EQ(windows[3]->row(), 1);
}

TEST_F(StoreChanges, EachTickAnnouncesTheBookedNodesOnce)
{
    rig.bringToFront(kEditor, QStringLiteral("Draft"));
    rig.makeController().runControl().startTimer();
    rig.wait(1.0);
    MirrorListener mirror(*rig.tracker);

    rig.wait(3.0);

    ASSERT_TRUE(mirror.matchesStore());
    ASSERT_FALSE(mirror.changedBatches.empty());
    for (const auto& batch : mirror.changedBatches) {
        std::vector<const TimeStoreNode*> sorted = batch;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
            << "a node twice in one batch";
    }
    EXPECT_TRUE(mirror.wasAnnounced(rig.app(E)));
    EXPECT_TRUE(mirror.wasAnnounced(rig.window(E, QStringLiteral("Draft"))));
}

} // namespace

TEST_F(StoreChanges, ATitleChangeOfOneWindowIsANewRowAndTheOldOneStays)
{
    MirrorListener mirror(*rig.tracker);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.makeController().runControl().startTimer();
    rig.wait(1.0);
    tab(QStringLiteral("Sport"), 1); // the same window shows another tab
    rig.wait(1.0);
    tab(QStringLiteral("News"), 1); // and back
    rig.wait(1.0);
    ASSERT_TRUE(mirror.matchesStore());
    EXPECT_EQ(rig.windowNames(B), (QStringList{QStringLiteral("News"), QStringLiteral("Sport")}));
    EXPECT_TRUE(mirror.wasAnnounced(rig.window(B, QStringLiteral("Sport"))));
}
