// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The visible rows of the main outline as the expansion walk sees them: each
// top-level row, followed by its children when it is open. Opening a row
// puts its children in place without asking the view to lay itself out, so
// opening every row of a large outline costs one layout, not one per row.

#include "Classes/OutlineExpansion.h"

#include <QModelIndex>
#include <QObject>
#include <vector>

class QTreeView;

namespace corvale {

class VisibleOutlineRows : public QObject, public ExpandableOutline
{
    Q_OBJECT

public:
    // The view's model maps to the source model through the sort proxy;
    // UUIDs are read with the given role. Neither is owned.
    VisibleOutlineRows(QTreeView& view, int uuidRole, QObject* parent = nullptr);

    int numberOfRows() const override;
    QByteArray uuidOfItemAtRow(int row) const override;
    void expandItemAtRow(int row, bool withDescendants) override;

    QModelIndex indexAtRow(int row) const;

private:
    void invalidate() { m_valid = false; }
    void rebuild() const;

    QTreeView& m_view;
    int m_uuidRole;
    mutable std::vector<QModelIndex> m_rows;
    mutable bool m_valid = false;
    bool m_expanding = false;
};

} // namespace corvale
