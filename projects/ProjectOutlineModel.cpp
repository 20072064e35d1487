// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/ProjectOutlineModel.h"

#include "mainwindow/LabelCellRoles.h"
#include "mainwindow/PasteboardPayloads.h"
#include "projects/CVProjectController.h"

#include <QMimeData>

namespace corvale {

namespace {

QByteArray privateData(const QMimeData* data, PasteboardType type)
{
    const QString primary = PasteboardTypes::mimeType(type);
    if (data->hasFormat(primary))
        return data->data(primary);
    const QString legacy =
        type == PasteboardType::Item ? PasteboardTypes::kLegacyItemType : PasteboardTypes::kLegacyProjectType;
    return data->hasFormat(legacy) ? data->data(legacy) : QByteArray();
}

bool carries(const QMimeData* data, PasteboardType type)
{
    return data->hasFormat(PasteboardTypes::mimeType(type)) ||
           data->hasFormat(type == PasteboardType::Item ? PasteboardTypes::kLegacyItemType
                                                        : PasteboardTypes::kLegacyProjectType);
}

} // namespace

ProjectOutlineModel::ProjectOutlineModel(QObject* parent) : QAbstractListModel(parent) {}

int ProjectOutlineModel::liveRowCount() const
{
    return m_projects ? m_projects->numberOfRows() : 1;
}

void ProjectOutlineModel::setProjectController(CVProjectController* controller)
{
    beginResetModel();
    m_projects = controller;
    m_rowCount = liveRowCount();
    endResetModel();
}

void ProjectOutlineModel::reload()
{
    // Rows are positions in the controller's list, not lasting items, so a
    // list of the same length keeps its rows (and the selection its row
    // number) and only repaints them.
    if (liveRowCount() == m_rowCount) {
        Q_EMIT dataChanged(index(0), index(m_rowCount - 1));
        return;
    }
    beginResetModel();
    m_rowCount = liveRowCount();
    endResetModel();
}

int ProjectOutlineModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

QVariant ProjectOutlineModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const bool mainItem = index.row() == 0 || !m_projects;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::ToolTipRole:
    case Qt::AccessibleTextRole:
        if (mainItem)
            return m_projects ? m_projects->mainItem().label() : tr("All Timers");
        return m_projects->recordForRow(index.row()).label();
    case LabelCellRoles::IconTypeRole:
        return mainItem ? 1 : 2;
    case LabelCellRoles::HasColorTagsRole:
        return !mainItem;
    case LabelCellRoles::ColorTagsRole:
        if (mainItem)
            return {};
        return QVariant::fromValue(QList<int>{m_projects->recordForRow(index.row()).colorTag()});
    default:
        return {};
    }
}

bool ProjectOutlineModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !m_projects || !checkIndex(index, CheckIndexOption::IndexIsValid))
        return false;
    // Stored as typed, the empty name included.
    return m_projects->setLabelForRow(index.row(), value.toString());
}

Qt::ItemFlags ProjectOutlineModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::ItemIsDropEnabled; // the empty part of the list
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                          Qt::ItemIsDropEnabled | Qt::ItemNeverHasChildren;
    // "All Timers" takes drops only to refuse them, and keeps its name.
    if (index.row() > 0 && m_projects)
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant ProjectOutlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Timer Sets");
    return {};
}

QStringList ProjectOutlineModel::mimeTypes() const
{
    return {PasteboardTypes::mimeType(PasteboardType::Item),
            PasteboardTypes::mimeType(PasteboardType::Project), PasteboardTypes::kLegacyItemType,
            PasteboardTypes::kLegacyProjectType};
}

QMimeData* ProjectOutlineModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty() || !m_mimeDataFactory)
        return nullptr;
    // A drag or a copy carries one project: the last one handed over.
    return m_mimeDataFactory(indexes.last().row());
}

Qt::DropActions ProjectOutlineModel::supportedDragActions() const
{
    // Every action for receivers outside the program.
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

Qt::DropActions ProjectOutlineModel::supportedDropActions() const
{
    return Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
}

DragOperationMask ProjectOutlineModel::sourceMaskForAction(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return DragOperationMask(DragOperation::Copy);
    case Qt::MoveAction:
        return kAllDragOperations;
    case Qt::LinkAction:
        return DragOperationMask(DragOperation::Link);
    default:
        return 0;
    }
}

Qt::DropAction ProjectOutlineModel::actionForOperation(DragOperation operation)
{
    switch (operation) {
    case DragOperation::Copy:
        return Qt::CopyAction;
    case DragOperation::Generic:
    case DragOperation::Move:
        return Qt::MoveAction;
    case DragOperation::Link:
        return Qt::LinkAction;
    case DragOperation::None:
        break;
    }
    return Qt::IgnoreAction;
}

ProjectDropPosition ProjectOutlineModel::positionFor(int row, const QModelIndex& parent)
{
    if (parent.isValid())
        return {parent.row(), -1};
    return {-1, row < 0 ? -1 : row};
}

ProjectDropPayload ProjectOutlineModel::payloadFor(const QMimeData* data)
{
    if (!data)
        return {};
    if (carries(data, PasteboardType::Item)) {
        if (std::optional<std::vector<QByteArray>> uuids =
                PasteboardPayloads::decodeItems(privateData(data, PasteboardType::Item)))
            return DroppedTimers{std::move(*uuids)};
        return {};
    }
    if (carries(data, PasteboardType::Project)) {
        if (std::optional<std::uint64_t> row =
                PasteboardPayloads::decodeProjectRow(privateData(data, PasteboardType::Project)))
            return DroppedProjectRow{*row};
    }
    return {};
}

ValidatedProjectDrop ProjectOutlineModel::validateDrop(const QMimeData* data, Qt::DropAction action, int row,
                                                       const QModelIndex& parent) const
{
    if (!m_projects)
        return {};
    return m_projects->validateDrop(payloadFor(data), positionFor(row, parent), sourceMaskForAction(action));
}

bool ProjectOutlineModel::canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                          const QModelIndex& parent) const
{
    return validateDrop(data, action, row, parent).operation != DragOperation::None;
}

bool ProjectOutlineModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int,
                                       const QModelIndex& parent)
{
    const ValidatedProjectDrop drop = validateDrop(data, action, row, parent);
    if (drop.operation == DragOperation::None)
        return false;
    return m_projects->acceptDrop(payloadFor(data), drop.position, sourceMaskForAction(action));
}

} // namespace corvale
