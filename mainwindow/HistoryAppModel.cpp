// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/HistoryAppModel.h"

#include "history/HistoryChartLayout.h"
#include "history/HistoryReport.h"
#include "history/HistoryText.h"

#include <QSet>
#include <algorithm>

namespace corvale {

namespace {
// A window row's internal id is its application's row plus one; an application's is 0.
constexpr quintptr kTopLevel = 0;
} // namespace

HistoryAppModel::HistoryAppModel(QObject* parent) : QAbstractItemModel(parent) {}

void HistoryAppModel::rebuildAppIndex()
{
    m_appRows.clear();
    for (std::size_t row = 0; row < m_apps.size(); ++row)
        m_appRows.insert(m_apps[row].name, int(row));
}

void HistoryAppModel::setApps(const std::vector<HistorySummary::App>& apps, const std::vector<QColor>& colors)
{
    QSet<QString> kept;
    for (const HistorySummary::App& app : apps)
        kept.insert(app.name);
    // Rows that went first, from the last, so that the rows before keep their places.
    for (int row = int(m_apps.size()) - 1; row >= 0; --row) {
        if (kept.contains(m_apps[std::size_t(row)].name))
            continue;
        beginRemoveRows({}, row, row);
        m_apps.erase(m_apps.begin() + row);
        endRemoveRows();
    }
    rebuildAppIndex();

    double largest = 0;
    for (const HistorySummary::App& app : apps)
        largest = std::max(largest, app.seconds);
    const double scale = HistoryChartLayout::listScale(largest);
    const bool scaleChanged = scale != m_largest;
    m_largest = scale;

    for (std::size_t i = 0; i < apps.size(); ++i) {
        const HistorySummary::App& app = apps[i];
        const QColor color = i < colors.size() ? colors[i] : QColor(Qt::gray);
        auto found = m_appRows.constFind(app.name);
        if (found == m_appRows.constEnd()) {
            const int row = int(m_apps.size());
            beginInsertRows({}, row, row);
            AppRow added{app.name, app.seconds, color, {}, {}};
            for (const HistorySummary::Window& window : app.windows) {
                added.windowRows.insert(window.name, int(added.windows.size()));
                added.windows.push_back({window.name, window.seconds});
            }
            m_apps.push_back(std::move(added));
            m_appRows.insert(app.name, row);
            endInsertRows();
            continue;
        }
        const int row = *found;
        AppRow& shown = m_apps[std::size_t(row)];
        const bool recoloured = shown.color != color;
        const double before = shown.seconds;
        shown.seconds = app.seconds;
        shown.color = color;
        if (!scaleChanged)
            announce({}, row, before, app.seconds, recoloured);
        updateWindows(row, app.windows);
    }
    // Every bar is measured against the scale.
    if (scaleChanged && !m_apps.empty()) {
        Q_EMIT dataChanged(index(0, NameColumn), index(int(m_apps.size()) - 1, TimeColumn));
        for (int row = 0; row < int(m_apps.size()); ++row) {
            const int windows = int(m_apps[std::size_t(row)].windows.size());
            if (windows > 0)
                Q_EMIT dataChanged(index(0, NameColumn, index(row, 0)),
                                   index(windows - 1, NameColumn, index(row, 0)));
        }
    }
}

void HistoryAppModel::updateWindows(int appRow, const std::vector<HistorySummary::Window>& windows)
{
    AppRow& app = m_apps[std::size_t(appRow)];
    const QModelIndex parentIndex = index(appRow, 0);
    QSet<QString> kept;
    for (const HistorySummary::Window& window : windows)
        kept.insert(window.name);
    bool removed = false;
    for (int row = int(app.windows.size()) - 1; row >= 0; --row) {
        if (kept.contains(app.windows[std::size_t(row)].name))
            continue;
        beginRemoveRows(parentIndex, row, row);
        app.windows.erase(app.windows.begin() + row);
        endRemoveRows();
        removed = true;
    }
    if (removed) {
        app.windowRows.clear();
        for (std::size_t row = 0; row < app.windows.size(); ++row)
            app.windowRows.insert(app.windows[row].name, int(row));
    }
    for (const HistorySummary::Window& window : windows) {
        auto found = app.windowRows.constFind(window.name);
        if (found == app.windowRows.constEnd()) {
            const int row = int(app.windows.size());
            beginInsertRows(parentIndex, row, row);
            app.windows.push_back({window.name, window.seconds});
            app.windowRows.insert(window.name, row);
            endInsertRows();
        } else if (app.windows[std::size_t(*found)].seconds != window.seconds) {
            const double before = app.windows[std::size_t(*found)].seconds;
            app.windows[std::size_t(*found)].seconds = window.seconds;
            announce(parentIndex, *found, before, window.seconds, false);
        }
    }
}

void HistoryAppModel::announce(const QModelIndex& parent, int row, double before, double after,
                               bool recoloured)
{
    // The time's cell at every new second; the name's, with its bar, only
    // when the bar grows by a step one could see: a row that counts on
    // repaints its time alone.
    constexpr double kBarSteps = 1000.0;
    if (before != after)
        Q_EMIT dataChanged(index(row, TimeColumn, parent), index(row, TimeColumn, parent));
    const double scale = m_largest > 0 ? m_largest : 1.0;
    if (recoloured || std::lround(before / scale * kBarSteps) != std::lround(after / scale * kBarSteps))
        Q_EMIT dataChanged(index(row, NameColumn, parent), index(row, NameColumn, parent));
}

QModelIndex HistoryAppModel::indexOf(const QString& app, const QString& window, int column) const
{
    auto found = m_appRows.constFind(app);
    if (found == m_appRows.constEnd())
        return {};
    const QModelIndex appIndex = index(*found, column);
    if (window.isEmpty())
        return appIndex;
    const AppRow& row = m_apps[std::size_t(*found)];
    auto windowRow = row.windowRows.constFind(window);
    return windowRow == row.windowRows.constEnd() ? QModelIndex()
                                                  : index(*windowRow, column, index(*found, 0));
}

QModelIndex HistoryAppModel::index(int row, int column, const QModelIndex& parent) const
{
    if (row < 0 || column < 0 || column >= ColumnCount)
        return {};
    if (!parent.isValid())
        return row < int(m_apps.size()) ? createIndex(row, column, kTopLevel) : QModelIndex();
    if (parent.internalId() != kTopLevel || parent.row() >= int(m_apps.size()))
        return {};
    const AppRow& app = m_apps[std::size_t(parent.row())];
    return row < int(app.windows.size()) ? createIndex(row, column, quintptr(parent.row()) + 1)
                                         : QModelIndex();
}

QModelIndex HistoryAppModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTopLevel)
        return {};
    return createIndex(int(child.internalId() - 1), 0, kTopLevel);
}

int HistoryAppModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return int(m_apps.size());
    if (parent.column() != 0 || parent.internalId() != kTopLevel || parent.row() >= int(m_apps.size()))
        return 0;
    return int(m_apps[std::size_t(parent.row())].windows.size());
}

int HistoryAppModel::columnCount(const QModelIndex&) const
{
    return ColumnCount;
}

QVariant HistoryAppModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const bool isWindow = index.internalId() != kTopLevel;
    const std::size_t appRow = isWindow ? std::size_t(index.internalId() - 1) : std::size_t(index.row());
    if (appRow >= m_apps.size())
        return {};
    const AppRow& app = m_apps[appRow];
    if (isWindow && std::size_t(index.row()) >= app.windows.size())
        return {};
    const QString& name = isWindow ? app.windows[std::size_t(index.row())].name : app.name;
    const double seconds = isWindow ? app.windows[std::size_t(index.row())].seconds : app.seconds;
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == NameColumn ? name : HistoryReport::duration(seconds);
    case Qt::ToolTipRole:
        return tr("%1: %2").arg(HistoryText::appAndWindow(app.name, isWindow ? name : QString()),
                                HistoryText::duration(seconds));
    case Qt::AccessibleTextRole:
        return index.column() == NameColumn ? name : HistoryText::duration(seconds);
    case Qt::TextAlignmentRole:
        return index.column() == TimeColumn ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case SecondsRole:
        return seconds;
    case FractionRole:
        return m_largest > 0 ? seconds / m_largest : 0.0;
    case ColorRole:
        return app.color;
    case AppNameRole:
        return app.name;
    case WindowNameRole:
        return isWindow ? name : QString();
    default:
        return {};
    }
}

QVariant HistoryAppModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return section == NameColumn ? tr("Application") : section == TimeColumn ? tr("Time") : QVariant();
}

} // namespace corvale
