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
    m_sortKeys.clear();
    invalidate();
}

bool TimeOutlineSortModel::hasChildren(const QModelIndex& parent) const
{
    if (!sourceModel())
        return false;
    return sourceModel()->hasChildren(mapToSource(parent));
}

const QCollatorSortKey& TimeOutlineSortModel::sortKey(const TimeStoreNode& node) const
{
    const QString& name = node.sortName();
    auto found = m_sortKeys.find(&node);
    if (found == m_sortKeys.end())
        found = m_sortKeys.emplace(&node, CachedKey{name, m_collator.sortKey(name)}).first;
    else if (found->second.name != name)
        found->second = CachedKey{name, m_collator.sortKey(name)};
    return found->second.key;
}

int TimeOutlineSortModel::compareNames(const QModelIndex& left, const QModelIndex& right) const
{
    const auto* source = qobject_cast<const TimeOutlineModel*>(sourceModel());
    // Keyed by the store node, so that the pruned views of each search find
    // the keys of the nodes they stand for.
    const TimeStoreNode* a = source ? source->storeNodeForIndex(left) : nullptr;
    const TimeStoreNode* b = source ? source->storeNodeForIndex(right) : nullptr;
    if (!a || !b)
        return m_collator.compare(left.data(TimeOutlineModel::SortNameRole).toString(),
                                  right.data(TimeOutlineModel::SortNameRole).toString());
    return sortKey(*a).compare(sortKey(*b));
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
