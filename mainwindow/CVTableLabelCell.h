// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Draws the name cell of every row of the main outline and the project list:
// the list icon, the window icon, the name with the recorded name in grey
// after a rename, the freeze action on the row under the mouse, the frozen
// mark, and the colour discs of the row's projects (LabelCellLayout).

#include "mainwindow/LabelCellLayout.h"

#include <QStyledItemDelegate>

namespace corvale {

class CVTableLabelCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CVTableLabelCell(QObject* parent = nullptr);

    // What the row's data and the view say about the cell.
    static LabelCellState stateFor(const QStyleOptionViewItem& option, const QModelIndex& index);
    static LabelCellLayout layoutFor(const QStyleOptionViewItem& option, const QModelIndex& index);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;
};

} // namespace corvale
