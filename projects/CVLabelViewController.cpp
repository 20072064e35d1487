// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVLabelViewController.h"

#include "projects/CVLabelButton.h"
#include "projects/CVProjectController.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

namespace corvale {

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
    static const std::array<const char*, kButtonCount> kNames = {"No Colour", "Red",  "Orange", "Yellow",
                                                                 "Green",     "Blue", "Purple"};
    for (int tag = 0; tag < kButtonCount; ++tag) {
        auto* button = new CVLabelButton(this);
        button->setColorTag(tag);
        button->setLabelViewController(this);
        button->setAccessibleName(tr(kNames[std::size_t(tag)]));
        button->setToolTip(tr(kNames[std::size_t(tag)]));
        m_labels[std::size_t(tag)] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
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
