// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVLabelButton.h"

#include "mainwindow/ArtworkImages.h"
#include "projects/CVLabelColorList.h"
#include "projects/CVLabelViewController.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace corvale {

CVLabelButton::CVLabelButton(QWidget* parent) : QAbstractButton(parent)
{
    setFocusPolicy(Qt::TabFocus);
    setCheckable(true);
    setMouseTracking(true);
    setAttribute(Qt::WA_Hover);
    setFixedSize(kSide, kSide);
    // A click or Space on an enabled button; a disabled one hears neither.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (isEnabled() && m_labelViewController)
            m_labelViewController->setColoring(this);
    });
}

QSize CVLabelButton::sizeHint() const
{
    return {kSide, kSide};
}

void CVLabelButton::setColorTag(int tag)
{
    if (tag == m_colorTag)
        return;
    m_colorTag = tag;
    const QColor colour = CVLabelColorList::colorForTag(tag).toRgb();
    m_colorComps = {colour.redF(), colour.greenF(), colour.blueF(), colour.alphaF()};
    update();
}

void CVLabelButton::setSelectedColor(bool selected)
{
    if (!isEnabled())
        return;
    m_selectedColor = selected;
    setChecked(selected);
    update();
}

void CVLabelButton::setLabelEnabled(bool enabled)
{
    m_selectedColor = false;
    m_mouseOver = false;
    setChecked(false);
    setEnabled(enabled);
    update();
}

qreal CVLabelButton::frameAlpha() const
{
    if (m_selectedColor)
        return kSelectedFrameAlpha * strength();
    if (m_mouseOver)
        return kHoverFrameAlpha * strength();
    return 0.0;
}

void CVLabelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const qreal k = strength();
    const qreal bw = width();
    const qreal bh = height();

    // Four strokes along the edges; half of each 2-point line lies inside.
    if (const qreal alpha = frameAlpha(); alpha > 0.0) {
        QColor ink = palette().color(QPalette::WindowText);
        ink.setAlphaF(float(alpha));
        QPainterPath frame;
        frame.moveTo(0.5, 0);
        frame.lineTo(bw - 0.5, 0);
        frame.moveTo(bw, 0.5);
        frame.lineTo(bw, bh - 0.5);
        frame.moveTo(bw - 0.5, bh);
        frame.lineTo(0.5, bh);
        frame.moveTo(0, bh - 0.5);
        frame.lineTo(0, 0.5);
        painter.strokePath(frame, QPen(ink, 2.0));
    }

    const QRectF inset = QRectF(rect()).adjusted(2.0, 2.0, -2.0, -2.0);
    if (m_colorComps[3] != 0.0) {
        const QColor colour = QColor::fromRgbF(float(m_colorComps[0]), float(m_colorComps[1]),
                                               float(m_colorComps[2]), float(m_colorComps[3]));
        CVLabelColorList::drawLabelDisc(painter, colour, inset, k);
    } else {
        static const QString kNoLabel = QStringLiteral("SmartMenu-NoLabel");
        painter.setOpacity(k);
        painter.drawPixmap(inset.topLeft(), ArtworkImages::pixmap(kNoLabel, devicePixelRatioF(),
                                                                  palette().color(QPalette::WindowText)));
    }

    // The keyboard's ring, in the highlight colour, around the frame's place.
    if (hasFocus()) {
        painter.setOpacity(1.0);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 3.0, 3.0);
    }
}

void CVLabelButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        click();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (m_labelViewController) {
            m_labelViewController->focusNeighbour(this, event->key() == Qt::Key_Right ? 1 : -1);
            return;
        }
        break;
    default:
        break;
    }
    QAbstractButton::keyPressEvent(event);
}

void CVLabelButton::focusInEvent(QFocusEvent* event)
{
    update();
    QAbstractButton::focusInEvent(event);
}

void CVLabelButton::focusOutEvent(QFocusEvent* event)
{
    update();
    QAbstractButton::focusOutEvent(event);
}

void CVLabelButton::enterEvent(QEnterEvent* event)
{
    if (isEnabled()) {
        m_mouseOver = true;
        update();
    }
    QAbstractButton::enterEvent(event);
}

void CVLabelButton::leaveEvent(QEvent* event)
{
    m_mouseOver = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void CVLabelButton::hideEvent(QHideEvent* event)
{
    // The menu closes under the mouse; it opens next time without the mark.
    m_mouseOver = false;
    QAbstractButton::hideEvent(event);
}

} // namespace corvale
