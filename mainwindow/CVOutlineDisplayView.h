// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The outline of the main window and of the project list: a tree view with a
// hover row (the name cells show the freeze action there), a freeze strip at
// the right end of each name cell, Escape to clear the selection, and
// Alt-click to open or close every row of another outline. A row that opens
// or closes says so to a screen reader; the selection takes the strong colour
// only while the view has the keyboard (FocusedSelection).

#include <QPersistentModelIndex>
#include <QTreeView>

namespace corvale {

class CVOutlineDisplayView : public QTreeView
{
    Q_OBJECT

public:
    explicit CVOutlineDisplayView(QWidget* parent = nullptr);

    // Clicks on empty space and Escape clear that view's selection instead of
    // this one's, and Alt-click opens or closes that view's rows. Not owned.
    void setRedirectToOutlineView(CVOutlineDisplayView* view) { m_redirect = view; }

    // Whether mouse moves follow the row under the mouse.
    void setHighlightOnMouseOver(bool on);
    bool isHighlightedRow(const QModelIndex& index) const;
    // Follows the mouse at a point of the viewport (the window hands on moves
    // made anywhere over it).
    void rehighlightAt(const QPoint& viewportPoint);

    // The freeze strip of a row: the right end of its name cell, as wide as
    // the frozen mark.
    QRect freezeStripForIndex(const QModelIndex& index) const;

    // The index's cell among the view's children as a screen reader counts
    // them (the tree view's accessible table); -1 for a row not shown.
    int accessibleChildOfIndex(const QModelIndex& index) const;

    // Whether a name is being edited in the view.
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

    // What the view says while it has no rows (what to do to get some);
    // nothing by default.
    void setPlaceholderText(const QString& text);
    const QString& placeholderText() const { return m_placeholder; }

    // Opens every row when the first row that can open is closed, else closes
    // every row.
    void toggleExpansionOfAllRows();
    // Opens or closes each top-level row, announcing each.
    void setAllRowsExpanded(bool expanded);

Q_SIGNALS:
    // A mouse-down and -up in the freeze strip of that row's name cell.
    void freezeClicked(const QModelIndex& index);
    // Escape with nothing being edited, or a click on empty space.
    void selectionClearRequested();

protected:
    // A row whose shown time alone changed (the roles of
    // TimeOutlineModel::timeOnlyRoles()) draws its time cell again, not its
    // name cell, the costlier one to draw.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    CVOutlineDisplayView& selectionTarget() { return m_redirect ? *m_redirect : *this; }
    // Tells a screen reader that the row opened or closed: the tree view
    // itself says nothing.
    void announceExpansion(const QModelIndex& index);
    void updateRow(const QModelIndex& index);

    CVOutlineDisplayView* m_redirect = nullptr;
    QPersistentModelIndex m_highlighted;
    QPersistentModelIndex m_freezeIndex;
    bool m_highlightOnMouseOver = false;
    QString m_placeholder;
};

} // namespace corvale
