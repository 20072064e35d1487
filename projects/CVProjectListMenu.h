// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The "Timer Set" menu of the main window, which is also the project list's
// context menu: new, rename, delete and freeze the selected timer set, and
// the colour entry (CVLabelViewController in a QWidgetAction) and the same
// colours as a submenu of checkable entries.

#include <QMenu>

class QWidgetAction;

namespace corvale {

class CVLabelViewController;

class CVProjectListMenu : public QMenu
{
    Q_OBJECT

public:
    explicit CVProjectListMenu(QWidget* parent = nullptr);

    QAction* newProject() const { return m_new; }
    QAction* renameProject() const { return m_rename; }
    QAction* deleteProject() const { return m_delete; }
    QAction* freezeProject() const { return m_freeze; }
    CVLabelViewController& labelViewController() const { return *m_labels; }
    QMenu& colourMenu() const { return *m_colourMenu; }

    // The commands that need a project are off while "All Timers" is selected.
    void setProjectSelected(bool selected);

private:
    QAction* m_new = nullptr;
    QAction* m_rename = nullptr;
    QAction* m_delete = nullptr;
    QAction* m_freeze = nullptr;
    QWidgetAction* m_labelItem = nullptr;
    QMenu* m_colourMenu = nullptr;
    CVLabelViewController* m_labels = nullptr;
};

} // namespace corvale
