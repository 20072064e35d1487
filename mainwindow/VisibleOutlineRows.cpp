// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/VisibleOutlineRows.h"

#include <QTreeView>

namespace corvale {

VisibleOutlineRows::VisibleOutlineRows(QTreeView& view, int uuidRole, QObject* parent)
    : QObject(parent), m_view(view), m_uuidRole(uuidRole)
{
    // Any change of rows or order that the walk did not make itself.
    const auto watch = [this](QAbstractItemModel* model) {
        if (!model)
            return;
        connect(model, &QAbstractItemModel::modelReset, this, &VisibleOutlineRows::invalidate);
        connect(model, &QAbstractItemModel::layoutChanged, this, &VisibleOutlineRows::invalidate);
        connect(model, &QAbstractItemModel::rowsInserted, this, &VisibleOutlineRows::invalidate);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &VisibleOutlineRows::invalidate);
        connect(model, &QAbstractItemModel::rowsMoved, this, &VisibleOutlineRows::invalidate);
    };
    watch(m_view.model());
    connect(&m_view, &QTreeView::collapsed, this, [this] {
        if (!m_expanding)
            invalidate();
    });
    connect(&m_view, &QTreeView::expanded, this, [this] {
        if (!m_expanding)
            invalidate();
    });
}

void VisibleOutlineRows::rebuild() const
{
    m_rows.clear();
    const QAbstractItemModel* model = m_view.model();
    if (!model)
        return;
    const QModelIndex root = m_view.rootIndex();
    const int count = model->rowCount(root);
    m_rows.reserve(std::size_t(count));
    for (int row = 0; row < count; ++row) {
        const QModelIndex index = model->index(row, 0, root);
        m_rows.emplace_back(index);
        if (m_view.isExpanded(index)) {
            const int children = model->rowCount(index);
            for (int child = 0; child < children; ++child)
                m_rows.emplace_back(model->index(child, 0, index));
        }
    }
    m_valid = true;
}

int VisibleOutlineRows::numberOfRows() const
{
    if (!m_valid)
        rebuild();
    return int(m_rows.size());
}

QModelIndex VisibleOutlineRows::indexAtRow(int row) const
{
    if (row < 0 || row >= numberOfRows())
        return {};
    return m_rows[std::size_t(row)];
}

QByteArray VisibleOutlineRows::uuidOfItemAtRow(int row) const
{
    return indexAtRow(row).data(m_uuidRole).toByteArray();
}

void VisibleOutlineRows::expandItemAtRow(int row, bool)
{
    const QModelIndex index = indexAtRow(row);
    const QAbstractItemModel* model = m_view.model();
    // Most rows are leaves: asking for children first is the cheap test.
    if (!index.isValid() || !model || !model->hasChildren(index) || m_view.isExpanded(index))
        return;
    // Windows have no rows below them, so "with descendants" opens nothing more.
    m_expanding = true;
    m_view.setExpanded(index, true);
    m_expanding = false;
    const int children = model->rowCount(index);
    std::vector<QModelIndex> inserted;
    inserted.reserve(std::size_t(children));
    for (int child = 0; child < children; ++child)
        inserted.emplace_back(model->index(child, 0, index));
    m_rows.insert(m_rows.begin() + row + 1, inserted.begin(), inserted.end());
}

} // namespace corvale
