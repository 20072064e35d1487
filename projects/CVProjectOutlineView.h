// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The project list's view: the outline view of the window with the drop
// handling of the list. A drop shows where it will land (the project it goes
// onto, or the line the new or moved project takes), which may differ from
// the place under the mouse: a project dropped between rows goes to the end.

#include "mainwindow/CVOutlineDisplayView.h"

#include <QRect>

namespace corvale {

class ProjectOutlineModel;

class CVProjectOutlineView : public CVOutlineDisplayView
{
    Q_OBJECT

public:
    explicit CVProjectOutlineView(QWidget* parent = nullptr);

    // The drop a mouse position proposes, in the model's terms: a row and an
    // invalid parent between rows (-1 on the empty part), or onto a row.
    struct ProposedDrop
    {
        int row = -1;
        QModelIndex parent;
    };
    ProposedDrop proposedDropAt(const QPoint& viewportPoint) const;

    // Where the pending drop is shown: a row's frame, a line, or nothing.
    QRect dropMarker() const { return m_dropMarker; }

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    ProjectOutlineModel* projectModel() const;
    // Validates the drop at the event's position; the marker follows.
    bool takeDrop(QDropEvent* event, bool perform);
    void setDropMarker(const QRect& marker);

    QRect m_dropMarker;
    bool m_markerIsRow = false;
};

} // namespace corvale
