// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/HistorySetModel.h"

#include "history/HistoryChartLayout.h"
#include "history/HistoryReport.h"
#include "history/HistoryText.h"

#include <algorithm>

namespace corvale {

HistorySetModel::HistorySetModel(QObject* parent) : QAbstractTableModel(parent) {}

void HistorySetModel::setSets(const std::vector<Set>& sets)
{
    double largest = 0;
    for (const Set& set : sets)
        largest = std::max(largest, set.seconds);
    const bool sameSets =
        sets.size() == m_sets.size() &&
        std::equal(sets.begin(), sets.end(), m_sets.begin(),
                   [](const Set& a, const Set& b) { return a.name == b.name && a.color == b.color; });
    if (!sameSets) {
        // The list itself was edited: not a tick.
        beginResetModel();
        m_sets = sets;
        m_largest = HistoryChartLayout::listScale(largest);
        endResetModel();
        return;
    }
    const double scale = HistoryChartLayout::listScale(largest);
    const bool scaleChanged = scale != m_largest;
    m_largest = scale;
    for (std::size_t row = 0; row < sets.size(); ++row) {
        if (m_sets[row].seconds == sets[row].seconds && !scaleChanged)
            continue;
        m_sets[row].seconds = sets[row].seconds;
        Q_EMIT dataChanged(index(int(row), NameColumn), index(int(row), TimeColumn));
    }
}

int HistorySetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_sets.size());
}

int HistorySetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant HistorySetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_sets.size()))
        return {};
    const Set& set = m_sets[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? set.name : HistoryReport::duration(set.seconds);
    case Qt::AccessibleTextRole:
        return index.column() == NameColumn ? set.name : HistoryText::duration(set.seconds);
    case Qt::ToolTipRole:
        return tr("%1: %2").arg(set.name, HistoryText::duration(set.seconds));
    case Qt::TextAlignmentRole:
        return index.column() == TimeColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case HistoryListRoles::SecondsRole:
        return set.seconds;
    case HistoryListRoles::FractionRole:
        return m_largest > 0 ? set.seconds / m_largest : 0.0;
    case HistoryListRoles::ColorRole:
        return set.color;
    default:
        return {};
    }
}

QVariant HistorySetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == NameColumn ? tr("Timer set") : section == TimeColumn ? tr("Time") : QVariant();
}

} // namespace corvale
