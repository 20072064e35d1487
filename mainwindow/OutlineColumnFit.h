// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The two columns of the main outline fill its width: the name column takes
// what the time column leaves. Dragging the divider between them sets the
// time column's width (within bounds), which a wider or narrower window
// keeps; the name column follows the window.

#include <QObject>

class QTreeView;

namespace corvale {

class OutlineColumnFit : public QObject
{
    Q_OBJECT

public:
    // The view is not owned and outlives the fit; it has two columns, the
    // time column last. Its width starts at the given one.
    OutlineColumnFit(QTreeView& view, int timeColumnWidth, int minimumTimeColumnWidth);

    int timeColumnWidth() const { return m_timeWidth; }
    // As a drag of the divider would set it.
    void setTimeColumnWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fit();
    void nameColumnResized(int width);

    QTreeView& m_view;
    // The view's viewport, watched for its size. Its last events come while
    // the view is destroyed, when the view can no longer be asked for it.
    const QObject* m_viewport;
    int m_timeWidth;
    int m_minimumTimeWidth;
    bool m_fitting = false;
};

} // namespace corvale
