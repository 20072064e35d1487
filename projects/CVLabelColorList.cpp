// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVLabelColorList.h"

#include "projects/ColorTags.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace corvale {

QColor CVLabelColorList::colorForTag(int tag)
{
    const std::optional<std::uint32_t> rgb = ColorTags::rgb(tag);
    return rgb ? QColor::fromRgb(QRgb(*rgb)) : QColor(Qt::transparent);
}

void CVLabelColorList::drawLabelDisc(QPainter& painter, const QColor& color, const QRectF& square,
                                     qreal scale)
{
    if (color.alpha() == 0)
        return;
    const auto darker = [](float channel) { return std::max(0.0f, channel - 0.5f); };
    const float alpha = color.alphaF() * float(scale);
    QLinearGradient gradient(square.center().x(), square.top(), square.center().x(),
                             square.top() + square.height());
    gradient.setColorAt(0.0, QColor::fromRgbF(color.redF(), color.greenF(), color.blueF(), alpha));
    gradient.setColorAt(
        1.0, QColor::fromRgbF(darker(color.redF()), darker(color.greenF()), darker(color.blueF()), alpha));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal radius = square.width() / 2.0;
    QPainterPath circle;
    circle.addEllipse(QPointF(square.left() + radius, square.top() + square.height() / 2.0), radius, radius);
    painter.fillPath(circle, gradient);
    painter.restore();
}

} // namespace corvale
