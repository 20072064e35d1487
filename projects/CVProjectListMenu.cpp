// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "projects/CVProjectListMenu.h"

#include "projects/CVLabelViewController.h"

#include <QWidgetAction>

namespace corvale {

CVProjectListMenu::CVProjectListMenu(QWidget* parent) : QMenu(tr("Timer &Set"), parent)
{
    setObjectName(QStringLiteral("timerSetMenu"));
    m_new = addAction(tr("New Timer Set"));
    m_new->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N));
    m_new->setShortcutContext(Qt::WindowShortcut);
    m_rename = addAction(tr("Rename Timer Set"));
    m_delete = addAction(tr("Delete Timer Set…"));
    m_freeze = addAction(tr("Freeze Timer Set"));
    addSeparator();
    m_labelItem = new QWidgetAction(this);
    m_labelItem->setText(tr("Label"));
    m_labels = new CVLabelViewController(m_labelItem);
    m_labelItem->setDefaultWidget(m_labels);
    addAction(m_labelItem);
    // The colours once more, as entries the keyboard and a screen reader reach.
    m_colourMenu = addMenu(tr("Label Colour"));
    m_colourMenu->setObjectName(QStringLiteral("labelColourMenu"));
    for (QAction* colour : m_labels->colourActions())
        m_colourMenu->addAction(colour);
    setProjectSelected(false);
}

void CVProjectListMenu::setProjectSelected(bool selected)
{
    m_rename->setEnabled(selected);
    m_delete->setEnabled(selected);
    m_freeze->setEnabled(selected);
    m_colourMenu->menuAction()->setEnabled(selected);
}

} // namespace corvale
