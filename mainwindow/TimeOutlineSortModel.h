// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The order of the main outline: by shown name, compared as the user's
// language sorts and ignoring case, then by time; the "Time Spent" header
// sorts by time first. Times are compared as numbers, so that 100 hours come
// after 99. A timer is listed once it holds time (TimeStoreNode::holdsTime).

#include <QCollator>
#include <QSortFilterProxyModel>

namespace corvale {

class TimeStoreNode;

class TimeOutlineSortModel : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit TimeOutlineSortModel(QObject* parent = nullptr);

    // The name comparison follows this locale (the system's by default).
    void setLocale(const QLocale& locale);

    // Whether a row has children the proxy lists; answered without sorting
    // them (the view asks for every row).
    bool hasChildren(const QModelIndex& parent = {}) const override;

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    // The shown names compared as they are: opening every row sorts the
    // windows of every application, and a comparison costs less than making
    // (and keeping) a collation key for every node would.
    int compareNames(const QModelIndex& left, const QModelIndex& right) const;

    QCollator m_collator;
};

} // namespace corvale
