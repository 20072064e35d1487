// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The project list's rows for its view: "All Timers" in row 0, the projects
// after it, one column (the name) with the list icons and each project's
// colour disc. Projects are renamed in place; timer rows from the main
// outline and project rows of the list itself are dropped on it, and a
// project row is dragged out or copied with the four text renderings.
//
// Drag actions and the controller's drag operations: Ctrl (Qt's copy) is the
// copy modifier and offers copy alone, so a dragged project is duplicated;
// no modifier or Shift (Qt's move, this list's default) offers every
// operation, and a dragged project moves; Ctrl+Shift or Alt (Qt's link)
// offers link alone, which a project drop refuses. Timer rows are always
// taken as a copy: they stay in the main outline.

#include "projects/ProjectDrop.h"

#include <QAbstractListModel>
#include <functional>

namespace corvale {

class CVProjectController;

class ProjectOutlineModel : public QAbstractListModel
{
    Q_OBJECT

public:
    // The clipboard data of a row: its number and the renderings on request.
    using MimeDataFactory = std::function<QMimeData*(int row)>;

    explicit ProjectOutlineModel(QObject* parent = nullptr);

    // Not owned; nullptr shows "All Timers" alone.
    void setProjectController(CVProjectController* controller);
    void setMimeDataFactory(MimeDataFactory factory) { m_mimeDataFactory = std::move(factory); }
    // The controller's list changed: the same number of rows only repaints
    // them (an editor open in the list stays); another number resets.
    void reload();

    static DragOperationMask sourceMaskForAction(Qt::DropAction action);
    static Qt::DropAction actionForOperation(DragOperation operation);
    static ProjectDropPosition positionFor(int row, const QModelIndex& parent);
    static ProjectDropPayload payloadFor(const QMimeData* data);
    // The controller's answer for a drop proposed at a row or between rows.
    ValidatedProjectDrop validateDrop(const QMimeData* data, Qt::DropAction action, int row,
                                      const QModelIndex& parent) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    Qt::DropActions supportedDragActions() const override;
    Qt::DropActions supportedDropActions() const override;
    bool canDropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                         const QModelIndex& parent) const override;
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

private:
    int liveRowCount() const;

    CVProjectController* m_projects = nullptr;
    MimeDataFactory m_mimeDataFactory;
    // The rows the view knows of; the controller's list may already differ
    // until reload() tells the view.
    int m_rowCount = 1;
};

} // namespace corvale
