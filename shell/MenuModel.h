// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Menus without a toolkit: a menu is an ordered list of items with a title, a
// font and a delegate; an item has a plain title, an optional attributed
// title, an action with a target, a key equivalent, an optional represented
// object and an optional submenu; a separator is an item of its own kind. The
// tray turns these into its own menus and forwards the three notices.

#include "Classes/TimeStoreNode.h"
#include "mainwindow/AttributedString.h"
#include "projects/ProjectRecord.h"

#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace corvale {

class Menu;

enum class MenuAction
{
    None,
    ToggleStartStop,
    ShowTimeWindow,
    ShowPrefWindow,
    ShowAboutBox,
    Terminate
};
// Who receives the action: none (the first responder), the application
// delegate, the main controller or the application object.
enum class MenuTarget
{
    None,
    ApplicationDelegate,
    MainController,
    Application
};

// A timer entry carries its node, a project entry its project record.
using MenuRepresentedObject = std::variant<std::monostate, std::shared_ptr<TimeStoreNode>, ProjectRecord>;

class MenuItem
{
public:
    MenuItem(QString title, MenuAction action = MenuAction::None, MenuTarget target = MenuTarget::None);
    static std::shared_ptr<MenuItem> separatorItem();

    bool isSeparator() const { return m_separator; }
    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const std::optional<AttributedString>& attributedTitle() const { return m_attributedTitle; }
    void setAttributedTitle(AttributedString title) { m_attributedTitle = std::move(title); }
    MenuAction action() const { return m_action; }
    MenuTarget target() const { return m_target; }
    // Always empty here: no entry of these menus has a shortcut.
    QString keyEquivalent() const { return QString(); }

    void setRepresentedObject(MenuRepresentedObject object) { m_representedObject = std::move(object); }
    // The node of a timer entry, or nullptr.
    std::shared_ptr<TimeStoreNode> representedNode() const;
    // The record of a project entry, or nullptr.
    const ProjectRecord* representedProject() const
    {
        return std::get_if<ProjectRecord>(&m_representedObject);
    }

    const std::shared_ptr<Menu>& submenu() const { return m_submenu; }
    void setSubmenu(std::shared_ptr<Menu> submenu);
    bool hasSubmenu() const { return m_submenu != nullptr; }

    // The menu that holds the item, or nullptr.
    std::shared_ptr<Menu> menu() const { return m_menu.lock(); }

private:
    friend class Menu;

    QString m_title;
    std::optional<AttributedString> m_attributedTitle;
    MenuAction m_action = MenuAction::None;
    MenuTarget m_target = MenuTarget::None;
    MenuRepresentedObject m_representedObject;
    std::shared_ptr<Menu> m_submenu;
    std::weak_ptr<Menu> m_menu;
    bool m_separator = false;
};

class MenuDelegate
{
public:
    virtual ~MenuDelegate() = default;
    // The menu is about to be shown: the moment to fill it.
    virtual void menuNeedsUpdate(Menu& menu) = 0;
    virtual void menuWillOpen(Menu& menu) = 0;
    virtual void menuDidClose(Menu& menu) = 0;
};

class Menu : public std::enable_shared_from_this<Menu>
{
public:
    // The system's menu font.
    static TextFont defaultFont() { return TextFont{QString(), 14.0, false}; }

    static std::shared_ptr<Menu> create(QString title, MenuDelegate* delegate = nullptr);

    const QString& title() const { return m_title; }
    const TextFont& font() const { return m_font; }
    void setFont(TextFont font) { m_font = std::move(font); }
    MenuDelegate* delegate() const { return m_delegate; }
    void setDelegate(MenuDelegate* delegate) { m_delegate = delegate; }

    const std::vector<std::shared_ptr<MenuItem>>& items() const { return m_items; }
    int numberOfItems() const { return int(m_items.size()); }
    // An item belongs to one menu at a time: adding it here takes it out of
    // the menu that held it.
    void addItem(const std::shared_ptr<MenuItem>& item);
    void removeAllItems();
    // The menu whose item has this menu as its submenu, or nullptr.
    std::shared_ptr<Menu> supermenu() const { return m_supermenu.lock(); }
    // The item of this menu whose submenu is the given menu, or nullptr.
    std::shared_ptr<MenuItem> itemWithSubmenu(const Menu& submenu) const;

    // The notices the menu system sends to the delegate.
    void needsUpdate();
    void willOpen();
    void didClose();
    // The three in the order a tray shows a menu: needs update, then will open.
    void open();

private:
    friend class MenuItem;
    Menu(QString title, MenuDelegate* delegate);
    void detach(MenuItem& item);

    QString m_title;
    TextFont m_font = defaultFont();
    MenuDelegate* m_delegate = nullptr;
    std::vector<std::shared_ptr<MenuItem>> m_items;
    std::weak_ptr<Menu> m_supermenu;
};

} // namespace corvale
