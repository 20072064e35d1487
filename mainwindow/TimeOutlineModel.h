// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The rows of the main outline: applications with their windows, in one of
// three contents. "All Timers" follows the whole store row for row through
// the store's positional change notices; the pruned view of a search or
// cutoff and a project's category are held as a list of top-level nodes,
// taken again only when the view itself is rebuilt. A compute tick never
// resets the model: the nodes whose time changed announce it, and only their
// rows say so; while no view shows the rows (the window is closed) not even
// that, and the rows of the nodes that changed meanwhile say so at once when
// they are shown again. What a row showed is noted only for the nodes that
// change (the booked ones), never for every row: the first paint of a large
// store waits for nothing but its rows. A time that merely counted on by a
// second waits for the first tick of the next second (ShownTimePace), so
// that all the rows that crossed a second are drawn in one pass.

#include "Classes/TimeStoreChanges.h"
#include "Classes/TimeStoreNode.h"
#include "base/TimeText.h"
#include "mainwindow/LabelCellRoles.h"
#include "mainwindow/ShownTimePace.h"
#include "projects/ColorTags.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QSet>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class TimeStoreApp;
class TimeTracker;

class TimeOutlineModel : public QAbstractItemModel, private TimeStoreChangeListener
{
    Q_OBJECT

public:
    enum Column
    {
        ProgramColumn = 0,
        TimeColumn = 1,
        ColumnCount = 2,
    };
    enum Role
    {
        SecondsRole = Qt::UserRole + 1, // double: the node's active time
        SortNameRole,                   // QString: the shown name
        RecordedNameRole,               // QString: the name as recorded
        UuidRole,                       // QByteArray
        // The name cell's: a window row, frozen, a store node (a pruned view
        // cannot be frozen), the tags of the row's projects ("All Timers" only).
        IsWindowRole = LabelCellRoles::ShowWindowIconRole,
        FrozenRole = LabelCellRoles::FrozenRole,
        SupportsFreezeRole = LabelCellRoles::SupportsFreezeRole,
        ColorTagsRole = LabelCellRoles::ColorTagsRole,
        HasColorTagsRole = LabelCellRoles::HasColorTagsRole,
        OriginalSuffixRole = LabelCellRoles::OriginalSuffixRole,
    };
    enum class Content
    {
        AllApplications,      // the whole store, live
        FilteredApplications, // the pruned view of a search or cutoff
        Category,             // the shown project's members
    };
    using NodeSource = std::function<TimeStoreNodeList()>;

    // Listens to the store's announcer; both must outlive the model.
    TimeOutlineModel(TimeTracker& tracker, TimeStoreChanges& changes, QObject* parent = nullptr);
    ~TimeOutlineModel() override;

    // The whole store, row for row.
    void showAllApplications();
    // A held list of top-level nodes, taken from the source now, again at
    // refreshNodes() and after a reset of the store.
    void showNodes(Content content, NodeSource source);
    // Takes the list again; resets only when it differs from the held one.
    void refreshNodes();
    Content content() const { return m_content; }

    // The colour tags of the projects listing a node, drawn in "All Timers".
    void setReverseProjectCache(std::shared_ptr<const ReverseProjectCache> cache);

    // Whether the rows are on screen. While they are not, a tick announces
    // nothing (ten ticks a second would re-sort and re-draw rows nobody
    // sees); shown again, every row whose time, name or frozen state moved
    // on meanwhile is announced at once (each once), so the order and the
    // times are right before the first paint. Rows that come or go are
    // followed either way.
    void setRowsShown(bool shown);
    bool rowsShown() const { return m_rowsShown; }

    // The roles of an announcement of a row whose shown time alone changed:
    // it spans the whole row, so that a sort by name with its tie-break by
    // time still sees it, while a view need only draw the time cell again.
    static const QList<int>& timeOnlyRoles();

    TimeStoreNode* nodeForIndex(const QModelIndex& index) const;
    // The store node of a row: the node itself, or the one its pruned view wraps.
    const TimeStoreNode* storeNodeForIndex(const QModelIndex& index) const;
    QModelIndex indexForNode(const TimeStoreNode* node, int column = ProgramColumn) const;
    // The UUIDs of the rows' nodes, in the given order.
    std::vector<QByteArray> uuidsForIndexes(const QModelIndexList& indexes) const;

    // Makes the clipboard data of dragged rows; without it a drag carries nothing.
    using MimeDataFactory = std::function<QMimeData*(const std::vector<QByteArray>& uuids)>;
    void setMimeDataFactory(MimeDataFactory factory) { m_mimeDataFactory = std::move(factory); }

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    // A top-level row of a held list: the node and, for a pruned view, the
    // children it showed when the list was taken.
    struct HeldRow
    {
        std::shared_ptr<TimeStoreNode> node;
        // Found once, as sorting asks for them at every comparison: the store
        // node the row stands for (the node, or the one its pruned view
        // wraps), and the node when it is a whole application.
        const TimeStoreNode* storeNode = nullptr;
        const TimeStoreApp* wholeApplication = nullptr;
        mutable std::optional<TimeStoreNodeList> prunedChildren;
        mutable bool childrenTaken = false;
    };
    static HeldRow heldRowFor(std::shared_ptr<TimeStoreNode> node);

    bool isLive() const { return m_content == Content::AllApplications; }
    int topLevelCount() const;
    TimeStoreNode* topLevelNode(int row) const;
    // The application whose windows are a top-level row's children, when they
    // are followed live; nullptr for a pruned view or a window row.
    const TimeStoreApp* liveApplication(int row) const;
    int childCount(int row) const;
    TimeStoreNode* childNode(int row, int childRow) const;
    const TimeStoreNodeList& prunedChildren(int row) const;
    // The top-level row of a node (itself or a pruned view of it), or -1.
    int topLevelRowOf(const TimeStoreNode* node) const;
    int childRowOf(int parentRow, const TimeStoreNode* node) const;
    void invalidateRowIndex() const;
    void takeHeldRows();
    bool frozenForDisplay(const TimeStoreNode& node, bool topLevel) const;
    // A screen reader's description of a row: application or window, frozen.
    QString accessibleDescription(const QModelIndex& index, const TimeStoreNode& node) const;

    // TimeStoreChangeListener
    void applicationsAboutToBeInserted(int first, int last) override;
    void applicationsInserted(int first, int last) override;
    void applicationsAboutToBeRemoved(int first, int last) override;
    void applicationsRemoved(int first, int last) override;
    void windowsAboutToBeInserted(const TimeStoreApp& app, int appRow, int first, int last) override;
    void windowsInserted(const TimeStoreApp& app, int appRow, int first, int last) override;
    void windowsAboutToBeRemoved(const TimeStoreApp& app, int appRow, int first, int last) override;
    void windowsRemoved(const TimeStoreApp& app, int appRow, int first, int last) override;
    void storeAboutToBeReset() override;
    void storeReset() override;
    void nodesChanged(const std::vector<const TimeStoreNode*>& nodes) override;

    void removeHeldRowsOf(const std::vector<const TimeStoreNode*>& leaving);

    // What a node's row showed when it was last announced.
    struct Announced
    {
        SignedWholeSeconds time;
        QString name;
        bool frozen = false;
    };
    enum class Change
    {
        None,
        Counted,  // the shown time alone, one second on: waits for the pace
        TimeOnly, // the shown time alone, otherwise (cleared, changed)
        Row,
    };
    // Notes what the node shows now; what changed since the last announcement.
    Change noteShown(const TimeStoreNode& node);
    // The rows from first to lastRow (of first's parent), both columns.
    void announce(const QModelIndex& first, int lastRow, Change change);
    // Announces the rows of the nodes that changed while the rows were not
    // shown and show something else now.
    void showMissedNodes();
    // Announces the rows whose counted time waited for the pace.
    void showWaitingTimes();

    TimeTracker& m_tracker;
    TimeStoreChanges& m_changes;
    Content m_content = Content::AllApplications;
    NodeSource m_source;
    std::vector<HeldRow> m_held;
    std::shared_ptr<const ReverseProjectCache> m_reverseProjectCache;
    MimeDataFactory m_mimeDataFactory;
    // Top-level row by node (and by the node a pruned view stands for);
    // rebuilt on demand after rows come or go.
    mutable QHash<const TimeStoreNode*, int> m_topLevelRows;
    mutable bool m_topLevelRowsValid = false;
    // The last node looked up there, and its row.
    mutable const TimeStoreNode* m_lastTopLevelNode = nullptr;
    mutable int m_lastTopLevelRow = -1;
    // What each node's row showed when it was last announced: the tick books
    // fractions of a second ten times a second, and a row whose text stays
    // the same is not drawn again.
    mutable QHash<const TimeStoreNode*, Announced> m_announced;
    ShownTimePace m_pace;
    // Nodes whose counted time waits for the next second; weak, as rows may
    // go meanwhile.
    std::vector<std::weak_ptr<const TimeStoreNode>> m_waiting;
    bool m_rowsShown = true;
    // Nodes changed while the rows were not shown, in order, each once (the
    // set only tells whether one is listed: it is never read through).
    std::vector<std::weak_ptr<const TimeStoreNode>> m_missed;
    mutable QSet<const TimeStoreNode*> m_missedNodes; // cleared with the row index
    // Rows in the middle of a positional change, between its two halves.
    bool m_insertingRows = false;
    bool m_removingRows = false;
};

} // namespace corvale
