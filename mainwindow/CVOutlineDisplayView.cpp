// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVOutlineDisplayView.h"

#include "mainwindow/ArtworkImages.h"
#include "mainwindow/AtspiStateChange.h"
#include "mainwindow/LabelCellLayout.h"
#include "mainwindow/TimeOutlineModel.h"

#include <QAccessible>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace corvale {

CVOutlineDisplayView::CVOutlineDisplayView(QWidget* parent) : QTreeView(parent)
{
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked);
    setDragEnabled(true);
    setDragDropMode(QAbstractItemView::DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { announceExpansion(index); });
    connect(this, &QTreeView::collapsed, this,
            [this](const QModelIndex& index) { announceExpansion(index); });
}

int CVOutlineDisplayView::accessibleChildOfIndex(const QModelIndex& index) const
{
    // Row by row of what shows, after the header's row, which counts even
    // when the header is hidden; a cell a column.
    if (!index.isValid() || !model())
        return -1;
    const QRect rect = visualRect(index);
    const int height = rowHeight(index);
    if (!rect.isValid() || height <= 0)
        return -1;
    const int visualRow = (rect.top() + verticalOffset()) / height;
    return (visualRow + 1) * model()->columnCount(index.parent()) + index.column();
}

void CVOutlineDisplayView::announceExpansion(const QModelIndex& index)
{
    if (!QAccessible::isActive())
        return;
    const int child = accessibleChildOfIndex(index.siblingAtColumn(0));
    if (child < 0)
        return;
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent event(this, changed);
    event.setChild(child);
    QAccessible::updateAccessibility(&event);
    if (AtspiStateChange::needed())
        AtspiStateChange::send(event.accessibleInterface(), QStringLiteral("expanded"), isExpanded(index));
}

void CVOutlineDisplayView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                       const QList<int>& roles)
{
    if (roles == TimeOutlineModel::timeOnlyRoles() && topLeft.isValid() && bottomRight.isValid() &&
        bottomRight.column() >= TimeOutlineModel::TimeColumn) {
        QTreeView::dataChanged(topLeft.siblingAtColumn(TimeOutlineModel::TimeColumn),
                               bottomRight.siblingAtColumn(TimeOutlineModel::TimeColumn), roles);
        return;
    }
    QTreeView::dataChanged(topLeft, bottomRight, roles);
}

void CVOutlineDisplayView::setHighlightOnMouseOver(bool on)
{
    m_highlightOnMouseOver = on;
    setMouseTracking(on);
    if (!on && m_highlighted.isValid()) {
        const QModelIndex old = m_highlighted;
        m_highlighted = QPersistentModelIndex();
        updateRow(old);
    }
}

bool CVOutlineDisplayView::isHighlightedRow(const QModelIndex& index) const
{
    return m_highlighted.isValid() && index.isValid() && index.row() == m_highlighted.row() &&
           index.parent() == m_highlighted.parent();
}

void CVOutlineDisplayView::updateRow(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const QRect rect = visualRect(index.siblingAtColumn(0));
    viewport()->update(QRect(0, rect.top(), viewport()->width(), rect.height()));
}

void CVOutlineDisplayView::rehighlightAt(const QPoint& viewportPoint)
{
    if (!m_highlightOnMouseOver)
        return;
    const QModelIndex at = indexAt(viewportPoint);
    const QModelIndex row = at.isValid() ? at.siblingAtColumn(0) : QModelIndex();
    if (row == QModelIndex(m_highlighted))
        return;
    const QModelIndex old = m_highlighted;
    m_highlighted = QPersistentModelIndex(row);
    updateRow(old);
    updateRow(row);
}

QRect CVOutlineDisplayView::freezeStripForIndex(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    const QRect cell = visualRect(index.siblingAtColumn(0));
    const int width = int(std::ceil(ArtworkImages::size(LabelCellLayout::kFrozenMarkImage).width()));
    return QRect(cell.right() + 1 - width, cell.top(), width, cell.height());
}

void CVOutlineDisplayView::toggleExpansionOfAllRows()
{
    QAbstractItemModel* items = model();
    if (!items)
        return;
    const int rows = items->rowCount(rootIndex());
    bool expand = false;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = items->index(row, 0, rootIndex());
        if (items->hasChildren(index)) {
            expand = !isExpanded(index);
            break;
        }
    }
    setAllRowsExpanded(expand);
}

void CVOutlineDisplayView::setAllRowsExpanded(bool expanded)
{
    QAbstractItemModel* items = model();
    if (!items)
        return;
    // Row by row, from the last, so that each change is announced (and
    // remembered for the entry shown) as a single one would be.
    for (int row = items->rowCount(rootIndex()) - 1; row >= 0; --row)
        setExpanded(items->index(row, 0, rootIndex()), expanded);
}

void CVOutlineDisplayView::mousePressEvent(QMouseEvent* event)
{
    const QPoint point = event->position().toPoint();
    const QModelIndex index = indexAt(point);
    m_freezeIndex = QPersistentModelIndex();
    if (index.isValid() && event->button() == Qt::LeftButton && freezeStripForIndex(index).contains(point)) {
        // The click neither selects nor starts a drag.
        m_freezeIndex = QPersistentModelIndex(index.siblingAtColumn(0));
        event->accept();
        return;
    }
    if (!index.isValid()) {
        selectionTarget().clearSelection();
        Q_EMIT selectionTarget().selectionClearRequested();
    }
    if (m_redirect && (event->modifiers() & ~Qt::KeypadModifier) == Qt::AltModifier)
        m_redirect->toggleExpansionOfAllRows();
    QTreeView::mousePressEvent(event);
}

void CVOutlineDisplayView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_freezeIndex.isValid()) {
        const QModelIndex index = m_freezeIndex;
        m_freezeIndex = QPersistentModelIndex();
        if (freezeStripForIndex(index).contains(event->position().toPoint())) {
            event->accept();
            Q_EMIT freezeClicked(index);
            return;
        }
    }
    QTreeView::mouseReleaseEvent(event);
}

void CVOutlineDisplayView::mouseMoveEvent(QMouseEvent* event)
{
    rehighlightAt(event->position().toPoint());
    if (m_freezeIndex.isValid())
        return; // a press in the freeze strip starts no drag
    QTreeView::mouseMoveEvent(event);
}

void CVOutlineDisplayView::leaveEvent(QEvent* event)
{
    if (m_highlightOnMouseOver && m_highlighted.isValid()) {
        const QModelIndex old = m_highlighted;
        m_highlighted = QPersistentModelIndex();
        updateRow(old);
    }
    QTreeView::leaveEvent(event);
}

void CVOutlineDisplayView::setPlaceholderText(const QString& text)
{
    if (text == m_placeholder)
        return;
    m_placeholder = text;
    viewport()->update();
}

void CVOutlineDisplayView::paintEvent(QPaintEvent* event)
{
    QTreeView::paintEvent(event);
    if (m_placeholder.isEmpty() || !model() || model()->rowCount(rootIndex()) > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const int margin = fontMetrics().height();
    painter.drawText(viewport()->rect().adjusted(margin, margin, -margin, -margin),
                     Qt::AlignCenter | Qt::TextWordWrap, m_placeholder);
}

void CVOutlineDisplayView::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    viewport()->update(); // the selection takes its strong colour
}

void CVOutlineDisplayView::focusOutEvent(QFocusEvent* event)
{
    QTreeView::focusOutEvent(event);
    viewport()->update();
}

void CVOutlineDisplayView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier &&
        state() != QAbstractItemView::EditingState) {
        selectionTarget().clearSelection();
        Q_EMIT selectionTarget().selectionClearRequested();
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

} // namespace corvale
