// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/WindowPlacement.h"

#include "mainwindow/CVConstrainedSplitView.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/OutlineColumnFit.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QEvent>
#include <QHeaderView>

namespace corvale {

namespace {

const QString kGeometry = QStringLiteral("Geometry");
const QString kSplitter = QStringLiteral("Splitter");
const QString kTimeColumnWidth = QStringLiteral("TimeColumnWidth");
const QString kSortColumn = QStringLiteral("SortColumn");
const QString kSortOrder = QStringLiteral("SortOrder");

} // namespace

WindowPlacement::WindowPlacement(CVWindow& window, OutlineColumnFit& columns, UserDefaults& defaults)
    : m_window(window), m_columns(columns), m_defaults(defaults)
{
    restore();
    m_window.installEventFilter(this);
}

WindowPlacement::~WindowPlacement()
{
    m_window.removeEventFilter(this);
    save();
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::Hide && !m_window.isMinimized())
        save();
    return QObject::eventFilter(watched, event);
}

void WindowPlacement::save()
{
    PlistDictionary placement;
    placement.insert(kGeometry, PlistValue(m_window.saveGeometry()));
    PlistArray panes;
    for (int width : m_window.splitView().sizes())
        panes.emplace_back(width);
    placement.insert(kSplitter, PlistValue(std::move(panes)));
    placement.insert(kTimeColumnWidth, PlistValue(m_columns.timeColumnWidth()));
    const QHeaderView* header = m_window.outline().header();
    placement.insert(kSortColumn, PlistValue(header->sortIndicatorSection()));
    placement.insert(kSortOrder, PlistValue(int(header->sortIndicatorOrder())));
    const PlistValue value(std::move(placement));
    if (m_defaults.objectForKey(SettingsKeys::mainWindowPlacement) != value)
        m_defaults.setObject(SettingsKeys::mainWindowPlacement, value);
}

void WindowPlacement::restore()
{
    const PlistValue kept = m_defaults.objectForKey(SettingsKeys::mainWindowPlacement);
    if (!kept.isDictionary())
        return;
    const PlistDictionary& placement = kept.toDictionary();
    if (const PlistValue* geometry = placement.find(kGeometry); geometry && geometry->isData())
        m_window.restoreGeometry(geometry->toData());
    if (const PlistValue* panes = placement.find(kSplitter); panes && panes->isArray()) {
        QList<int> sizes;
        for (const PlistValue& width : panes->toArray()) {
            if (width.isInteger() && width.toInteger() > 0 && width.toInteger() < 100000)
                sizes.append(int(width.toInteger()));
        }
        if (sizes.size() == m_window.splitView().count())
            m_window.splitView().setSizes(sizes);
    }
    if (const PlistValue* width = placement.find(kTimeColumnWidth);
        width && width->isInteger() && width->toInteger() > 0 && width->toInteger() < 10000)
        m_columns.setTimeColumnWidth(int(width->toInteger()));
    const PlistValue* column = placement.find(kSortColumn);
    const PlistValue* order = placement.find(kSortOrder);
    if (column && order && column->isInteger() && order->isInteger() && column->toInteger() >= 0 &&
        column->toInteger() < 2)
        m_window.outline().sortByColumn(int(column->toInteger()),
                                        order->toInteger() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

} // namespace corvale
