// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVConstrainedSplitView.h"

#include <algorithm>

namespace corvale {

CVConstrainedSplitView::CVConstrainedSplitView(QWidget* parent) : QSplitter(Qt::Horizontal, parent)
{
    setChildrenCollapsible(false);
}

void CVConstrainedSplitView::addPane(QWidget* pane)
{
    pane->setMinimumWidth(kMinimumPaneWidth);
    addWidget(pane);
    for (int i = 0; i < count(); ++i)
        setStretchFactor(i, i == count() - 1 ? 1 : 0);
}

int CVConstrainedSplitView::constrainSplitPosition(int proposed, int splitViewWidth)
{
    if (proposed < kMinimumPaneWidth)
        return kMinimumPaneWidth;
    return std::min(proposed, splitViewWidth - kMinimumPaneWidth);
}

void CVConstrainedSplitView::moveDividerTo(int position)
{
    moveSplitter(position, 1);
}

} // namespace corvale
