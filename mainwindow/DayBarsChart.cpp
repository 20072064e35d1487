// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/DayBarsChart.h"

#include "history/HistoryChartLayout.h"
#include "history/HistoryText.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace corvale {

namespace {

constexpr double kMargin = 6.0;
constexpr double kGap = 6.0;
// The widest a bar gets, and its share of its day's slot.
constexpr double kWidestBar = 44.0;
constexpr double kBarShare = 0.7;

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

DayBarsChart::DayBarsChart(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize DayBarsChart::sizeHint() const
{
    return {480, fontMetrics().height() * 12};
}

QSize DayBarsChart::minimumSizeHint() const
{
    return {120, fontMetrics().height() * 7};
}

void DayBarsChart::setBars(std::vector<Bar> bars, std::optional<QDate> today)
{
    m_bars = std::move(bars);
    m_today = today;
    if (m_hovered && *m_hovered >= m_bars.size())
        m_hovered.reset();
    update();
}

QString DayBarsChart::dayName(QDate date) const
{
    // Weekdays for a week or two, the day of the month for more.
    return m_bars.size() <= 14 ? QLocale().toString(date, QStringLiteral("ddd d"))
                               : QString::number(date.day());
}

double DayBarsChart::scaleWidth() const
{
    return fontMetrics().horizontalAdvance(tr("%1 h").arg(24)) + kGap;
}

QRectF DayBarsChart::plotRect() const
{
    const double line = fontMetrics().height();
    const double left = scaleWidth();
    return QRectF(left, kMargin + line / 2, std::max(1.0, width() - left - kMargin),
                  std::max(1.0, height() - kMargin - line / 2 - 2 * line - 2 * kGap));
}

QRectF DayBarsChart::barRect(std::size_t day) const
{
    const QRectF plot = plotRect();
    const double slot = plot.width() / double(std::max<std::size_t>(1, m_bars.size()));
    const double width = std::clamp(slot * kBarShare, 1.0, kWidestBar);
    return QRectF(plot.left() + slot * double(day) + (slot - width) / 2, plot.top(), width, plot.height());
}

std::optional<std::size_t> DayBarsChart::dayAt(const QPointF& point) const
{
    const QRectF plot = plotRect();
    if (m_bars.empty() || point.x() < plot.left() || point.x() >= plot.right() || point.y() > height())
        return std::nullopt;
    const double slot = plot.width() / double(m_bars.size());
    return std::min(m_bars.size() - 1, std::size_t((point.x() - plot.left()) / slot));
}

std::vector<DayBarsChart::Label> DayBarsChart::dayLabels() const
{
    std::vector<Label> labels;
    if (m_bars.empty())
        return labels;
    const QRectF plot = plotRect();
    const double slot = plot.width() / double(m_bars.size());
    double widest = 0;
    for (const Bar& bar : m_bars)
        widest = std::max(widest, double(fontMetrics().horizontalAdvance(dayName(bar.date))));
    const int every = HistoryChartLayout::labelEvery(int(m_bars.size()), slot, widest);
    for (std::size_t i = 0; every > 0 && i < m_bars.size(); i += std::size_t(every)) {
        const QString text = dayName(m_bars[i].date);
        const double textWidth = fontMetrics().horizontalAdvance(text);
        labels.push_back({text, QRectF(plot.left() + slot * (double(i) + 0.5) - textWidth / 2,
                                       plot.bottom() + kGap, textWidth, fontMetrics().height())});
    }
    return labels;
}

std::vector<DayBarsChart::Label> DayBarsChart::totalLabels() const
{
    std::vector<Label> labels;
    if (m_bars.empty())
        return labels;
    const QRectF plot = plotRect();
    const double slot = plot.width() / double(m_bars.size());
    const double widest = fontMetrics().horizontalAdvance(QStringLiteral("00:00"));
    // The totals only where every day's fits: a total skipped would read as none.
    if (HistoryChartLayout::labelEvery(int(m_bars.size()), slot, widest) != 1)
        return labels;
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        if (m_bars[i].activeSeconds <= 0)
            continue;
        const QString text = HistoryText::hoursMinutes(m_bars[i].activeSeconds);
        const double textWidth = fontMetrics().horizontalAdvance(text);
        labels.push_back(
            {text, QRectF(plot.left() + slot * (double(i) + 0.5) - textWidth / 2,
                          plot.bottom() + kGap + fontMetrics().height(), textWidth, fontMetrics().height())});
    }
    return labels;
}

std::vector<DayBarsChart::Label> DayBarsChart::scaleLabels() const
{
    double longest = 0;
    for (const Bar& bar : m_bars)
        longest = std::max(longest, bar.activeSeconds);
    const HistoryChartLayout::Scale scale = HistoryChartLayout::barScale(longest);
    const QRectF plot = plotRect();
    std::vector<Label> labels;
    const double line = fontMetrics().height();
    for (double at = 0; at <= scale.topSeconds + 1; at += scale.stepSeconds) {
        const double y = plot.bottom() - at / scale.topSeconds * plot.height();
        // Lines closer than a label's height keep only every other label.
        if (!labels.empty() && labels.back().rect.top() - (y - line / 2) < line)
            continue;
        labels.push_back(
            {tr("%1 h").arg(std::lround(at / 3600.0)), QRectF(0, y - line / 2, plot.left() - kGap, line)});
    }
    return labels;
}

void DayBarsChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colors = palette();
    const QColor text = colors.color(QPalette::WindowText);
    const QRectF plot = plotRect();
    double longest = 0;
    for (const Bar& bar : m_bars)
        longest = std::max(longest, bar.activeSeconds);
    const HistoryChartLayout::Scale scale = HistoryChartLayout::barScale(longest);

    // The scale's lines and hours.
    painter.setPen(QPen(withAlpha(text, 0.15f), 1));
    for (double at = 0; at <= scale.topSeconds + 1; at += scale.stepSeconds) {
        const double y = std::round(plot.bottom() - at / scale.topSeconds * plot.height()) + 0.5;
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    const QColor muted = withAlpha(text, 0.65f);
    painter.setPen(muted);
    for (const Label& label : scaleLabels())
        painter.drawText(label.rect, int(Qt::AlignRight | Qt::AlignVCenter), label.text);

    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        const Bar& bar = m_bars[i];
        const QRectF slotRect = barRect(i);
        if (m_hovered == i) {
            const double slot = plot.width() / double(m_bars.size());
            painter.fillRect(QRectF(plot.left() + slot * double(i), plot.top(), slot, plot.height()),
                             withAlpha(text, 0.06f));
        }
        double below = 0;
        const QColor separator = colors.color(QPalette::Window);
        for (const Part& part : bar.parts) {
            const double top = plot.bottom() - (below + part.seconds) / scale.topSeconds * plot.height();
            const double bottom = plot.bottom() - below / scale.topSeconds * plot.height();
            painter.fillRect(QRectF(slotRect.left(), top, slotRect.width(), bottom - top), part.color);
            // A hairline of the background between two parts of a colour alike.
            if (below > 0 && bottom - top >= 3)
                painter.fillRect(QRectF(slotRect.left(), bottom - 0.5, slotRect.width(), 1.0), separator);
            below += part.seconds;
        }
        if (m_today && bar.date == *m_today) {
            painter.setPen(QPen(colors.color(QPalette::Highlight), 2));
            const double y = plot.bottom() + 2;
            painter.drawLine(QPointF(slotRect.left(), y), QPointF(slotRect.right(), y));
        }
    }
    painter.setPen(muted);
    for (const Label& label : dayLabels())
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    painter.setPen(text);
    for (const Label& label : totalLabels())
        painter.drawText(label.rect, Qt::AlignCenter, label.text);
    if (hasFocus()) {
        painter.setPen(QPen(colors.color(QPalette::Highlight), 1, Qt::DotLine));
        painter.drawRect(plot.adjusted(-2, -2, 1, 1));
    }
}

bool DayBarsChart::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<std::size_t> day = dayAt(help->pos());
        if (!day) {
            QToolTip::hideText();
            return true;
        }
        const Bar& bar = m_bars[*day];
        QString tip = tr("%1: %2").arg(QLocale().toString(bar.date, QLocale::LongFormat),
                                       HistoryText::duration(bar.activeSeconds));
        for (auto part = bar.parts.rbegin(); part != bar.parts.rend(); ++part)
            tip += QLatin1Char('\n') + tr("%1: %2").arg(part->name, HistoryText::duration(part->seconds));
        if (bar.idleSeconds > 0)
            tip += QLatin1Char('\n') + tr("Idle: %1").arg(HistoryText::duration(bar.idleSeconds));
        QToolTip::showText(help->globalPos(), tip, this);
        return true;
    }
    return QWidget::event(event);
}

void DayBarsChart::mouseMoveEvent(QMouseEvent* event)
{
    const std::optional<std::size_t> hovered = dayAt(event->position());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void DayBarsChart::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<std::size_t> day = dayAt(event->position()))
            Q_EMIT dayActivated(m_bars[*day].date);
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DayBarsChart::leaveEvent(QEvent* event)
{
    if (m_hovered) {
        m_hovered.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

void DayBarsChart::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        Q_EMIT stepRequested(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvale
