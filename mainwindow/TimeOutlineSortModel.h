#pragma once

// The order of the main outline: by shown name, compared as the user's
// language sorts and ignoring case, then by time; the "Time Spent" header
// sorts by time first. Times are compared as numbers, so that 100 hours come
// after 99.

#include <QCollator>
#include <QSortFilterProxyModel>

namespace corvale {

class TimeOutlineSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TimeOutlineSortModel(QObject* parent = nullptr);

    // The name comparison follows this locale (the system's by default).
    void setLocale(const QLocale& locale);

    // The proxy filters nothing, so a row has children when its source row
    // has; answered without sorting them (the view asks for every row).
    bool hasChildren(const QModelIndex& parent = {}) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QCollator m_collator;
};

} // namespace corvale
