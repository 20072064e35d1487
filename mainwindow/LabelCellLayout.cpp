// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/LabelCellLayout.h"

#include "mainwindow/ArtworkImages.h"

#include <algorithm>
#include <cmath>

namespace corvale {

LabelCellImages LabelCellImages::artwork()
{
    return LabelCellImages{
        ArtworkImages::size(LabelCellLayout::imageForListIcon(2, false)),
        ArtworkImages::size(LabelCellLayout::kWindowIconImage),
        ArtworkImages::size(LabelCellLayout::kFreezeActionImage),
        ArtworkImages::size(LabelCellLayout::kFrozenMarkImage),
    };
}

QString LabelCellLayout::imageForListIcon(int iconType, bool selected)
{
    if (iconType == 1)
        return selected ? QStringLiteral("sidebar_alltimers_selected") : QStringLiteral("sidebar_alltimers");
    if (iconType == 2)
        return selected ? QStringLiteral("sidebar_project_selected") : QStringLiteral("sidebar_project");
    return {};
}

LabelCellLayout LabelCellLayout::layout(const QRectF& frame, const LabelCellState& state,
                                        const LabelCellImages& images)
{
    LabelCellLayout cell;
    const qreal y = frame.top();
    const qreal h = frame.height();
    const qreal right = frame.right();
    QRectF text = frame;
    const auto centredTop = [&](qreal imageHeight) { return y + (h - imageHeight) / 2.0; };

    cell.listIconName = imageForListIcon(state.iconType, state.selected);
    if (!cell.listIconName.isEmpty()) {
        text.setLeft(text.left() + 6.0);
        cell.listIcon = QRectF(QPointF(text.left(), centredTop(images.listIcon.height())), images.listIcon);
        text.setLeft(text.left() + images.listIcon.width() + 7.0);
    }

    // One room for the discs however many there are; a set whose first tag
    // is "no colour" gets none.
    if (state.tags && (state.tags->empty() || state.tags->front() != 0))
        text.setRight(text.right() - 18.0);

    const bool showFreezeAction = !state.frozen && state.onHoverRow && state.supportsFreeze;

    if (state.showWindowIcon) {
        cell.windowIcon =
            QRectF(QPointF(text.left(), centredTop(images.windowIcon.height())), images.windowIcon);
        // The text starts after the icon and a gap and keeps its right edge.
        text.setLeft(text.left() + images.windowIcon.width() + 3.0);
    }

    QSizeF rightSize;
    if (showFreezeAction) {
        cell.rightImageName = kFreezeActionImage;
        rightSize = images.freezeAction;
    } else if (state.frozen) {
        cell.rightImageName = kFrozenMarkImage;
        rightSize = images.frozenMark;
    }
    if (!cell.rightImageName.isEmpty())
        text.setRight(text.right() - (rightSize.width() + 3.0));
    cell.text = text;

    qreal rightEdge = right;
    if (!cell.rightImageName.isEmpty()) {
        rightEdge = right - rightSize.width();
        const qreal top = y + std::ceil(float(h - rightSize.height()) / 2.0f);
        cell.rightImage = QRectF(QPointF(rightEdge, top), rightSize);
    }

    if (state.tags) {
        qreal left = rightEdge - 17.0;
        const qreal top = y + std::round(float(h - kDiscSize) / 2.0f);
        std::vector<int> tags = *state.tags;
        std::sort(tags.begin(), tags.end());
        for (const int tag : tags) {
            cell.discs.push_back(Disc{tag, QRectF(left, top, kDiscSize, kDiscSize)});
            left -= 15.0;
        }
    }
    return cell;
}

} // namespace corvale
