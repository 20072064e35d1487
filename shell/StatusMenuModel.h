// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The status (tray) menu of application times: the start/pause entry, the
// time window, "All Timers" with every application and its windows, one
// entry per project, preferences, about and quit. Menus are filled when they
// are about to be shown; while the status menu is open the collected timer
// entries are re-titled with their running times on every tick.

#include "mainwindow/CVAppDisplayFormatter.h"
#include "shell/MenuModel.h"

#include <QCoreApplication>
#include <memory>
#include <unordered_set>

namespace corvale {

class StatusItemView;
class StatusMenuHost;

class StatusMenuModel : public MenuDelegate
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static inline const QString kActiveImage = QStringLiteral("MenuBar-Active");
    static inline const QString kIdleImage = QStringLiteral("MenuBar-Idle");
    static inline const QString kPressedImage = QStringLiteral("MenuBar-Pressed");

    // The host is not owned and outlives the model.
    explicit StatusMenuModel(StatusMenuHost& mainController);
    ~StatusMenuModel() override;

    // The end of the launch: the sum line's first title (the sum of the
    // selection), the icon and the start/pause title.
    void applicationDidFinishLaunching();

    const std::shared_ptr<Menu>& mainMenu() const { return m_mainMenu; }
    const std::shared_ptr<Menu>& applicationTimesMenu() const { return m_applicationTimesMenu; }
    const std::shared_ptr<MenuItem>& mainTitleItem() const { return m_mainTitleItem; }
    const std::shared_ptr<MenuItem>& startPauseMenuItem() const { return m_startPauseMenuItem; }
    bool displayingAppMenu() const { return m_displayingAppMenu; }

    // The tray icon while it is shown, nullptr while hidden (not owned).
    void setStatusItem(StatusItemView* statusItem);
    StatusItemView* statusItem() const { return m_statusItem; }

    void updateMainMenu();
    void addItemsFromArray(const TimeStoreNodeList& nodes, Menu& menu);
    void resetDisplayNameForMenuItem(MenuItem& item);
    void addMenuItemsToSet(std::unordered_set<std::shared_ptr<MenuItem>>& set, const Menu& menu) const;
    // Re-titles the collected entries and the sum line while the status menu is open.
    void updateMenus();
    void updateMenuIconState();
    const std::unordered_set<std::shared_ptr<MenuItem>>& menuItemUpdateSet() const
    {
        return m_menuItemUpdateSet;
    }

    // The entry's action, sent to its target.
    void performAction(const MenuItem& item);
    void toggleStartStop();
    void showTimeWindow();

    void menuNeedsUpdate(Menu& menu) override;
    void menuWillOpen(Menu& menu) override;
    void menuDidClose(Menu& menu) override;

private:
    void fillApplicationTimesMenu();
    void fillProjectMenu(Menu& menu);
    std::shared_ptr<Menu> makeSubmenu(const QString& title);

    StatusMenuHost& m_mainController;
    StatusItemView* m_statusItem = nullptr;
    CVAppDisplayFormatter m_appDisplayFormatter;
    std::shared_ptr<Menu> m_mainMenu;
    std::shared_ptr<Menu> m_applicationTimesMenu;
    std::shared_ptr<MenuItem> m_mainTitleItem;
    std::shared_ptr<MenuItem> m_startPauseMenuItem;
    std::unordered_set<std::shared_ptr<MenuItem>> m_menuItemUpdateSet;
    bool m_displayingAppMenu = false;
};

} // namespace corvale
