// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVSearchField.h"

#include <QKeyEvent>
#include <QToolButton>

namespace corvale {

CVSearchField::CVSearchField(QWidget* parent) : QLineEdit(parent)
{
    setClearButtonEnabled(true);
    setPlaceholderText(tr("Search"));
    setAccessibleName(tr("Search"));
    setToolTip(tr("Show only the programs and windows whose names contain the text (Ctrl+F)"));
    // The button that empties the field: Escape hands the keyboard on, so
    // the button is the way to clear the search with a screen reader.
    for (QToolButton* clear : findChildren<QToolButton*>()) {
        clear->setAccessibleName(tr("Clear search"));
        clear->setToolTip(tr("Clear search"));
        clear->setAccessibleDescription(tr("Empty the field and show every timer again"));
    }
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
