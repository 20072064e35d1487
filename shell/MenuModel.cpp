// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/MenuModel.h"

#include <algorithm>

namespace corvale {

MenuItem::MenuItem(QString title, MenuAction action, MenuTarget target)
    : m_title(std::move(title)), m_action(action), m_target(target)
{}

std::shared_ptr<MenuItem> MenuItem::separatorItem()
{
    auto item = std::make_shared<MenuItem>(QString());
    item->m_separator = true;
    return item;
}

std::shared_ptr<TimeStoreNode> MenuItem::representedNode() const
{
    const auto* node = std::get_if<std::shared_ptr<TimeStoreNode>>(&m_representedObject);
    return node ? *node : nullptr;
}

void MenuItem::setSubmenu(std::shared_ptr<Menu> submenu)
{
    if (m_submenu)
        m_submenu->m_supermenu.reset();
    m_submenu = std::move(submenu);
    if (m_submenu)
        m_submenu->m_supermenu = m_menu;
}

Menu::Menu(QString title, MenuDelegate* delegate) : m_title(std::move(title)), m_delegate(delegate) {}

std::shared_ptr<Menu> Menu::create(QString title, MenuDelegate* delegate)
{
    return std::shared_ptr<Menu>(new Menu(std::move(title), delegate));
}

void Menu::detach(MenuItem& item)
{
    item.m_menu.reset();
    if (item.m_submenu)
        item.m_submenu->m_supermenu.reset();
}

void Menu::addItem(const std::shared_ptr<MenuItem>& item)
{
    if (std::shared_ptr<Menu> holder = item->menu()) {
        std::erase(holder->m_items, item);
        holder->detach(*item);
    }
    item->m_menu = weak_from_this();
    if (item->m_submenu)
        item->m_submenu->m_supermenu = weak_from_this();
    m_items.push_back(item);
}

void Menu::removeAllItems()
{
    for (const std::shared_ptr<MenuItem>& item : m_items)
        detach(*item);
    m_items.clear();
}

std::shared_ptr<MenuItem> Menu::itemWithSubmenu(const Menu& submenu) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(), [&submenu](const auto& item) {
        return item->submenu().get() == &submenu;
    });
    return found == m_items.end() ? nullptr : *found;
}

void Menu::needsUpdate()
{
    if (m_delegate)
        m_delegate->menuNeedsUpdate(*this);
}

void Menu::willOpen()
{
    if (m_delegate)
        m_delegate->menuWillOpen(*this);
}

void Menu::didClose()
{
    if (m_delegate)
        m_delegate->menuDidClose(*this);
}

void Menu::open()
{
    needsUpdate();
    willOpen();
}

} // namespace corvale
