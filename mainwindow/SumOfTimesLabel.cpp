// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/SumOfTimesLabel.h"

#include "mainwindow/ArtworkImages.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace corvale {

SumOfTimesLabel::SumOfTimesLabel(QWidget* parent)
    : QWidget(parent), m_icon(new QLabel(this)), m_text(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_icon);
    layout->addWidget(m_text);
    m_icon->setFixedSize(16, 16);
    m_text->setTextFormat(Qt::PlainText);
    setAccessibleName(tr("Sum of times"));
    setToolTip(tr("Click to sum the whole view; right-click to copy the sum"));
}

void SumOfTimesLabel::setSumText(const QString& text)
{
    // The label format puts the kind of sum on a line of its own; one line here.
    const QString oneLine = QString(text).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString old = m_text->text();
    if (old == oneLine)
        return;
    m_text->setText(oneLine);
    // Held at the size the text needs: a label free to grow or shrink asks
    // the whole window to lay itself out again at every new text, once a
    // second while the timer counts; held, only a text of another size does.
    // Measuring the text costs as much as drawing it: a second on needs no
    // other room.
    const bool held = m_text->minimumSize() == m_text->maximumSize();
    if (held && m_textWidths.sameWidth(m_text->font(), old, oneLine)) {
        setAccessibleDescription(oneLine);
        return;
    }
    const QSize needed = m_text->sizeHint();
    if (m_text->minimumSize() != needed || m_text->maximumSize() != needed)
        m_text->setFixedSize(needed);
    setAccessibleDescription(oneLine);
}

void SumOfTimesLabel::setSumIcon(const QString& imageName)
{
    m_iconName = imageName;
    showIcon();
}

void SumOfTimesLabel::showIcon()
{
    if (m_iconName.isEmpty()) {
        m_icon->clear();
        return;
    }
    m_icon->setPixmap(
        ArtworkImages::pixmap(m_iconName, devicePixelRatioF(), palette().color(QPalette::WindowText)));
}

void SumOfTimesLabel::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT clicked();
    QWidget::mouseReleaseEvent(event);
}

void SumOfTimesLabel::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.addAction(tr("Copy Sum of Times"), this, &SumOfTimesLabel::copyRequested);
    menu.exec(event->globalPos());
}

void SumOfTimesLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange)
        showIcon();
    // Another font or style needs another size: free until the next text.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        m_text->setMinimumSize(0, 0);
        m_text->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    QWidget::changeEvent(event);
}

} // namespace corvale
