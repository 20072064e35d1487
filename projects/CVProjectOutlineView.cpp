// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVProjectOutlineView.h"

#include "projects/ProjectOutlineModel.h"

#include <QDragMoveEvent>
#include <QMimeData>
#include <QPainter>

namespace corvale {

CVProjectOutlineView::CVProjectOutlineView(QWidget* parent) : CVOutlineDisplayView(parent)
{
    setHeaderHidden(true);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setIndentation(0);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDropIndicatorShown(false); // the list draws where the drop really lands
    setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::DoubleClicked);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

ProjectOutlineModel* CVProjectOutlineView::projectModel() const
{
    return qobject_cast<ProjectOutlineModel*>(model());
}

CVProjectOutlineView::ProposedDrop CVProjectOutlineView::proposedDropAt(const QPoint& point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid())
        return {};
    // The edges of a row are the gaps before and after it, as for any item view.
    const QRect rect = visualRect(index);
    const int margin = qBound(2, qRound(qreal(rect.height()) / 5.5), 12);
    if (point.y() - rect.top() < margin)
        return {index.row(), {}};
    if (rect.bottom() - point.y() < margin)
        return {index.row() + 1, {}};
    return {-1, index};
}

bool CVProjectOutlineView::takeDrop(QDropEvent* event, bool perform)
{
    ProjectOutlineModel* items = projectModel();
    if (!items) {
        event->ignore();
        return false;
    }
    const ProposedDrop proposed = proposedDropAt(event->position().toPoint());
    const Qt::DropAction asked = event->proposedAction();
    const ValidatedProjectDrop drop =
        items->validateDrop(event->mimeData(), asked, proposed.row, proposed.parent);
    if (drop.operation == DragOperation::None) {
        setDropMarker({});
        event->ignore();
        return false;
    }

    // Where it lands: onto a project row, or the line of the row it takes.
    const int rows = items->rowCount();
    int lineRow = -1;
    if (drop.position.row >= 1 && drop.position.childIndex == -1) {
        m_markerIsRow = true;
        setDropMarker(visualRect(items->index(drop.position.row)));
    } else {
        if (drop.position.row == 0) // a project: before list index p
            lineRow = drop.position.childIndex + 1;
        else // timer rows: the new project takes row c, or goes to the end
            lineRow = drop.position.childIndex >= 1 && drop.position.childIndex < rows
                          ? drop.position.childIndex
                          : rows;
        const QRect last = visualRect(items->index(rows - 1));
        const int y = lineRow < rows ? visualRect(items->index(lineRow)).top() : last.bottom() + 1;
        m_markerIsRow = false;
        setDropMarker(QRect(0, y - 1, viewport()->width(), 2));
    }

    event->setDropAction(ProjectOutlineModel::actionForOperation(drop.operation));
    if (perform) {
        setDropMarker({});
        if (!items->dropMimeData(event->mimeData(), asked, proposed.row, 0, proposed.parent)) {
            event->ignore();
            return false;
        }
    }
    event->accept();
    return true;
}

void CVProjectOutlineView::dragEnterEvent(QDragEnterEvent* event)
{
    CVOutlineDisplayView::dragEnterEvent(event);
    takeDrop(event, false);
    // Entering is accepted whenever the data is of a kind the list takes, so
    // that the moves over its rows are validated one by one.
    if (ProjectOutlineModel* items = projectModel()) {
        for (const QString& type : items->mimeTypes()) {
            if (event->mimeData()->hasFormat(type)) {
                event->accept();
                return;
            }
        }
    }
}

void CVProjectOutlineView::dragMoveEvent(QDragMoveEvent* event)
{
    takeDrop(event, false);
    // Near the top or bottom edge a long list scrolls, as any item view's does.
    const int y = event->position().toPoint().y();
    if (hasAutoScroll() && (y < autoScrollMargin() || y > viewport()->height() - autoScrollMargin()))
        startAutoScroll();
}

void CVProjectOutlineView::dragLeaveEvent(QDragLeaveEvent* event)
{
    setDropMarker({});
    CVOutlineDisplayView::dragLeaveEvent(event);
}

void CVProjectOutlineView::dropEvent(QDropEvent* event)
{
    takeDrop(event, true);
    stopAutoScroll();
    setState(NoState);
    viewport()->update();
}

void CVProjectOutlineView::setDropMarker(const QRect& marker)
{
    if (marker == m_dropMarker)
        return;
    viewport()->update(m_dropMarker.adjusted(-2, -2, 2, 2));
    m_dropMarker = marker;
    viewport()->update(m_dropMarker.adjusted(-2, -2, 2, 2));
}

void CVProjectOutlineView::paintEvent(QPaintEvent* event)
{
    CVOutlineDisplayView::paintEvent(event);
    if (m_dropMarker.isNull())
        return;
    QPainter painter(viewport());
    const QColor colour = palette().color(QPalette::Active, QPalette::Highlight);
    if (m_markerIsRow) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 2.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(m_dropMarker).adjusted(1, 1, -1, -1), 4, 4);
    } else {
        painter.fillRect(m_dropMarker, colour);
    }
}

} // namespace corvale
