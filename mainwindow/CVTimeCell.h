// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Draws the time cells of the main outline: the clock text, right-aligned,
// over the row's panel. They are drawn again every second while the timer
// counts, so the text goes straight to the painter instead of through the
// style's text layout, which lays out and elides the text anew for each
// paint. A cell the plain way does not suit (text that does not fit, an icon,
// a check box, an editor, focus drawn on the cell, right-to-left) is drawn by
// the style as any other; the plain way looks the same.

#include "mainwindow/ClockTextMetrics.h"

#include <QStyledItemDelegate>

namespace corvale {

class CVTimeCell : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit CVTimeCell(QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    // The width of the text; the last one measured while only its digits change.
    qreal textWidth(const QStyleOptionViewItem& option) const;

    mutable ClockTextMetrics m_widths;
    mutable QString m_measured;
    mutable QFont m_measuredFont;
    mutable qreal m_measuredWidth = 0.0;
};

} // namespace corvale
