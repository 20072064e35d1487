// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVProjectFooterBox.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QToolButton>
#include <QWindow>

namespace corvale {

CVProjectFooterBox::CVProjectFooterBox(QAbstractItemView* ovView, QWidget* parent)
    : QFrame(parent), m_ovView(ovView)
{
    setObjectName(QStringLiteral("projectFooter"));
    setAutoFillBackground(true);
    setFrameShape(QFrame::NoFrame);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    const auto makeButton = [this, layout](const QString& text, const QString& name, const QString& tip) {
        auto* button = new QToolButton(this);
        button->setText(text);
        button->setToolTip(tip);
        button->setAccessibleName(name);
        button->setAccessibleDescription(tip);
        button->setAutoRaise(true);
        // Tab reaches them, a click leaves the keyboard with the list.
        button->setFocusPolicy(Qt::TabFocus);
        layout->addWidget(button);
        return button;
    };
    m_add = makeButton(QStringLiteral("+"), tr("New Timer Set"), tr("Make a timer set and name it"));
    m_remove = makeButton(QStringLiteral("\u2212"), tr("Delete Timer Set"),
                          tr("Delete the selected timer set, after a question"));
    layout->addStretch(1);

    // Any window gaining or losing the focus may change the list's colours.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &CVProjectFooterBox::windowRefreshColor);
    // And so does a new palette, once the list has taken it.
    if (m_ovView)
        m_ovView->viewport()->installEventFilter(this);
    windowRefreshColor();
}

QColor CVProjectFooterBox::fillColor() const
{
    if (!m_ovView)
        return palette().color(QPalette::Window);
    const QWidget* viewport = m_ovView->viewport();
    const QPalette::ColorGroup group = m_ovView->isActiveWindow() ? QPalette::Active : QPalette::Inactive;
    return viewport->palette().color(group, viewport->backgroundRole());
}

void CVProjectFooterBox::windowRefreshColor()
{
    QPalette fill = palette();
    const QColor colour = fillColor();
    fill.setColor(QPalette::Active, backgroundRole(), colour);
    fill.setColor(QPalette::Inactive, backgroundRole(), colour);
    setPalette(fill);
    update();
}

void CVProjectFooterBox::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::ActivationChange)
        windowRefreshColor();
}

bool CVProjectFooterBox::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::PaletteChange && m_ovView && watched == m_ovView->viewport())
        windowRefreshColor();
    return QFrame::eventFilter(watched, event);
}

} // namespace corvale
