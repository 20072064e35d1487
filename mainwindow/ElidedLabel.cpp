// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/ElidedLabel.h"

#include <QEvent>
#include <QPainter>

namespace corvale {

ElidedLabel::ElidedLabel(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void ElidedLabel::setText(const QString& text)
{
    if (text == m_text)
        return;
    // Shortened once per text, not at every paint.
    m_text = text;
    m_shown = fontMetrics().elidedText(text, Qt::ElideRight, width());
    setToolTip(text);
    setAccessibleName(text);
    update();
}

QString ElidedLabel::shownText() const
{
    return m_shown;
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    m_shown = fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    QWidget::resizeEvent(event);
}

QSize ElidedLabel::sizeHint() const
{
    // As wide as the text when the layout asks; narrower is shortened.
    return {fontMetrics().horizontalAdvance(m_text), fontMetrics().height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {fontMetrics().horizontalAdvance(QStringLiteral("…")) * 3, fontMetrics().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(rect(), int(Qt::AlignLeft | Qt::AlignVCenter), m_shown);
}

void ElidedLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        m_shown = fontMetrics().elidedText(m_text, Qt::ElideRight, width());
    QWidget::changeEvent(event);
}

} // namespace corvale
