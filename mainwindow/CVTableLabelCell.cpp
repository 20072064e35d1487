// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVTableLabelCell.h"

#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/FocusedSelection.h"
#include "mainwindow/LabelCellRoles.h"
#include "projects/CVLabelColorList.h"

#include <QApplication>
#include <QPainter>

namespace corvale {

namespace {

constexpr qreal kTextPadding = 2.0;

void drawImage(QPainter& painter, const QString& name, const QRectF& frame, const QColor& color)
{
    if (name.isEmpty() || frame.isNull())
        return;
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    painter.drawPixmap(frame.topLeft(), ArtworkImages::pixmap(name, ratio, color));
}

} // namespace

CVTableLabelCell::CVTableLabelCell(QObject* parent) : QStyledItemDelegate(parent) {}

LabelCellState CVTableLabelCell::stateFor(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    LabelCellState state;
    state.iconType = index.data(LabelCellRoles::IconTypeRole).toInt();
    state.selected = option.state.testFlag(QStyle::State_Selected);
    state.showWindowIcon = index.data(LabelCellRoles::ShowWindowIconRole).toBool();
    state.frozen = index.data(LabelCellRoles::FrozenRole).toBool();
    state.supportsFreeze = index.data(LabelCellRoles::SupportsFreezeRole).toBool();
    if (const auto* view = qobject_cast<const CVOutlineDisplayView*>(option.widget))
        state.onHoverRow = view->isHighlightedRow(index);
    if (index.data(LabelCellRoles::HasColorTagsRole).toBool())
        state.tags = [&] {
            const QList<int> tags = index.data(LabelCellRoles::ColorTagsRole).value<QList<int>>();
            return std::vector<int>(tags.begin(), tags.end());
        }();
    return state;
}

LabelCellLayout CVTableLabelCell::layoutFor(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    return LabelCellLayout::layout(QRectF(option.rect), stateFor(option, index));
}

void CVTableLabelCell::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    FocusedSelection::apply(opt);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // The row's background, selection and focus, without text or icon.
    const QString text = opt.text;
    opt.text.clear();
    opt.icon = QIcon();
    opt.features &= ~QStyleOptionViewItem::HasDecoration;
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const LabelCellLayout cell = layoutFor(option, index);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QPalette::ColorGroup group =
        option.state.testFlag(QStyle::State_Enabled)
            ? (option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive)
            : QPalette::Disabled;
    const QColor textColor = opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
    QColor greyColor = textColor;
    greyColor.setAlphaF(selected ? 0.7f : 0.5f);

    painter->save();
    drawImage(*painter, cell.listIconName, cell.listIcon, textColor);
    drawImage(*painter, LabelCellLayout::kWindowIconImage, cell.windowIcon, textColor);

    // The name, and after a rename the recorded name in grey.
    const QRectF textRect = cell.text.adjusted(kTextPadding, 0, -kTextPadding, 0);
    if (textRect.width() > 0) {
        painter->setFont(opt.font);
        const QFontMetricsF metrics(opt.font);
        const QString shown = metrics.elidedText(text, Qt::ElideRight, textRect.width());
        // Rows without a recorded name of their own (projects) are all one colour.
        const QVariant suffix = index.data(LabelCellRoles::OriginalSuffixRole);
        const int split = suffix.isValid() ? suffix.toInt() : -1;
        const int ownLength = (split >= 0 && split < shown.size()) ? split : int(shown.size());
        const QString own = shown.left(ownLength);
        painter->setPen(textColor);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, own);
        if (ownLength < shown.size()) {
            painter->setPen(greyColor);
            painter->drawText(textRect.adjusted(metrics.horizontalAdvance(own), 0, 0, 0),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown.mid(ownLength));
        }
    }

    drawImage(*painter, cell.rightImageName, cell.rightImage, textColor);
    for (const LabelCellLayout::Disc& disc : cell.discs)
        CVLabelColorList::drawLabelDisc(*painter, CVLabelColorList::colorForTag(disc.tag), disc.square);
    painter->restore();
}

QSize CVTableLabelCell::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), 20));
    return size;
}

void CVTableLabelCell::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex& index) const
{
    LabelCellState state = stateFor(option, index);
    state.onHoverRow = false; // the freeze action gives way to the editor
    const LabelCellLayout cell = LabelCellLayout::layout(QRectF(option.rect), state);
    editor->setGeometry(cell.text.toAlignedRect());
}

} // namespace corvale
