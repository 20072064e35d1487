// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/OutlineColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QTreeView>
#include <algorithm>

namespace corvale {

namespace {

// The name column keeps at least this much of the width.
constexpr int kMinimumNameWidth = 120;

} // namespace

OutlineColumnFit::OutlineColumnFit(QTreeView& view, int timeColumnWidth, int minimumTimeColumnWidth)
    : QObject(&view), m_view(view), m_viewport(view.viewport()),
      m_timeWidth(std::max(timeColumnWidth, minimumTimeColumnWidth)),
      m_minimumTimeWidth(minimumTimeColumnWidth)
{
    QHeaderView* header = m_view.header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setMinimumSectionSize(std::min(minimumTimeColumnWidth, kMinimumNameWidth));
    connect(header, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        if (section == 0)
            nameColumnResized(width);
    });
    m_view.viewport()->installEventFilter(this);
    fit();
}

void OutlineColumnFit::setTimeColumnWidth(int width)
{
    m_timeWidth = std::max(width, m_minimumTimeWidth);
    fit();
}

bool OutlineColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_viewport && event->type() == QEvent::Resize)
        fit();
    return QObject::eventFilter(watched, event);
}

void OutlineColumnFit::fit()
{
    const int available = m_view.viewport()->width();
    const int time = std::clamp(m_timeWidth, m_minimumTimeWidth,
                                std::max(m_minimumTimeWidth, available - kMinimumNameWidth));
    m_fitting = true;
    m_view.header()->resizeSection(1, time);
    m_view.header()->resizeSection(0, std::max(available - time, kMinimumNameWidth));
    m_fitting = false;
}

void OutlineColumnFit::nameColumnResized(int width)
{
    if (m_fitting)
        return;
    // The divider was dragged: the time column takes the rest.
    m_timeWidth = std::max(m_view.viewport()->width() - width, m_minimumTimeWidth);
    fit();
}

} // namespace corvale
