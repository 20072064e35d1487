// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Help > Keyboard Shortcuts: every command of the window's menus that has a
// key, menu by menu, with its keys as this desktop writes them, and the keys
// of the outline and of the History page that belong to no menu.

#include <QDialog>

class QMenuBar;
class QTableWidget;

namespace corvale {

class KeyboardShortcutsDialog : public QDialog
{
    Q_OBJECT

public:
    // Lists the commands of the menu bar as they are now.
    explicit KeyboardShortcutsDialog(const QMenuBar& menus, QWidget* parent = nullptr);

    QTableWidget& table() const { return *m_table; }

private:
    QTableWidget* m_table = nullptr;
};

} // namespace corvale
