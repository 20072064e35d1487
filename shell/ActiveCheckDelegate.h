// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The checkbox of the rule table's "Active" column, readable in dark
// palettes too: Qt 6.4's Fusion style outlines a check indicator in an item
// view with a shade of the window colour, which vanishes on a dark base, so
// that a switched-off rule showed no box at all. On a dark base the box gets
// an outline in the text colour.

#include <QStyledItemDelegate>

namespace corvale {

class ActiveCheckDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
};

} // namespace corvale
