// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVSearchField.h"

#include <QKeyEvent>

namespace corvale {

CVSearchField::CVSearchField(QWidget* parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    setPlaceholderText(tr("Search"));
    setAccessibleName(tr("Search"));
    setToolTip(tr("Show only the programs and windows whose names contain the text (Ctrl+F)"));
}

void CVSearchField::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && m_outline) {
        m_outline->setFocus(Qt::ShortcutFocusReason);
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace corvale
