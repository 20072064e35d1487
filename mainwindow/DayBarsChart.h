// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The days of a week, a month or a range side by side: one bar a day,
// stacked by application or by timer set (the period's first eight and the
// rest as "Other"), the scale's hours at the left, each day's name and its
// active time under its bar. Labels that would touch are left out (every
// second day's name, then every third…), never drawn over each other. A
// click on a day's bar opens that day.

#include <QColor>
#include <QDate>
#include <QWidget>
#include <optional>
#include <vector>

namespace corvale {

class DayBarsChart : public QWidget
{
    Q_OBJECT

public:
    struct Part
    {
        QString name;
        QColor color;
        double seconds = 0;
    };
    struct Bar
    {
        QDate date;
        double activeSeconds = 0;
        double idleSeconds = 0;
        std::vector<Part> parts; // bottom first
    };

    explicit DayBarsChart(QWidget* parent = nullptr);

    void setBars(std::vector<Bar> bars, std::optional<QDate> today);
    const std::vector<Bar>& bars() const { return m_bars; }

    // Where things are drawn, in the widget's coordinates.
    QRectF plotRect() const;
    QRectF barRect(std::size_t day) const;
    std::optional<std::size_t> dayAt(const QPointF& point) const;
    struct Label
    {
        QString text;
        QRectF rect;
    };
    // The day names, the totals and the scale's hours drawn: none overlaps another.
    std::vector<Label> dayLabels() const;
    std::vector<Label> totalLabels() const;
    std::vector<Label> scaleLabels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void dayActivated(QDate date);
    void stepRequested(int steps);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString dayName(QDate date) const;
    double scaleWidth() const;

    std::vector<Bar> m_bars;
    std::optional<QDate> m_today;
    std::optional<std::size_t> m_hovered;
};

} // namespace corvale
