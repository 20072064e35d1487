// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/TimeOutlineSortModel.h"

#include "Classes/TimeStoreNode.h"
#include "mainwindow/TimeOutlineModel.h"

namespace corvale {

TimeOutlineSortModel::TimeOutlineSortModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setLocale(QLocale());
    setDynamicSortFilter(true);
    setSortRole(TimeOutlineModel::SortNameRole);
}

void TimeOutlineSortModel::setLocale(const QLocale& locale)
{
    m_collator = QCollator(locale);
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
    m_collator.setNumericMode(false);
    invalidate();
}

bool TimeOutlineSortModel::hasChildren(const QModelIndex& parent) const
{
    QAbstractItemModel* source = sourceModel();
    if (!source)
        return false;
    const QModelIndex sourceParent = mapToSource(parent);
    if (!source->hasChildren(sourceParent))
        return false;
    if (!sourceParent.isValid())
        return true;
    // Mostly the first window holds time.
    const int rows = source->rowCount(sourceParent);
    for (int row = 0; row < rows; ++row) {
        if (filterAcceptsRow(row, sourceParent))
            return true;
    }
    return false;
}

bool TimeOutlineSortModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* source = qobject_cast<const TimeOutlineModel*>(sourceModel());
    const TimeStoreNode* node =
        source ? source->nodeForIndex(source->index(sourceRow, 0, sourceParent)) : nullptr;
    return !node || node->holdsTime();
}

int TimeOutlineSortModel::compareNames(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* source = qobject_cast<const TimeOutlineModel*>(sourceModel());
    // The store nodes' names, read without a copy: the pruned views of a
    // search show the names of the nodes they stand for.
    const TimeStoreNode* a = source ? source->storeNodeForIndex(left) : nullptr;
    const TimeStoreNode* b = source ? source->storeNodeForIndex(right) : nullptr;
    if (!a || !b)
        return m_collator.compare(left.data(TimeOutlineModel::SortNameRole).toString(),
                                  right.data(TimeOutlineModel::SortNameRole).toString());
    return m_collator.compare(a->sortName(), b->sortName());
}

bool TimeOutlineSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto names = [&] { return compareNames(left, right); };
    const auto times = [&] {
        const double a = left.data(TimeOutlineModel::SecondsRole).toDouble();
        const double b = right.data(TimeOutlineModel::SecondsRole).toDouble();
        return a < b ? -1 : (b < a ? 1 : 0);
    };
    if (left.column() == TimeOutlineModel::TimeColumn) {
        const int byTime = times();
        return byTime != 0 ? byTime < 0 : names() < 0;
    }
    const int byName = names();
    return byName != 0 ? byName < 0 : times() < 0;
}

} // namespace corvale
