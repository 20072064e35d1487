// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVTimeCell.h"

#include "mainwindow/FocusedSelection.h"

#include <QApplication>
#include <QPainter>

namespace corvale {

CVTimeCell::CVTimeCell(QObject* parent) : QStyledItemDelegate(parent) {}

qreal CVTimeCell::textWidth(const QStyleOptionViewItem& option) const
{
    if (option.font == m_measuredFont && m_widths.sameWidth(option.font, m_measured, option.text))
        return m_measuredWidth;
    m_measured = option.text;
    m_measuredFont = option.font;
    m_measuredWidth = option.fontMetrics.horizontalAdvance(option.text);
    return m_measuredWidth;
}

void CVTimeCell::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    FocusedSelection::apply(opt);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    constexpr QStyleOptionViewItem::ViewItemFeatures kOwnFeatures = QStyleOptionViewItem::HasCheckIndicator |
                                                                    QStyleOptionViewItem::HasDecoration |
                                                                    QStyleOptionViewItem::WrapText;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect textRect = opt.rect.adjusted(margin, 0, -margin, 0);
    const bool plain = !(opt.features & kOwnFeatures) && opt.direction == Qt::LeftToRight &&
                       !opt.state.testAnyFlags(QStyle::State_HasFocus | QStyle::State_Editing) &&
                       textWidth(opt) <= textRect.width();
    if (!plain) {
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
        return;
    }

    // Selection, hover, alternate rows: the style's panel, as for any cell.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);
    if (opt.text.isEmpty())
        return;
    QPalette::ColorGroup group =
        opt.state.testFlag(QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !opt.state.testFlag(QStyle::State_Active))
        group = QPalette::Inactive;
    painter->save();
    painter->setPen(opt.palette.color(
        group, opt.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(opt.font);
    painter->drawText(textRect, int(opt.displayAlignment) | Qt::TextSingleLine, opt.text);
    painter->restore();
}

} // namespace corvale
