// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/HistoryBarCell.h"

#include "mainwindow/HistoryListRoles.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace corvale {

namespace {
constexpr int kPadding = 4;
constexpr int kGap = 2;
} // namespace

HistoryBarCell::HistoryBarCell(QObject* parent) : QStyledItemDelegate(parent) {}

const QStaticText& HistoryBarCell::staticText(const QString& text, const QFont& font, int width) const
{
    // A row drawn again every second lays its name out once, not at each paint.
    if (font != m_font || m_texts.size() > 512) {
        m_texts.clear();
        m_font = font;
    }
    const QString key = text + QLatin1Char('\n') + QString::number(width);
    auto found = m_texts.find(key);
    if (found == m_texts.end()) {
        QStaticText laidOut(QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), font);
        found = m_texts.insert(key, laidOut);
    }
    return *found;
}

QSize HistoryBarCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // The name's column stretches: its width never comes from the text, and
    // a row asked for its size at every new second lays out no text for it.
    return {option.fontMetrics.averageCharWidth() * 12,
            option.fontMetrics.height() + kGap + kBarHeight + 2 * kPadding};
}

void HistoryBarCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const
{
    QStyleOptionViewItem panel = option;
    initStyleOption(&panel, index);
    const QString text = panel.text;
    panel.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &panel, painter, widget);

    const bool isChild = index.parent().isValid();
    const QColor color = index.data(HistoryListRoles::ColorRole).value<QColor>();
    const double fraction = std::clamp(index.data(HistoryListRoles::FractionRole).toDouble(), 0.0, 1.0);
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &panel, widget)
                           .adjusted(kPadding, kPadding, -kPadding, -kPadding);
    const int lineHeight = option.fontMetrics.height();
    const int disc = isChild ? 0 : std::max(6, lineHeight * 2 / 3);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (disc > 0 && color.isValid()) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawEllipse(QRectF(area.left(), area.top() + (lineHeight - disc) / 2.0, disc, disc));
    }
    const int textLeft = area.left() + (disc > 0 ? disc + kPadding + 2 : 0);
    const QRect textRect(textLeft, area.top(), std::max(0, area.right() - textLeft), lineHeight);
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette::ColorGroup group =
        option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
    painter->setPen(option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(option.font);
    const QStaticText& shown = staticText(text, option.font, textRect.width());
    painter->drawStaticText(
        QPointF(textRect.left(), textRect.top() + (textRect.height() - shown.size().height()) / 2), shown);

    // Square ends: drawn again every second for the row that counts on.
    const QRectF track(textLeft, area.top() + lineHeight + kGap, std::max(0, area.right() - textLeft),
                       kBarHeight);
    QColor trackColor = option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    trackColor.setAlphaF(0.12f);
    painter->fillRect(track, trackColor);
    if (color.isValid() && fraction > 0) {
        QColor bar = color;
        if (isChild)
            bar.setAlphaF(0.6f);
        painter->fillRect(
            QRectF(track.left(), track.top(), std::max(2.0, track.width() * fraction), track.height()), bar);
    }
    painter->restore();
}

} // namespace corvale
