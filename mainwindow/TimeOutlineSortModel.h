// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The order of the main outline: by shown name, compared as the user's
// language sorts and ignoring case, then by time; the "Time Spent" header
// sorts by time first. Times are compared as numbers, so that 100 hours come
// after 99. A timer is listed once it holds time (TimeStoreNode::holdsTime).

#include <QCollator>
#include <QSortFilterProxyModel>
#include <unordered_map>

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
    // The collation key of a node's shown name, made once: opening every row
    // sorts the windows of every application, comparing each name many
    // times. A renamed node gets a new key when its name no longer matches.
    struct CachedKey
    {
        QString name;
        QCollatorSortKey key;
    };
    const QCollatorSortKey& sortKey(const TimeStoreNode& node) const;
    QCollatorSortKey keyOf(const QString& name) const;
    int compareNames(const QModelIndex& left, const QModelIndex& right) const;

    QCollator m_collator;
    mutable std::unordered_map<const TimeStoreNode*, CachedKey> m_sortKeys;
};

} // namespace corvale
