// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/StatusMenuModel.h"

#include "Classes/TimeStoreCategory.h"
#include "base/Localized.h"
#include "shell/StatusMenuHost.h"

#include <algorithm>

namespace corvale {

namespace {

// The menu's label of the sum of all times, selection ignored.
constexpr int kAllObjects = 1;
constexpr int kSelectedObjects = 0;

} // namespace

StatusMenuModel::StatusMenuModel(StatusMenuHost& mainController)
    : m_mainController(mainController), m_mainMenu(Menu::create(QStringLiteral("Corvale"), this)),
      m_applicationTimesMenu(Menu::create(localized("Application Times"), this)),
      m_mainTitleItem(std::make_shared<MenuItem>(QString())),
      m_startPauseMenuItem(std::make_shared<MenuItem>(localized("Start"), MenuAction::ToggleStartStop))
{}

StatusMenuModel::~StatusMenuModel()
{
    m_menuItemUpdateSet.clear();
    m_mainMenu->setDelegate(nullptr);
    m_applicationTimesMenu->setDelegate(nullptr);
}

void StatusMenuModel::applicationDidFinishLaunching()
{
    m_mainTitleItem->setTitle(m_mainController.totalTimeStringForAllObjects(kSelectedObjects));
    updateMenuIconState();
}

void StatusMenuModel::setStatusItem(StatusItemView* statusItem)
{
    m_statusItem = statusItem;
    updateMenuIconState();
}

std::shared_ptr<Menu> StatusMenuModel::makeSubmenu(const QString& title)
{
    return Menu::create(title, this);
}

void StatusMenuModel::updateMainMenu()
{
    Menu& menu = *m_mainMenu;
    menu.removeAllItems();
    menu.addItem(m_startPauseMenuItem);
    menu.addItem(std::make_shared<MenuItem>(localized("Show Time Window"), MenuAction::ShowTimeWindow,
                                            MenuTarget::ApplicationDelegate));
    menu.addItem(MenuItem::separatorItem());

    auto allTimers = std::make_shared<MenuItem>(localized("All Timers"));
    allTimers->setSubmenu(m_applicationTimesMenu);
    menu.addItem(allTimers);
    for (const ProjectRecord& project : m_mainController.projects()) {
        const QString title = QStringLiteral("  ") + project.label();
        auto item = std::make_shared<MenuItem>(title);
        item->setRepresentedObject(project);
        item->setSubmenu(makeSubmenu(title));
        menu.addItem(item);
    }
    menu.addItem(MenuItem::separatorItem());

    menu.addItem(std::make_shared<MenuItem>(localized("Preferences..."), MenuAction::ShowPrefWindow,
                                            MenuTarget::MainController));
    menu.addItem(std::make_shared<MenuItem>(localized("About..."), MenuAction::ShowAboutBox,
                                            MenuTarget::ApplicationDelegate));
    menu.addItem(
        std::make_shared<MenuItem>(localized("Quit"), MenuAction::Terminate, MenuTarget::Application));
}

void StatusMenuModel::addItemsFromArray(const TimeStoreNodeList& nodes, Menu& menu)
{
    for (const std::shared_ptr<TimeStoreNode>& node : nodes) {
        if (!node || !node->holdsTime())
            continue;
        const QString title =
            m_appDisplayFormatter.stringForObjectValue(PlistValue(node->renamedNameFormatted()));
        auto item = std::make_shared<MenuItem>(title);
        item->setRepresentedObject(node);
        menu.addItem(item);
        resetDisplayNameForMenuItem(*item);

        const std::optional<TimeStoreNodeList> children = node->children();
        if (children && std::any_of(children->begin(), children->end(),
                                    [](const auto& child) { return child && child->holdsTime(); })) {
            std::shared_ptr<Menu> submenu = makeSubmenu(title);
            addItemsFromArray(*children, *submenu);
            item->setSubmenu(std::move(submenu));
        }
    }
}

void StatusMenuModel::resetDisplayNameForMenuItem(MenuItem& item)
{
    const std::shared_ptr<TimeStoreNode> node = item.representedNode();
    if (!node)
        return;
    const std::shared_ptr<Menu> holder = item.menu();
    const TextFont base = holder ? holder->font() : Menu::defaultFont();

    TextAttributes nameAttributes;
    nameAttributes.font = TextFont{base.family, base.pointSize, true};
    nameAttributes.foregroundColor = TextColor::black();
    AttributedString title = m_appDisplayFormatter.attributedStringForObjectValue(
        PlistValue(node->renamedNameFormatted()), nameAttributes);

    TextAttributes timeAttributes;
    timeAttributes.font = TextFont{base.family, base.pointSize - 2.0, base.bold};
    timeAttributes.foregroundColor = TextColor::black();
    title.append(QStringLiteral("\n") + node->activeTimeString(), timeAttributes);
    item.setAttributedTitle(std::move(title));
}

void StatusMenuModel::menuNeedsUpdate(Menu& menu)
{
    if (&menu == m_mainMenu.get())
        updateMainMenu();
    else if (&menu == m_applicationTimesMenu.get())
        fillApplicationTimesMenu();
    else
        fillProjectMenu(menu);
}

void StatusMenuModel::fillApplicationTimesMenu()
{
    Menu& menu = *m_applicationTimesMenu;
    menu.removeAllItems();
    addItemsFromArray(m_mainController.applicationObjects(), menu);
    menu.addItem(MenuItem::separatorItem());
    m_mainTitleItem->setTitle(m_mainController.totalTimeStringForAllObjects(kAllObjects));
    menu.addItem(m_mainTitleItem);
}

void StatusMenuModel::fillProjectMenu(Menu& menu)
{
    // A submenu of windows, made when its application's entry was made,
    // stays as it is.
    const std::shared_ptr<Menu> supermenu = menu.supermenu();
    const std::shared_ptr<MenuItem> owner = supermenu ? supermenu->itemWithSubmenu(menu) : nullptr;
    const ProjectRecord* project = owner ? owner->representedProject() : nullptr;
    if (!project)
        return;
    const ProjectRecord record = *project;
    menu.removeAllItems();
    const std::shared_ptr<TimeStoreCategory> category =
        m_mainController.timeStoreCategoryForProjectDict(record);
    if (!category)
        return;
    addItemsFromArray(category->children().value_or(TimeStoreNodeList{}), menu);
}

void StatusMenuModel::addMenuItemsToSet(std::unordered_set<std::shared_ptr<MenuItem>>& set,
                                        const Menu& menu) const
{
    for (const std::shared_ptr<MenuItem>& item : menu.items()) {
        if (item->representedNode())
            set.insert(item);
        if (item->hasSubmenu())
            addMenuItemsToSet(set, *item->submenu());
    }
}

void StatusMenuModel::menuWillOpen(Menu& menu)
{
    if (&menu == m_mainMenu.get()) {
        m_displayingAppMenu = true;
        m_menuItemUpdateSet.clear();
        m_mainController.bringTimesUpToDate();
    }
    addMenuItemsToSet(m_menuItemUpdateSet, menu);
    updateMenus();
}

void StatusMenuModel::menuDidClose(Menu& menu)
{
    if (&menu == m_mainMenu.get())
        m_displayingAppMenu = false;
}

void StatusMenuModel::updateMenus()
{
    if (!m_displayingAppMenu)
        return;
    for (const std::shared_ptr<MenuItem>& item : m_menuItemUpdateSet)
        resetDisplayNameForMenuItem(*item);
    m_mainTitleItem->setTitle(m_mainController.totalTimeStringForAllObjects(kAllObjects));
}

void StatusMenuModel::updateMenuIconState()
{
    const bool running = m_mainController.isRunning();
    if (m_statusItem) {
        m_statusItem->setImage(running ? kActiveImage : kIdleImage);
        m_statusItem->setAlternateImage(kPressedImage);
    }
    m_startPauseMenuItem->setTitle(running ? localized("Pause") : localized("Start"));
}

void StatusMenuModel::toggleStartStop()
{
    m_mainController.toggleCounting();
}

void StatusMenuModel::showTimeWindow()
{
    m_mainController.setWindowStateShown(true);
}

void StatusMenuModel::performAction(const MenuItem& item)
{
    switch (item.action()) {
    case MenuAction::None:
        break;
    case MenuAction::ToggleStartStop:
        toggleStartStop();
        break;
    case MenuAction::ShowTimeWindow:
        showTimeWindow();
        break;
    case MenuAction::ShowPrefWindow:
        m_mainController.showPrefWindow();
        break;
    case MenuAction::ShowAboutBox:
        m_mainController.showAboutBox();
        break;
    case MenuAction::Terminate:
        m_mainController.terminate();
        break;
    }
}

} // namespace corvale
