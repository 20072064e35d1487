// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The totals per timer set under the history's chart: each set's name with
// its colour label, its time and its share of the largest as a bar, in the
// order of the set list. A new summary of the same sets changes only the
// times; a set list that was edited (sets added, removed or renamed) is
// shown anew.

#include "mainwindow/HistoryListRoles.h"

#include <QAbstractTableModel>
#include <QColor>
#include <vector>

namespace corvale {

class HistorySetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    static constexpr int NameColumn = HistoryListRoles::NameColumn;
    static constexpr int TimeColumn = HistoryListRoles::TimeColumn;
    static constexpr int ColumnCount = HistoryListRoles::ColumnCount;
    // The roles of HistoryListRoles.

    struct Set
    {
        QString name;
        QColor color;
        double seconds = 0;
    };

    explicit HistorySetModel(QObject* parent = nullptr);
    void setSets(const std::vector<Set>& sets);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<Set> m_sets;
    double m_largest = 0; // the scale of the bars
};

} // namespace corvale
