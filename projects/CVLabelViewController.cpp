// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVLabelViewController.h"

#include "mainwindow/ArtworkImages.h"
#include "projects/CVLabelButton.h"
#include "projects/CVLabelColorList.h"
#include "projects/CVProjectController.h"

#include <QAction>
#include <QActionGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace corvale {

namespace {

// The colour's disc as the menu shows it beside the colour's name.
QIcon labelIcon(int tag, qreal devicePixelRatio)
{
    if (tag == 0)
        return ArtworkImages::icon(QStringLiteral("SmartMenu-NoLabel"));
    constexpr int kSide = 16;
    QPixmap disc(QSize(kSide, kSide) * devicePixelRatio);
    disc.setDevicePixelRatio(devicePixelRatio);
    disc.fill(Qt::transparent);
    QPainter painter(&disc);
    CVLabelColorList::drawLabelDisc(painter, CVLabelColorList::colorForTag(tag),
                                    QRectF(1, 1, kSide - 2, kSide - 2));
    painter.end();
    return QIcon(disc);
}

} // namespace

CVLabelViewController::CVLabelViewController(QAction* menuItem, QWidget* parent)
    : QWidget(parent), m_menuItem(menuItem)
{
    setObjectName(QStringLiteral("labelButtons"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 4, 12, 4);
    layout->setSpacing(3);
    m_mainLabel = new QLabel(tr("Label:"));
    layout->addWidget(m_mainLabel);
    layout->addSpacing(6);
    auto* group = new QActionGroup(this);
    group->setExclusive(true);
    for (int tag = 0; tag < kButtonCount; ++tag) {
        auto* button = new CVLabelButton(this);
        button->setColorTag(tag);
        button->setLabelViewController(this);
        button->setAccessibleName(colourName(tag));
        button->setToolTip(colourName(tag));
        m_labels[std::size_t(tag)] = button;
        layout->addWidget(button);

        QAction* action = group->addAction(labelIcon(tag, devicePixelRatioF()), colourName(tag));
        action->setCheckable(true);
        connect(action, &QAction::triggered, this, [this, button] { setColoring(button); });
        m_actions[std::size_t(tag)] = action;
    }
    layout->addStretch(1);
    // The menu hands the keyboard to the row: it goes to the project's colour.
    setFocusPolicy(Qt::TabFocus);
    setFocusProxy(m_labels[0]);
}

QString CVLabelViewController::colourName(int tag)
{
    static const std::array<const char*, kButtonCount> kNames = {
        QT_TR_NOOP("No Colour"), QT_TR_NOOP("Red"),  QT_TR_NOOP("Orange"), QT_TR_NOOP("Yellow"),
        QT_TR_NOOP("Green"),     QT_TR_NOOP("Blue"), QT_TR_NOOP("Purple")};
    return tag >= 0 && tag < kButtonCount ? tr(kNames[std::size_t(tag)]) : QString();
}

void CVLabelViewController::focusNeighbour(CVLabelButton* from, int step)
{
    const auto at = std::find(m_labels.begin(), m_labels.end(), from);
    if (at == m_labels.end())
        return;
    const auto index = std::size_t(at - m_labels.begin());
    const std::size_t next = (index + kButtonCount + std::size_t(step)) % kButtonCount;
    m_labels[next]->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

CVLabelButton* CVLabelViewController::buttonForTag(int tag) const
{
    for (CVLabelButton* button : m_labels) {
        if (button->colorTag() == tag)
            return button;
    }
    return nullptr;
}

void CVLabelViewController::setSelectedTag(int tag)
{
    const bool project = tag != ColorTags::kNoProject;
    for (CVLabelButton* button : m_labels) {
        button->setLabelEnabled(project);
        button->setSelectedColor(button->colorTag() == tag);
        if (button->selectedColor())
            setFocusProxy(button);
    }
    for (int i = 0; i < kButtonCount; ++i) {
        m_actions[std::size_t(i)]->setEnabled(project);
        m_actions[std::size_t(i)]->setChecked(project && i == tag);
    }
    // The title greys out with its buttons.
    m_mainLabel->setEnabled(project);
}

void CVLabelViewController::setColoring(CVLabelButton* chosen)
{
    for (CVLabelButton* button : m_labels) {
        button->setSelectedColor(button == chosen);
        button->repaint();
    }
    m_actions[std::size_t(chosen->colorTag())]->setChecked(true);
    setFocusProxy(chosen);
    closeMenus();
    if (m_projectController)
        m_projectController->setSelectedColorTag(chosen->colorTag());
}

void CVLabelViewController::closeMenus()
{
    // The menu holding the entry and the menus it was opened from.
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget()) {
        if (auto* menu = qobject_cast<QMenu*>(widget))
            menu->hide();
    }
}

void CVLabelViewController::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}

void CVLabelViewController::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
}

} // namespace corvale
