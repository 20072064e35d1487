#include "mainwindow/TimeOutlineSortModel.h"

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
    if (!sourceModel())
        return false;
    return sourceModel()->hasChildren(mapToSource(parent));
}

bool TimeOutlineSortModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const auto names = [&] {
        return m_collator.compare(left.data(TimeOutlineModel::SortNameRole).toString(),
                                  right.data(TimeOutlineModel::SortNameRole).toString());
    };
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
