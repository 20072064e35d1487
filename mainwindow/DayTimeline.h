// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The timeline of a day: a band from the first to the last activity with
// the hours marked under it, one coloured stretch per interval, idle and
// locked time hatched grey, the present moment marked while the day is
// today. Hovering a stretch tells its times, application, window and
// length; a click selects it, a drag over the band selects a range of time,
// for the actions the band's context menu offers. Hour labels that would
// touch each other are left out, at any scale and width. The day of several
// machines is a lane for each, named at its left, with the time they were in
// use at once marked above the lanes.

#include "history/HistoryChartLayout.h"
#include "history/HistorySummary.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>
#include <vector>

namespace corvale {

class DayTimeline : public QWidget
{
    Q_OBJECT

public:
    explicit DayTimeline(QWidget* parent = nullptr);

    // The stretches of the day (each with its colour) over the span drawn.
    // The stretch selected stays selected when it is still there.
    void setDay(std::vector<HistorySummary::Stretch> stretches, std::vector<QColor> colors,
                HistoryChartLayout::Span span, std::optional<std::int64_t> nowMs);
    const std::vector<HistorySummary::Stretch>& stretches() const { return m_stretches; }
    const HistoryChartLayout::Span& span() const { return m_span; }

    // The machines the stretches are of, by their index (none or one: the
    // band is one lane), and where two or more of them were in use at once.
    void setMachines(QStringList names, std::vector<std::pair<std::int64_t, std::int64_t>> overlaps);
    const QStringList& machines() const { return m_machines; }
    const std::vector<std::pair<std::int64_t, std::int64_t>>& overlaps() const { return m_overlaps; }
    // The lane of a machine, and where its name is written.
    QRectF laneRect(int machine) const;
    QRectF laneLabelRect(int machine) const;

    // The stretches of this application (and window, when given) are marked,
    // as the list under the band selects them.
    void setMarked(const QString& app, const QString& window);

    // The stretch clicked, by its index in stretches().
    std::optional<std::size_t> selectedStretch() const;
    // The range dragged over the band, [start, end) in milliseconds.
    std::optional<std::pair<std::int64_t, std::int64_t>> selectedRange() const { return m_range; }
    void selectStretch(std::optional<std::size_t> index);
    void clearSelection();

    // Where things are drawn, in the widget's coordinates.
    QRectF bandRect() const;
    double xOf(std::int64_t ms) const;
    std::int64_t timeAt(double x) const;
    // The stretch under the point, if any.
    std::optional<std::size_t> stretchAt(const QPointF& point) const;
    // The overlap whose mark above the lanes is under the point, by its index.
    std::optional<std::size_t> overlapAt(const QPointF& point) const;
    // The hour labels drawn, with their rectangles: none overlaps another.
    std::vector<std::pair<QString, QRectF>> hourLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    // A click chose a stretch, or nothing.
    void stretchClicked(std::optional<std::size_t> index);
    // The stretch or the range selected changed.
    void selectionChanged();
    // Left or right: the period before or after.
    void stepRequested(int steps);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int bandHeight() const;
    int laneCount() const { return std::max<int>(1, int(m_machines.size())); }
    double laneHeight() const;
    // The width the machines' names take at the left; none for one lane.
    double laneLabelsWidth() const;
    double labelWidth() const;
    QRectF stretchRect(const HistorySummary::Stretch& stretch) const;

    std::vector<HistorySummary::Stretch> m_stretches;
    std::vector<QColor> m_colors;
    HistoryChartLayout::Span m_span{0, 3600000};
    std::optional<std::int64_t> m_now;
    QStringList m_machines;
    std::vector<std::pair<std::int64_t, std::int64_t>> m_overlaps;
    QString m_markedApp;
    QString m_markedWindow;
    std::optional<std::int64_t> m_selectedStart; // the selected stretch, by its start
    std::optional<std::pair<std::int64_t, std::int64_t>> m_range;
    std::optional<std::size_t> m_hovered;
    std::optional<double> m_pressX;
    bool m_dragging = false;
    // Measured once for the font and locale: every position on the band needs it.
    mutable std::optional<double> m_labelWidth;
    mutable std::optional<double> m_namesWidth;
    // The hour labels as laid out for a span and a width.
    mutable std::vector<std::pair<QString, QRectF>> m_hourLabels;
    mutable HistoryChartLayout::Ticks m_ticks;
    mutable std::optional<std::tuple<std::int64_t, std::int64_t, int>> m_hourLabelsFor;
};

} // namespace corvale
