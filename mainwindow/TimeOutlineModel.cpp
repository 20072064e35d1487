// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/TimeOutlineModel.h"

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeStorePruneProxy.h"
#include "Classes/TimeStoreWindow.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "mainwindow/CVAppDisplayFormatter.h"
#include "mainwindow/PasteboardPayloads.h"

#include <QMimeData>
#include <algorithm>

namespace corvale {

namespace {

const TimeStoreWindow* asWindow(const TimeStoreNode* node)
{
    return dynamic_cast<const TimeStoreWindow*>(node);
}

// The store node a row stands for: the node itself, or the one a pruned view wraps.
const TimeStoreNode* storeNodeOf(const TimeStoreNode* node)
{
    if (const auto* proxy = dynamic_cast<const TimeStorePruneProxy*>(node))
        return proxy->object().get();
    return node;
}

} // namespace

TimeOutlineModel::TimeOutlineModel(TimeTracker& tracker, TimeStoreChanges& changes, QObject* parent)
    : QAbstractItemModel(parent), m_tracker(tracker), m_changes(changes),
      m_pace(tracker.clock(), tracker.scheduler(), [this] { showWaitingTimes(); })
{
    m_changes.addListener(this);
}

TimeOutlineModel::~TimeOutlineModel()
{
    m_changes.removeListener(this);
}

// --- Contents ----------------------------------------------------------------

void TimeOutlineModel::showAllApplications()
{
    beginResetModel();
    m_content = Content::AllApplications;
    m_source = nullptr;
    m_held.clear();
    invalidateRowIndex();
    endResetModel();
}

void TimeOutlineModel::showNodes(Content content, NodeSource source)
{
    beginResetModel();
    m_content = content;
    m_source = std::move(source);
    takeHeldRows();
    endResetModel();
}

void TimeOutlineModel::refreshNodes()
{
    if (isLive() || !m_source)
        return;
    const TimeStoreNodeList nodes = m_source();
    const bool same = std::equal(nodes.begin(), nodes.end(), m_held.begin(), m_held.end(),
                                 [](const auto& node, const HeldRow& row) { return node == row.node; });
    if (same)
        return;
    beginResetModel();
    m_held.clear();
    m_held.reserve(nodes.size());
    for (const std::shared_ptr<TimeStoreNode>& node : nodes)
        m_held.push_back(heldRowFor(node));
    invalidateRowIndex();
    endResetModel();
}

void TimeOutlineModel::takeHeldRows()
{
    m_held.clear();
    if (m_source) {
        const TimeStoreNodeList nodes = m_source();
        m_held.reserve(nodes.size());
        for (const std::shared_ptr<TimeStoreNode>& node : nodes)
            m_held.push_back(heldRowFor(node));
    }
    invalidateRowIndex();
}

TimeOutlineModel::HeldRow TimeOutlineModel::heldRowFor(std::shared_ptr<TimeStoreNode> node)
{
    HeldRow row;
    row.storeNode = storeNodeOf(node.get());
    row.wholeApplication = dynamic_cast<const TimeStoreApp*>(node.get());
    row.node = std::move(node);
    return row;
}

void TimeOutlineModel::setReverseProjectCache(std::shared_ptr<const ReverseProjectCache> cache)
{
    // The project controller replaces the cache as a whole when it changes.
    if (cache == m_reverseProjectCache)
        return;
    m_reverseProjectCache = std::move(cache);
    if (topLevelCount() > 0)
        Q_EMIT dataChanged(index(0, ProgramColumn), index(topLevelCount() - 1, ProgramColumn),
                           {ColorTagsRole, HasColorTagsRole});
    // Window rows repaint with their parents as the view walks them.
}

// --- Rows ----------------------------------------------------------------------

int TimeOutlineModel::topLevelCount() const
{
    return isLive() ? int(m_tracker.fullTimeSet().size()) : int(m_held.size());
}

TimeStoreNode* TimeOutlineModel::topLevelNode(int row) const
{
    if (row < 0 || row >= topLevelCount())
        return nullptr;
    return isLive() ? m_tracker.fullTimeSet()[std::size_t(row)].get() : m_held[std::size_t(row)].node.get();
}

const TimeStoreApp* TimeOutlineModel::liveApplication(int row) const
{
    if (isLive())
        return (row >= 0 && row < topLevelCount()) ? m_tracker.fullTimeSet()[std::size_t(row)].get()
                                                   : nullptr;
    return (row >= 0 && row < topLevelCount()) ? m_held[std::size_t(row)].wholeApplication : nullptr;
}

const TimeStoreNodeList& TimeOutlineModel::prunedChildren(int row) const
{
    static const TimeStoreNodeList kNone;
    const HeldRow& held = m_held[std::size_t(row)];
    if (!held.childrenTaken) {
        held.prunedChildren = held.node->children();
        held.childrenTaken = true;
    }
    return held.prunedChildren ? *held.prunedChildren : kNone;
}

int TimeOutlineModel::childCount(int row) const
{
    if (const TimeStoreApp* app = liveApplication(row))
        return int(app->windowCount());
    if (isLive() || row < 0 || row >= topLevelCount())
        return 0;
    return int(prunedChildren(row).size());
}

TimeStoreNode* TimeOutlineModel::childNode(int row, int childRow) const
{
    if (childRow < 0 || childRow >= childCount(row))
        return nullptr;
    if (const TimeStoreApp* app = liveApplication(row))
        return app->windows()[std::size_t(childRow)].get();
    return prunedChildren(row)[std::size_t(childRow)].get();
}

void TimeOutlineModel::invalidateRowIndex() const
{
    m_topLevelRows.clear();
    m_topLevelRowsValid = false;
    m_lastTopLevelNode = nullptr;
    // Rows came or went: a node's address may now be another's.
    m_announced.clear();
    m_missedNodes.clear();
}

int TimeOutlineModel::topLevelRowOf(const TimeStoreNode* node) const
{
    // Sorting and drawing a row's windows asks for the same parent in a row.
    if (m_topLevelRowsValid && node == m_lastTopLevelNode)
        return m_lastTopLevelRow;
    if (!m_topLevelRowsValid) {
        const int count = topLevelCount();
        m_topLevelRows.reserve(count * (isLive() ? 1 : 2));
        for (int row = 0; row < count; ++row) {
            const TimeStoreNode* top = topLevelNode(row);
            m_topLevelRows.insert(top, row);
            if (const TimeStoreNode* wrapped = storeNodeOf(top); wrapped != top)
                m_topLevelRows.insert(wrapped, row);
        }
        m_topLevelRowsValid = true;
    }
    m_lastTopLevelNode = node;
    m_lastTopLevelRow = m_topLevelRows.value(node, -1);
    return m_lastTopLevelRow;
}

int TimeOutlineModel::childRowOf(int parentRow, const TimeStoreNode* node) const
{
    if (const TimeStoreApp* app = liveApplication(parentRow)) {
        const auto& windows = app->windows();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [node](const auto& window) { return window.get() == node; });
        return found == windows.end() ? -1 : int(found - windows.begin());
    }
    if (isLive() || parentRow < 0)
        return -1;
    const TimeStoreNodeList& children = prunedChildren(parentRow);
    const auto found = std::find_if(children.begin(), children.end(),
                                    [node](const auto& child) { return child.get() == node; });
    return found == children.end() ? -1 : int(found - children.begin());
}

TimeStoreNode* TimeOutlineModel::nodeForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    const auto* parentNode = static_cast<const TimeStoreNode*>(index.internalPointer());
    if (!parentNode)
        return topLevelNode(index.row());
    return childNode(topLevelRowOf(parentNode), index.row());
}

const TimeStoreNode* TimeOutlineModel::storeNodeForIndex(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalPointer() || isLive())
        return nodeForIndex(index); // rows below the top are shown whole, never as pruned views
    const int row = index.row();
    return row < topLevelCount() ? m_held[std::size_t(row)].storeNode : nullptr;
}

QModelIndex TimeOutlineModel::indexForNode(const TimeStoreNode* node, int column) const
{
    if (!node)
        return {};
    if (const int row = topLevelRowOf(node); row >= 0)
        return index(row, column);
    const TimeStoreWindow* window = asWindow(node);
    if (!window || !window->application())
        return {};
    const int parentRow = topLevelRowOf(window->application());
    if (parentRow < 0)
        return {};
    const int childRow = childRowOf(parentRow, node);
    return childRow < 0 ? QModelIndex() : index(childRow, column, index(parentRow, 0));
}

std::vector<QByteArray> TimeOutlineModel::uuidsForIndexes(const QModelIndexList& indexes) const
{
    std::vector<QByteArray> uuids;
    uuids.reserve(std::size_t(indexes.size()));
    for (const QModelIndex& index : indexes) {
        if (const TimeStoreNode* node = nodeForIndex(index))
            uuids.push_back(node->uuid());
    }
    return uuids;
}

// --- QAbstractItemModel ----------------------------------------------------------

QModelIndex TimeOutlineModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= ColumnCount || row < 0)
        return {};
    if (!parent.isValid())
        return row < topLevelCount() ? createIndex(row, column, nullptr) : QModelIndex();
    if (parent.internalPointer() || parent.model() != this)
        return {}; // windows have no rows below them
    if (row >= childCount(parent.row()))
        return {};
    return createIndex(row, column, static_cast<const void*>(topLevelNode(parent.row())));
}

QModelIndex TimeOutlineModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || !child.internalPointer())
        return {};
    const int row = topLevelRowOf(static_cast<const TimeStoreNode*>(child.internalPointer()));
    return row < 0 ? QModelIndex() : createIndex(row, 0, nullptr);
}

int TimeOutlineModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return topLevelCount();
    if (parent.column() != 0 || parent.internalPointer())
        return 0;
    return childCount(parent.row());
}

int TimeOutlineModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

bool TimeOutlineModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

bool TimeOutlineModel::frozenForDisplay(const TimeStoreNode& node, bool topLevel) const
{
    if (node.branched())
        return true;
    // In a project a window may be listed without its application: it shows
    // the application's frozen state.
    if (m_content == Content::Category && topLevel) {
        if (const TimeStoreWindow* window = asWindow(&node); window && window->application())
            return window->application()->branched();
    }
    return false;
}

QString TimeOutlineModel::accessibleDescription(const QModelIndex& index, const TimeStoreNode& node) const
{
    // What the row is: an application, or a window and of which application.
    QString what;
    if (const TimeStoreWindow* window = asWindow(&node)) {
        const TimeStoreApp* application = window->application();
        what = application ? tr("Window of %1")
                                 .arg(CVAppDisplayFormatter().stringForObjectValue(
                                     PlistValue(application->renamedNameFormatted())))
                           : tr("Window");
    } else {
        const int windows = index.internalPointer() ? 0 : childCount(index.row());
        what = corvale::localized("Application with %n window(s)", nullptr, windows);
    }
    if (frozenForDisplay(node, !index.internalPointer()))
        what = tr("%1, frozen").arg(what);
    return what;
}

QVariant TimeOutlineModel::data(const QModelIndex& index, int role) const
{
    const TimeStoreNode* node = nodeForIndex(index);
    if (!node)
        return {};
    const bool topLevel = !index.internalPointer();
    switch (role) {
    case Qt::AccessibleTextRole: {
        // A screen reader speaks the name with the time in words, which
        // reads anew once a minute; the keyboard moves by rows, on the name.
        const QString time = TimeTracker::spokenTimeStringForDouble(node->activeTime());
        if (index.column() == TimeColumn)
            return time;
        return tr("%1, %2").arg(
            CVAppDisplayFormatter().stringForObjectValue(PlistValue(node->renamedNameFormatted())), time);
    }
    case Qt::AccessibleDescriptionRole:
        if (index.column() == TimeColumn)
            return tr("Time of %1")
                .arg(CVAppDisplayFormatter().stringForObjectValue(PlistValue(node->renamedNameFormatted())));
        return accessibleDescription(index, *node);
    case Qt::DisplayRole:
        if (index.column() == TimeColumn)
            return node->activeTimeString();
        return CVAppDisplayFormatter().stringForObjectValue(PlistValue(node->renamedNameFormatted()));
    case Qt::EditRole:
        if (index.column() == TimeColumn)
            return node->activeTimeString();
        return CVAppDisplayFormatter().editingStringForObjectValue(PlistValue(node->renamedNameFormatted()));
    case Qt::TextAlignmentRole:
        if (index.column() == TimeColumn)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    case OriginalSuffixRole: {
        // The shown name ends where the grey " – recorded name" begins.
        const PlistDictionary record = node->renamedNameFormatted();
        return record.contains(TimeStoreNode::kOriginalKey) ? int(node->sortName().size()) : -1;
    }
    case SecondsRole:
        return node->activeTime();
    case SortNameRole:
        return node->sortName();
    case RecordedNameRole:
        return node->name();
    case UuidRole:
        return node->uuid();
    case IsWindowRole:
        return asWindow(node) != nullptr;
    case FrozenRole:
        return frozenForDisplay(*node, topLevel);
    case SupportsFreezeRole:
        return dynamic_cast<const TimeStorePruneProxy*>(node) == nullptr;
    case HasColorTagsRole:
    case ColorTagsRole: {
        if (m_content == Content::Category || !m_reverseProjectCache)
            return role == HasColorTagsRole ? QVariant(false) : QVariant();
        const auto found = m_reverseProjectCache->constFind(node->uuid());
        if (role == HasColorTagsRole)
            return found != m_reverseProjectCache->constEnd();
        if (found == m_reverseProjectCache->constEnd())
            return {};
        return QVariant::fromValue(QList<int>(found->begin(), found->end()));
    }
    default:
        return {};
    }
}

bool TimeOutlineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TimeStoreNode* node = nodeForIndex(index);
    if (!node || role != Qt::EditRole || index.column() != ProgramColumn || !node->renamedNameEditable())
        return false;
    PlistValue record;
    if (!CVAppDisplayFormatter().getObjectValue(&record, value.toString(), nullptr))
        return false;
    node->setRenamedNameFormatted(record.toDictionary());
    Q_EMIT dataChanged(index.siblingAtColumn(ProgramColumn), index.siblingAtColumn(TimeColumn));
    return true;
}

Qt::ItemFlags TimeOutlineModel::flags(const QModelIndex& index) const
{
    const TimeStoreNode* node = nodeForIndex(index);
    if (!node)
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;
    if (index.column() == ProgramColumn && node->renamedNameEditable())
        flags |= Qt::ItemIsEditable;
    // Windows never have rows below them; the view asks this for every row.
    if (index.internalPointer() || childCount(index.row()) == 0)
        flags |= Qt::ItemNeverHasChildren;
    return flags;
}

QVariant TimeOutlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    if (section == ProgramColumn)
        return tr("Program");
    if (section == TimeColumn)
        return tr("Time Spent");
    return {};
}

QStringList TimeOutlineModel::mimeTypes() const
{
    QStringList types{PasteboardTypes::mimeType(PasteboardType::Item)};
    for (const PasteboardType type : PasteboardItem::promisedTypes())
        types.append(PasteboardTypes::mimeType(type));
    return types;
}

QMimeData* TimeOutlineModel::mimeData(const QModelIndexList& indexes) const
{
    if (!m_mimeDataFactory)
        return nullptr;
    // One entry per row, whatever the number of columns selected.
    QModelIndexList rows;
    for (const QModelIndex& index : indexes) {
        if (index.column() == ProgramColumn)
            rows.append(index);
    }
    return m_mimeDataFactory(uuidsForIndexes(rows));
}

Qt::DropActions TimeOutlineModel::supportedDragActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

// --- The store's notices -----------------------------------------------------------

void TimeOutlineModel::applicationsAboutToBeInserted(int first, int last)
{
    if (!isLive())
        return; // a held view shows new applications once it is rebuilt
    beginInsertRows({}, first, last);
    m_insertingRows = true;
    invalidateRowIndex();
}

void TimeOutlineModel::applicationsInserted(int, int)
{
    if (!m_insertingRows)
        return;
    m_insertingRows = false;
    invalidateRowIndex();
    endInsertRows();
}

void TimeOutlineModel::applicationsAboutToBeRemoved(int first, int last)
{
    if (isLive()) {
        beginRemoveRows({}, first, last);
        m_removingRows = true;
        return;
    }
    std::vector<const TimeStoreNode*> leaving;
    const auto& store = m_tracker.fullTimeSet();
    for (int row = first; row <= last && row < int(store.size()); ++row) {
        const TimeStoreApp* app = store[std::size_t(row)].get();
        leaving.push_back(app);
        for (const auto& window : app->windows())
            leaving.push_back(window.get());
    }
    removeHeldRowsOf(leaving);
}

void TimeOutlineModel::applicationsRemoved(int, int)
{
    if (!m_removingRows)
        return;
    m_removingRows = false;
    invalidateRowIndex();
    endRemoveRows();
}

void TimeOutlineModel::windowsAboutToBeInserted(const TimeStoreApp& app, int appRow, int first, int last)
{
    const int row = isLive() ? appRow : topLevelRowOf(&app);
    if (row < 0 || liveApplication(row) != &app)
        return;
    beginInsertRows(index(row, 0), first, last);
    m_insertingRows = true;
}

void TimeOutlineModel::windowsInserted(const TimeStoreApp&, int, int, int)
{
    if (!m_insertingRows)
        return;
    m_insertingRows = false;
    endInsertRows();
}

void TimeOutlineModel::windowsAboutToBeRemoved(const TimeStoreApp& app, int appRow, int first, int last)
{
    if (!isLive()) {
        std::vector<const TimeStoreNode*> leaving;
        for (int i = first; i <= last && i < int(app.windowCount()); ++i)
            leaving.push_back(app.windows()[std::size_t(i)].get());
        removeHeldRowsOf(leaving);
    }
    const int row = isLive() ? appRow : topLevelRowOf(&app);
    if (row < 0)
        return;
    if (liveApplication(row) == &app) {
        beginRemoveRows(index(row, 0), first, last);
        m_removingRows = true;
        return;
    }
    // A pruned view: its windows leave one by one.
    const QModelIndex parentIndex = index(row, 0);
    for (int i = last; i >= first; --i) {
        if (i >= int(app.windowCount()))
            continue;
        const int childRow = childRowOf(row, app.windows()[std::size_t(i)].get());
        if (childRow < 0)
            continue;
        beginRemoveRows(parentIndex, childRow, childRow);
        m_held[std::size_t(row)].prunedChildren->erase(m_held[std::size_t(row)].prunedChildren->begin() +
                                                       childRow);
        endRemoveRows();
    }
}

void TimeOutlineModel::windowsRemoved(const TimeStoreApp&, int, int, int)
{
    if (!m_removingRows)
        return;
    m_removingRows = false;
    endRemoveRows();
}

void TimeOutlineModel::removeHeldRowsOf(const std::vector<const TimeStoreNode*>& leaving)
{
    for (int row = int(m_held.size()) - 1; row >= 0; --row) {
        const TimeStoreNode* node = storeNodeOf(m_held[std::size_t(row)].node.get());
        if (std::find(leaving.begin(), leaving.end(), node) == leaving.end())
            continue;
        beginRemoveRows({}, row, row);
        m_held.erase(m_held.begin() + row);
        invalidateRowIndex();
        endRemoveRows();
    }
}

void TimeOutlineModel::storeAboutToBeReset()
{
    beginResetModel();
    m_held.clear();
    invalidateRowIndex();
}

void TimeOutlineModel::storeReset()
{
    if (!isLive())
        takeHeldRows();
    invalidateRowIndex();
    endResetModel();
}

void TimeOutlineModel::nodesChanged(const std::vector<const TimeStoreNode*>& nodes)
{
    if (!m_rowsShown) {
        // Announced when the rows are shown again; each node once.
        for (const TimeStoreNode* node : nodes) {
            if (!m_missedNodes.contains(node)) {
                m_missedNodes.insert(node);
                m_missed.push_back(node->weak_from_this());
            }
        }
        return;
    }
    // The first tick of a second shows what waited and what counted on now.
    const bool beat = m_pace.isBeat();
    if (beat) {
        m_pace.beginBeat();
        showWaitingTimes();
    }
    for (const TimeStoreNode* node : nodes) {
        const Change change = noteShown(*node);
        if (change == Change::None)
            continue;
        if (change == Change::Counted && !beat) {
            m_waiting.push_back(node->weak_from_this());
            m_pace.wait();
            continue;
        }
        const QModelIndex first = indexForNode(node, ProgramColumn);
        if (first.isValid())
            announce(first, first.row(), change);
    }
}

// --- Announcing what a row shows ----------------------------------------------------

const QList<int>& TimeOutlineModel::timeOnlyRoles()
{
    static const QList<int> roles{Qt::DisplayRole, SecondsRole};
    return roles;
}

void TimeOutlineModel::setRowsShown(bool shown)
{
    if (shown == m_rowsShown)
        return;
    if (!shown)
        showWaitingTimes();
    m_rowsShown = shown;
    if (shown)
        showMissedNodes();
}

TimeOutlineModel::Change TimeOutlineModel::noteShown(const TimeStoreNode& node)
{
    // The clock text is made of the whole seconds alone: comparing those
    // spares making the text for every booked node on every tick.
    const SignedWholeSeconds time = wholeSeconds(node.activeTime());
    const bool frozen = node.branched();
    const auto found = m_announced.find(&node);
    if (found == m_announced.end()) {
        m_announced.insert(&node, Announced{time, node.sortName(), frozen});
        return Change::Row;
    }
    Announced& shown = *found;
    const bool sameTime = shown.time.negative == time.negative && shown.time.seconds == time.seconds;
    if (shown.frozen == frozen && shown.name == node.sortName()) {
        if (sameTime)
            return Change::None;
        const bool counted =
            !time.negative && !shown.time.negative && time.seconds == shown.time.seconds + 1.0;
        shown.time = time;
        return counted ? Change::Counted : Change::TimeOnly;
    }
    shown = Announced{time, node.sortName(), frozen};
    return Change::Row;
}

void TimeOutlineModel::announce(const QModelIndex& first, int lastRow, Change change)
{
    const QModelIndex last = first.sibling(lastRow, TimeColumn);
    if (change != Change::Row)
        Q_EMIT dataChanged(first, last, timeOnlyRoles());
    else
        Q_EMIT dataChanged(first, last);
}

void TimeOutlineModel::showMissedNodes()
{
    std::vector<std::weak_ptr<const TimeStoreNode>> missed;
    missed.swap(m_missed);
    m_missedNodes.clear();
    for (const std::weak_ptr<const TimeStoreNode>& weak : missed) {
        const std::shared_ptr<const TimeStoreNode> node = weak.lock();
        if (!node)
            continue;
        const Change change = noteShown(*node);
        const QModelIndex first =
            change == Change::None ? QModelIndex() : indexForNode(node.get(), ProgramColumn);
        if (first.isValid())
            announce(first, first.row(), change == Change::Counted ? Change::TimeOnly : change);
    }
}

void TimeOutlineModel::showWaitingTimes()
{
    m_pace.stopWaiting();
    std::vector<std::weak_ptr<const TimeStoreNode>> waiting;
    waiting.swap(m_waiting);
    for (const std::weak_ptr<const TimeStoreNode>& weak : waiting) {
        const std::shared_ptr<const TimeStoreNode> node = weak.lock();
        const QModelIndex first = node ? indexForNode(node.get(), ProgramColumn) : QModelIndex();
        if (first.isValid())
            announce(first, first.row(), Change::TimeOnly);
    }
}

} // namespace corvale
