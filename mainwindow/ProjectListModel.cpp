#include "mainwindow/ProjectListModel.h"

#include "mainwindow/LabelCellRoles.h"
#include "mainwindow/PasteboardPayloads.h"
#include "projects/CVProjectController.h"

#include <QMimeData>

namespace corvale {

ProjectListModel::ProjectListModel(QObject* parent) : QAbstractListModel(parent) {}

void ProjectListModel::setProjectController(const CVProjectController* controller)
{
    beginResetModel();
    m_projects = controller;
    endResetModel();
}

void ProjectListModel::reload()
{
    beginResetModel();
    endResetModel();
}

int ProjectListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return m_projects ? m_projects->numberOfRows() : 1;
}

QVariant ProjectListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const bool mainItem = index.row() == 0;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        if (mainItem || !m_projects)
            return tr("All Timers");
        return m_projects->recordForRow(index.row()).label();
    case LabelCellRoles::IconTypeRole:
        return mainItem ? 1 : 2;
    case LabelCellRoles::HasColorTagsRole:
        return !mainItem && m_projects;
    case LabelCellRoles::ColorTagsRole:
        if (mainItem || !m_projects)
            return {};
        return QVariant::fromValue(QList<int>{m_projects->recordForRow(index.row()).colorTag()});
    default:
        return {};
    }
}

Qt::ItemFlags ProjectListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren;
}

QVariant ProjectListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Timer Sets");
    return {};
}

QStringList ProjectListModel::mimeTypes() const
{
    return {PasteboardTypes::mimeType(PasteboardType::Project)};
}

QMimeData* ProjectListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    if (m_mimeDataFactory)
        return m_mimeDataFactory(indexes.first().row());
    auto* data = new QMimeData;
    data->setData(PasteboardTypes::mimeType(PasteboardType::Project),
                  PasteboardPayloads::encodeProjectRow(std::uint64_t(indexes.first().row())));
    return data;
}

} // namespace corvale
