// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/DayTimeline.h"

#include "history/HistoryText.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

namespace corvale {

namespace {

constexpr double kMargin = 6.0;
constexpr double kTickLength = 5.0;
// A press that moves further than this drags a range.
constexpr double kDragDistance = 4.0;
// Between the lanes of several machines, and the mark of their overlap above them.
constexpr double kLaneGap = 2.0;
constexpr double kOverlapStrip = 4.0;
constexpr double kOverlapGap = 3.0;
// The machines' names take at most this part of the width.
constexpr double kLaneLabelsShare = 0.3;
constexpr double kLaneLabelPadding = 10.0;

QColor withAlpha(QColor color, float alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

DayTimeline::DayTimeline(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Actions the band offers on the selected stretch or range are added to it.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

int DayTimeline::bandHeight() const
{
    if (laneCount() == 1)
        return std::max(28, fontMetrics().height() * 5 / 2);
    return int(std::ceil(laneCount() * laneHeight() + (laneCount() - 1) * kLaneGap));
}

double DayTimeline::laneHeight() const
{
    if (laneCount() == 1)
        return bandHeight();
    return std::max(18, fontMetrics().height() * 3 / 2);
}

double DayTimeline::laneLabelsWidth() const
{
    if (laneCount() == 1)
        return 0;
    if (!m_namesWidth) {
        double widest = 0;
        for (const QString& name : m_machines)
            widest = std::max(widest, double(fontMetrics().horizontalAdvance(name)));
        m_namesWidth = widest + kLaneLabelPadding;
    }
    return std::min(*m_namesWidth, std::floor(width() * kLaneLabelsShare));
}

void DayTimeline::setMachines(QStringList names, std::vector<std::pair<std::int64_t, std::int64_t>> overlaps)
{
    if (names.size() <= 1)
        names.clear();
    if (names == m_machines && overlaps == m_overlaps)
        return;
    const bool lanesChanged = names.size() != m_machines.size();
    m_machines = std::move(names);
    m_overlaps = std::move(overlaps);
    m_namesWidth.reset();
    m_hourLabelsFor.reset();
    if (lanesChanged)
        updateGeometry();
    update();
}

QRectF DayTimeline::laneRect(int machine) const
{
    const QRectF band = bandRect();
    if (laneCount() == 1)
        return band;
    const int lane = std::clamp(machine, 0, laneCount() - 1);
    return QRectF(band.left(), band.top() + lane * (laneHeight() + kLaneGap), band.width(), laneHeight());
}

QRectF DayTimeline::laneLabelRect(int machine) const
{
    const QRectF lane = laneRect(machine);
    return QRectF(0, lane.top(), std::max(0.0, lane.left() - kLaneLabelPadding / 2), lane.height());
}

double DayTimeline::labelWidth() const
{
    if (!m_labelWidth) {
        // The widest a time of day is written.
        double widest = 0;
        for (int hour : {0, 10, 12, 20, 23})
            widest = std::max(
                widest, double(fontMetrics().horizontalAdvance(HistoryText::timeOfDay(QTime(hour, 0)))));
        m_labelWidth = widest;
    }
    return *m_labelWidth;
}

void DayTimeline::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::LocaleChange) {
        m_labelWidth.reset();
        m_namesWidth.reset();
        m_hourLabelsFor.reset();
    }
    QWidget::changeEvent(event);
}

QSize DayTimeline::sizeHint() const
{
    const double strip = laneCount() > 1 ? kOverlapStrip + kOverlapGap : 0.0;
    return {480, int(kMargin * 3 + strip + bandHeight() + kTickLength + fontMetrics().height())};
}

QSize DayTimeline::minimumSizeHint() const
{
    return {120, sizeHint().height()};
}

QRectF DayTimeline::bandRect() const
{
    const double half = std::ceil(labelWidth() / 2);
    const double left = std::max(half, laneLabelsWidth());
    const double top = kMargin + (laneCount() > 1 ? kOverlapStrip + kOverlapGap : 0.0);
    return QRectF(left, top, std::max(1.0, width() - left - half), bandHeight());
}

double DayTimeline::xOf(std::int64_t ms) const
{
    const QRectF band = bandRect();
    const double length = double(std::max<std::int64_t>(1, m_span.endMs - m_span.startMs));
    return band.left() + double(ms - m_span.startMs) / length * band.width();
}

std::int64_t DayTimeline::timeAt(double x) const
{
    const QRectF band = bandRect();
    const double fraction = std::clamp((x - band.left()) / band.width(), 0.0, 1.0);
    return m_span.startMs + std::llround(fraction * double(m_span.endMs - m_span.startMs));
}

QRectF DayTimeline::stretchRect(const HistorySummary::Stretch& stretch) const
{
    const QRectF lane = laneRect(stretch.machine);
    const double left = xOf(std::max(stretch.startMs, m_span.startMs));
    const double right = xOf(std::min(stretch.endMs, m_span.endMs));
    // A stretch of seconds still shows as a line.
    return QRectF(left, lane.top(), std::max(1.0, right - left), lane.height());
}

void DayTimeline::setDay(std::vector<HistorySummary::Stretch> stretches, std::vector<QColor> colors,
                         HistoryChartLayout::Span span, std::optional<std::int64_t> nowMs)
{
    // While the day follows the tracker only its end moves on: the band is
    // drawn again from the last stretch that changed to the present moment.
    std::optional<std::size_t> firstChanged;
    // Several machines' stretches interleave in time: the band is drawn again whole.
    const bool sameBand = laneCount() == 1 && span.startMs == m_span.startMs && span.endMs == m_span.endMs &&
                          stretches.size() >= m_stretches.size() && colors.size() == stretches.size() &&
                          m_colors.size() == m_stretches.size();
    if (sameBand) {
        firstChanged = stretches.size();
        for (std::size_t i = 0; i < m_stretches.size(); ++i) {
            const HistorySummary::Stretch& was = m_stretches[i];
            const HistorySummary::Stretch& is = stretches[i];
            if (was.startMs != is.startMs || was.endMs != is.endMs || was.idle != is.idle ||
                was.app != is.app || was.window != is.window || m_colors[i] != colors[i]) {
                firstChanged = i;
                break;
            }
        }
    }
    double left = 0;
    double right = width();
    // Only the last stretch went on, and neither its end nor the present
    // moment moved by a pixel: a second on a band of hours often moves nothing.
    bool samePixels = false;
    if (firstChanged) {
        left = width();
        right = 0;
        const auto include = [&](double x) {
            left = std::min(left, x);
            right = std::max(right, x);
        };
        const std::size_t changed = *firstChanged;
        if (changed + 1 == m_stretches.size() && changed < stretches.size() &&
            m_stretches[changed].startMs == stretches[changed].startMs &&
            m_stretches[changed].app == stretches[changed].app &&
            m_stretches[changed].window == stretches[changed].window &&
            m_stretches[changed].idle == stretches[changed].idle && m_colors[changed] == colors[changed]) {
            // The last stretch went on: from its old end.
            include(xOf(std::min(m_stretches[changed].endMs, stretches[changed].endMs)));
            const auto pixel = [this](std::int64_t ms) { return std::floor(xOf(ms)); };
            samePixels = stretches.size() == m_stretches.size() &&
                         pixel(m_stretches[changed].endMs) == pixel(stretches[changed].endMs) &&
                         m_now.has_value() == nowMs.has_value() && (!nowMs || pixel(*m_now) == pixel(*nowMs));
        } else {
            if (changed < m_stretches.size())
                include(xOf(m_stretches[changed].startMs));
            if (changed < stretches.size())
                include(xOf(stretches[changed].startMs));
        }
        for (const std::optional<std::int64_t>& moment : {m_now, nowMs}) {
            if (moment)
                include(xOf(*moment));
        }
        if (!stretches.empty())
            include(xOf(stretches.back().endMs));
    }
    m_stretches = std::move(stretches);
    m_colors = std::move(colors);
    m_span = span;
    m_now = nowMs;
    if (m_hovered && *m_hovered >= m_stretches.size())
        m_hovered.reset();
    if (!firstChanged)
        update();
    else if (right >= left && !samePixels)
        // The marker of the present moment reaches a few pixels to each side.
        update(QRectF(left - 8, 0, right - left + 16, height()).toAlignedRect());
}

void DayTimeline::setMarked(const QString& app, const QString& window)
{
    if (app == m_markedApp && window == m_markedWindow)
        return;
    m_markedApp = app;
    m_markedWindow = window;
    update();
}

std::optional<std::size_t> DayTimeline::selectedStretch() const
{
    if (!m_selectedStart)
        return std::nullopt;
    for (std::size_t i = 0; i < m_stretches.size(); ++i) {
        if (m_stretches[i].startMs == *m_selectedStart)
            return i;
    }
    return std::nullopt;
}

void DayTimeline::selectStretch(std::optional<std::size_t> index)
{
    m_selectedStart.reset();
    if (index && *index < m_stretches.size())
        m_selectedStart = m_stretches[*index].startMs;
    m_range.reset();
    update();
    Q_EMIT selectionChanged();
}

void DayTimeline::clearSelection()
{
    if (!m_selectedStart && !m_range)
        return;
    m_selectedStart.reset();
    m_range.reset();
    update();
    Q_EMIT selectionChanged();
}

std::optional<std::size_t> DayTimeline::stretchAt(const QPointF& point) const
{
    const QRectF band = bandRect();
    if (point.y() < band.top() || point.y() > band.bottom())
        return std::nullopt;
    // The one whose drawn rectangle holds the point; a line of a short
    // stretch is found within a pixel of it.
    std::optional<std::size_t> nearest;
    double nearestDistance = 2.0;
    for (std::size_t i = 0; i < m_stretches.size(); ++i) {
        const QRectF rect = stretchRect(m_stretches[i]);
        if (point.y() < rect.top() || point.y() > rect.bottom())
            continue;
        if (rect.left() <= point.x() && point.x() <= rect.right())
            return i;
        const double distance =
            std::min(std::abs(rect.left() - point.x()), std::abs(rect.right() - point.x()));
        if (distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

std::optional<std::size_t> DayTimeline::overlapAt(const QPointF& point) const
{
    const QRectF band = bandRect();
    // The strip is thin: the space above the lanes up to the top finds it.
    if (laneCount() == 1 || point.y() >= band.top() || point.y() < 0)
        return std::nullopt;
    const std::int64_t at = timeAt(point.x());
    const std::int64_t slack = std::llround(2.0 / band.width() * double(m_span.endMs - m_span.startMs));
    for (std::size_t i = 0; i < m_overlaps.size(); ++i) {
        if (m_overlaps[i].first - slack <= at && at <= m_overlaps[i].second + slack)
            return i;
    }
    return std::nullopt;
}

std::vector<std::pair<QString, QRectF>> DayTimeline::hourLabels() const
{
    const auto laidOutFor = std::make_tuple(m_span.startMs, m_span.endMs, width());
    if (m_hourLabelsFor == laidOutFor)
        return m_hourLabels;
    m_hourLabelsFor = laidOutFor;
    m_hourLabels.clear();
    const QRectF band = bandRect();
    m_ticks = HistoryChartLayout::hourTicks(m_span, band.width(), labelWidth());
    const double top = band.bottom() + kTickLength + 1;
    for (std::int64_t at : m_ticks.labelled) {
        const QString text = HistoryText::timeOfDay(at);
        const double textWidth = fontMetrics().horizontalAdvance(text);
        const double left = std::clamp(xOf(at) - textWidth / 2, 0.0, std::max(0.0, width() - textWidth));
        m_hourLabels.emplace_back(text, QRectF(left, top, textWidth, fontMetrics().height()));
    }
    return m_hourLabels;
}

void DayTimeline::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPalette& colors = palette();
    const QColor text = colors.color(QPalette::WindowText);
    const QRectF band = bandRect();

    for (int lane = 0; lane < laneCount(); ++lane)
        painter.fillRect(laneRect(lane), withAlpha(text, 0.07f));
    if (laneCount() > 1) {
        // Each machine's name at the left of its lane, and above the lanes
        // the time two or more of them were in use at once.
        painter.setPen(withAlpha(text, 0.75f));
        for (int lane = 0; lane < laneCount(); ++lane) {
            const QRectF label = laneLabelRect(lane);
            painter.drawText(label, Qt::AlignLeft | Qt::AlignVCenter,
                             fontMetrics().elidedText(m_machines[lane], Qt::ElideRight, int(label.width())));
        }
        // A bracket, in the text's colour: no application's colour is taken for it.
        painter.setPen(QPen(withAlpha(text, 0.8f), 1.5));
        const double top = band.top() - kOverlapGap - kOverlapStrip;
        for (const auto& [start, end] : m_overlaps) {
            const double left = std::round(xOf(std::max(start, m_span.startMs)));
            const double right = std::max(left + 1, std::round(xOf(std::min(end, m_span.endMs))));
            painter.drawLine(QPointF(left, top + 0.75), QPointF(right, top + 0.75));
            painter.drawLine(QPointF(left + 0.75, top), QPointF(left + 0.75, band.top() - 1));
            painter.drawLine(QPointF(right - 0.75, top), QPointF(right - 0.75, band.top() - 1));
        }
    }

    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor idleBase = withAlpha(text, 0.14f);
    const QBrush hatch(withAlpha(text, 0.38f), Qt::BDiagPattern);
    const std::optional<std::size_t> selected = selectedStretch();
    for (std::size_t i = 0; i < m_stretches.size(); ++i) {
        const HistorySummary::Stretch& stretch = m_stretches[i];
        const QRectF rect = stretchRect(stretch);
        if (stretch.idle) {
            painter.fillRect(rect, idleBase);
            painter.fillRect(rect, hatch);
        } else {
            painter.fillRect(rect, i < m_colors.size() ? m_colors[i] : QColor(Qt::gray));
        }
    }
    // What the list selects, and the stretch under the mouse, drawn around.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    if (!m_markedApp.isEmpty()) {
        painter.setPen(QPen(text, 1.5));
        for (const HistorySummary::Stretch& stretch : m_stretches) {
            if (!stretch.idle && stretch.app == m_markedApp &&
                (m_markedWindow.isEmpty() || stretch.window == m_markedWindow))
                painter.drawRect(stretchRect(stretch).adjusted(0.75, 0.75, -0.75, -0.75));
        }
    }
    if (m_hovered && *m_hovered < m_stretches.size()) {
        painter.setPen(QPen(withAlpha(text, 0.8f), 1));
        painter.drawRect(stretchRect(m_stretches[*m_hovered]).adjusted(0.5, 0.5, -0.5, -0.5));
    }
    if (selected) {
        const QColor highlight = colors.color(QPalette::Highlight);
        painter.setPen(QPen(highlight, 2.5));
        painter.drawRect(stretchRect(m_stretches[*selected]).adjusted(-1, -1, 1, 1));
    }
    if (m_range) {
        const QRectF rect(xOf(m_range->first), band.top() - 2, xOf(m_range->second) - xOf(m_range->first),
                          band.height() + 4);
        const QColor highlight = colors.color(QPalette::Highlight);
        painter.setPen(QPen(highlight, 1.5));
        painter.setBrush(withAlpha(highlight, 0.25f));
        painter.drawRect(rect);
    }

    // The hours: a mark for each, a label where it fits.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor muted = withAlpha(text, 0.65f);
    painter.setPen(QPen(withAlpha(text, 0.35f), 1));
    const std::vector<std::pair<QString, QRectF>> labels = hourLabels(); // and the hours' marks with them
    for (std::int64_t at : m_ticks.all) {
        const double x = std::round(xOf(at)) + 0.5;
        painter.drawLine(QPointF(x, band.bottom() + 1), QPointF(x, band.bottom() + kTickLength));
    }
    painter.setPen(muted);
    for (const auto& [label, rect] : labels)
        painter.drawText(rect, Qt::AlignCenter, label);

    if (m_now && *m_now >= m_span.startMs && *m_now <= m_span.endMs) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor nowColor = colors.color(QPalette::Window).lightness() > 128 ? QColor(0xc6, 0x28, 0x28)
                                                                                 : QColor(0xff, 0x6e, 0x6e);
        const double x = xOf(*m_now);
        painter.setPen(QPen(nowColor, 2));
        painter.drawLine(QPointF(x, band.top() - 3), QPointF(x, band.bottom() + 3));
        QPainterPath marker;
        marker.moveTo(x - 4, band.top() - 5);
        marker.lineTo(x + 4, band.top() - 5);
        marker.lineTo(x, band.top());
        marker.closeSubpath();
        painter.setPen(Qt::NoPen);
        painter.setBrush(nowColor);
        painter.drawPath(marker);
    }
    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colors.color(QPalette::Highlight), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(band.adjusted(-2, -2, 1, 1));
    }
}

bool DayTimeline::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<std::size_t> found = stretchAt(help->pos());
        const std::optional<std::size_t> overlap = overlapAt(help->pos());
        if (found) {
            const HistorySummary::Stretch& stretch = m_stretches[*found];
            QString tip = HistoryText::stretch(stretch);
            if (laneCount() > 1)
                tip = m_machines[std::clamp(stretch.machine, 0, laneCount() - 1)] + QLatin1Char('\n') + tip;
            QToolTip::showText(help->globalPos(), tip, this, stretchRect(stretch).toAlignedRect());
        } else if (overlap) {
            const auto& [start, end] = m_overlaps[*overlap];
            QToolTip::showText(help->globalPos(),
                               tr("In use on more than one machine at once: %1–%2 (%3)")
                                   .arg(HistoryText::timeOfDay(start), HistoryText::timeOfDay(end),
                                        HistoryText::duration(double(end - start) / 1000.0)),
                               this);
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QWidget::event(event);
}

void DayTimeline::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressX = event->position().x();
    m_dragging = false;
}

void DayTimeline::mouseMoveEvent(QMouseEvent* event)
{
    if (m_pressX && (event->buttons() & Qt::LeftButton)) {
        const double x = event->position().x();
        if (m_dragging || std::abs(x - *m_pressX) > kDragDistance) {
            m_dragging = true;
            m_selectedStart.reset();
            const std::int64_t a = timeAt(*m_pressX);
            const std::int64_t b = timeAt(x);
            m_range = std::make_pair(std::min(a, b), std::max(a, b));
            update();
        }
        return;
    }
    const std::optional<std::size_t> hovered = stretchAt(event->position());
    if (hovered != m_hovered) {
        m_hovered = hovered;
        update();
    }
}

void DayTimeline::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressX) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressX.reset();
    if (m_dragging) {
        m_dragging = false;
        Q_EMIT selectionChanged();
        return;
    }
    const std::optional<std::size_t> clicked = stretchAt(event->position());
    selectStretch(clicked);
    Q_EMIT stretchClicked(clicked);
}

void DayTimeline::leaveEvent(QEvent* event)
{
    if (m_hovered) {
        m_hovered.reset();
        update();
    }
    QWidget::leaveEvent(event);
}

void DayTimeline::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() == Qt::NoModifier &&
        (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right)) {
        Q_EMIT stepRequested(event->key() == Qt::Key_Left ? -1 : 1);
        return;
    }
    if (event->key() == Qt::Key_Escape && (m_selectedStart || m_range)) {
        clearSelection();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace corvale
