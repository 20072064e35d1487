// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/StatusTrayIcon.h"

#include "shell/MenuModel.h"
#include "shell/StatusMenuModel.h"
#include "shell/TrayIconArtwork.h"

#include <QAction>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QMenu>

namespace corvale {

StatusTrayIcon::StatusTrayIcon(StatusMenuModel& model, std::function<void()> activateWindow)
    : m_model(model), m_activateWindow(std::move(activateWindow)), m_rootMenu(std::make_unique<QMenu>())
{
    m_overDBus = menuGoesOverDBus();
    m_tray.setToolTip(m_toolTip);
    bind(*m_rootMenu, m_model.mainMenu());
    m_tray.setContextMenu(m_rootMenu.get());
    connect(&m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger && m_activateWindow)
            m_activateWindow();
    });
}

StatusTrayIcon::~StatusTrayIcon()
{
    if (m_model.statusItem() == this)
        m_model.setStatusItem(nullptr);
    m_tray.hide();
    m_tray.setContextMenu(nullptr);
    // Now, while the tables its submenus' farewells update are still there.
    m_rootMenu.reset();
}

QString StatusTrayIcon::actionText(const MenuItem& item, bool overDBus)
{
    QString text = item.attributedTitle() ? item.attributedTitle()->string() : item.title();
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // Qt hands the title to the panel as it stands, where an underscore marks
    // the shortcut letter and only a doubled one shows.
    if (overDBus)
        text.replace(QLatin1Char('_'), QStringLiteral("__"));
    text.replace(QLatin1Char('\n'), QLatin1Char('\t'));
    return text;
}

bool StatusTrayIcon::menuGoesOverDBus()
{
    // Qt shows the icon as a StatusNotifierItem, and its menu over D-Bus,
    // exactly when a panel's watcher is on the session bus.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QStringLiteral("org.kde.StatusNotifierWatcher"));
}

void StatusTrayIcon::show()
{
    m_tray.show();
}

void StatusTrayIcon::hide()
{
    m_tray.hide();
}

bool StatusTrayIcon::isVisible() const
{
    return m_tray.isVisible();
}

void StatusTrayIcon::bind(QMenu& qmenu, const std::shared_ptr<Menu>& menu)
{
    m_menus.insert(&qmenu, menu);
    connect(&qmenu, &QMenu::aboutToShow, this, [this, &qmenu] { menuAboutToShow(qmenu); });
    connect(&qmenu, &QMenu::aboutToHide, this, [this, &qmenu] { menuAboutToHide(qmenu); });
    connect(&qmenu, &QObject::destroyed, this, [this, &qmenu] { m_menus.remove(&qmenu); });
}

void StatusTrayIcon::menuAboutToShow(QMenu& qmenu)
{
    const std::shared_ptr<Menu> menu = m_menus.value(&qmenu).lock();
    if (!menu)
        return;
    menu->needsUpdate();
    fill(qmenu, *menu);
    menu->willOpen();
    refreshTitles();
    if (&qmenu == m_rootMenu.get()) {
        m_pressed = true;
        showIcon(m_alternateImage);
    }
}

void StatusTrayIcon::menuAboutToHide(QMenu& qmenu)
{
    if (const std::shared_ptr<Menu> menu = m_menus.value(&qmenu).lock())
        menu->didClose();
    if (&qmenu == m_rootMenu.get()) {
        m_pressed = false;
        showIcon(m_image);
    }
}

void StatusTrayIcon::fill(QMenu& qmenu, const Menu& menu)
{
    // Submenus made for the previous contents go with their actions.
    const QList<QAction*> old = qmenu.actions();
    for (QAction* action : old) {
        m_actions.remove(action);
        qmenu.removeAction(action);
        if (QMenu* submenu = action->menu())
            submenu->deleteLater();
        if (action->parent() == &qmenu)
            action->deleteLater();
    }

    for (const std::shared_ptr<MenuItem>& item : menu.items()) {
        if (item->isSeparator()) {
            qmenu.addSeparator();
            continue;
        }
        QAction* action = nullptr;
        if (item->hasSubmenu()) {
            auto* submenu = new QMenu(&qmenu);
            submenu->setTitle(actionText(*item, m_overDBus));
            bind(*submenu, item->submenu());
            action = qmenu.addMenu(submenu);
        } else {
            action = qmenu.addAction(actionText(*item, m_overDBus));
            if (item->action() != MenuAction::None) {
                const std::weak_ptr<MenuItem> weak = item;
                connect(action, &QAction::triggered, this, [this, weak] {
                    if (const std::shared_ptr<MenuItem> chosen = weak.lock())
                        m_model.performAction(*chosen);
                });
            }
        }
        m_actions.insert(action, item);
        // Entries of nested submenus go when their submenu goes.
        connect(action, &QObject::destroyed, this, [this, action] { m_actions.remove(action); });
    }
}

void StatusTrayIcon::refreshTitles()
{
    for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) {
        const std::shared_ptr<MenuItem> item = it.value().lock();
        if (!item)
            continue;
        const QString text = actionText(*item, m_overDBus);
        // Re-titling an unchanged entry would still tell a panel the layout changed.
        if (it.key()->text() != text)
            it.key()->setText(text);
    }
}

void StatusTrayIcon::setImage(const QString& imageName)
{
    m_image = imageName;
    if (!m_pressed)
        showIcon(m_image);
}

void StatusTrayIcon::setAlternateImage(const QString& imageName)
{
    m_alternateImage = imageName;
    if (m_pressed)
        showIcon(m_alternateImage);
}

void StatusTrayIcon::showIcon(const QString& imageName)
{
    if (imageName.isEmpty())
        return;
    m_tray.setIcon(TrayIconArtwork::icon(imageName));
    m_tray.setToolTip(m_toolTip);
}

void StatusTrayIcon::setToolTipText(const QString& text)
{
    if (text == m_toolTip)
        return;
    m_toolTip = text;
    m_tray.setToolTip(text);
}

} // namespace corvale
