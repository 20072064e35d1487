// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The split view of the main window: the project list on the left, the main
// outline on the right. Neither pane becomes narrower than 165 pixels, and
// when the window is resized only the right pane changes width.

#include <QSplitter>

namespace corvale {

class CVConstrainedSplitView : public QSplitter
{
    Q_OBJECT

public:
    static constexpr int kMinimumPaneWidth = 165;

    explicit CVConstrainedSplitView(QWidget* parent = nullptr);

    // Adds a pane that keeps at least the minimum width and never collapses;
    // the last pane added is the one that grows with the window.
    void addPane(QWidget* pane);

    // Where a divider dragged to the proposed position stops in a split view
    // of that width.
    static int constrainSplitPosition(int proposed, int splitViewWidth);
    // Moves the first divider as a drag to that position would.
    void moveDividerTo(int position);
};

} // namespace corvale
