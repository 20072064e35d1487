// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The ranked list under the history's chart: the applications of the period
// with their windows, each with its time, its share of the largest as a bar
// and its colour in the chart. The rows stay where they were put (a sort
// proxy ranks them): a new summary changes the times of the rows it shares
// with the last one, adds the rows it brings and takes away those it lacks,
// never resetting the model, so that a view following the tracker keeps its
// selection, its open rows and its scroll position.

#include "history/HistorySummary.h"
#include "mainwindow/HistoryListRoles.h"

#include <QAbstractItemModel>
#include <QColor>
#include <QHash>
#include <vector>

namespace corvale {

class HistoryAppModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using Column = HistoryListRoles::Column;
    enum Role
    {
        SecondsRole = HistoryListRoles::SecondsRole,
        FractionRole = HistoryListRoles::FractionRole, // against HistoryChartLayout::listScale
        ColorRole = HistoryListRoles::ColorRole,
        AppNameRole = HistoryListRoles::FirstOwnRole, // QString: the application (of a window row too)
        WindowNameRole,                               // QString: the window; empty on an application row
    };
    static constexpr int NameColumn = HistoryListRoles::NameColumn;
    static constexpr int TimeColumn = HistoryListRoles::TimeColumn;
    static constexpr int ColumnCount = HistoryListRoles::ColumnCount;

    explicit HistoryAppModel(QObject* parent = nullptr);

    // The active applications of the summary, with a colour each (in order).
    void setApps(const std::vector<HistorySummary::App>& apps, const std::vector<QColor>& colors);

    // The row of an application, or of one of its windows; invalid when absent.
    QModelIndex indexOf(const QString& app, const QString& window = QString(), int column = 0) const;

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct WindowRow
    {
        QString name;
        double seconds = 0;
    };
    struct AppRow
    {
        QString name;
        double seconds = 0;
        QColor color;
        std::vector<WindowRow> windows;
        QHash<QString, int> windowRows;
    };
    void updateWindows(int appRow, const std::vector<HistorySummary::Window>& windows);
    // Tells the views which cells of a row changed.
    void announce(const QModelIndex& parent, int row, double before, double after, bool recoloured);
    void rebuildAppIndex();

    std::vector<AppRow> m_apps;
    QHash<QString, int> m_appRows;
    double m_largest = 0; // the scale of the bars
};

} // namespace corvale
