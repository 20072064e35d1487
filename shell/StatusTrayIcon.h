// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The tray icon and its menu, made from the status menu model: every model
// menu becomes a QMenu that is refilled when it is about to be shown (so a
// panel that shows the menu over D-Bus sees fresh entries too), and whose
// entries are re-titled from the model while it is open. A left click shows
// the main window; the context menu is the status menu.

#include "shell/StatusMenuHost.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>

class QAction;
class QMenu;

namespace corvale {

class Menu;
class MenuItem;
class StatusMenuModel;

class StatusTrayIcon final : public QObject, public StatusItemView
{
    Q_OBJECT

public:
    // The model is not owned and outlives the icon. activateWindow runs on a
    // left click (or the panel's activation).
    StatusTrayIcon(StatusMenuModel& model, std::function<void()> activateWindow);
    ~StatusTrayIcon() override;

    // A model entry's title as one line of a Qt menu: the name, a tab and the
    // time (Qt menus draw what follows the tab in a column of its own), with
    // ampersands, and underscores of a menu shown over D-Bus, kept from
    // becoming shortcuts.
    static QString actionText(const MenuItem& item, bool overDBus);
    // Whether the menu will reach the panel over D-Bus (com.canonical.dbusmenu).
    static bool menuGoesOverDBus();

    void show();
    void hide();
    bool isVisible() const;
    QSystemTrayIcon& trayIcon() { return m_tray; }
    QMenu& contextMenu() { return *m_rootMenu; }

    // Re-reads every shown entry's title from its model item.
    void refreshTitles();
    // What the panel shows over the icon ("Corvale" until set).
    void setToolTipText(const QString& text);
    const QString& toolTipText() const { return m_toolTip; }

    // StatusItemView
    void setImage(const QString& imageName) override;
    void setAlternateImage(const QString& imageName) override;

private:
    void bind(QMenu& qmenu, const std::shared_ptr<Menu>& menu);
    void menuAboutToShow(QMenu& qmenu);
    void menuAboutToHide(QMenu& qmenu);
    void fill(QMenu& qmenu, const Menu& menu);
    void showIcon(const QString& imageName);

    StatusMenuModel& m_model;
    std::function<void()> m_activateWindow;
    QSystemTrayIcon m_tray;
    std::unique_ptr<QMenu> m_rootMenu;
    QHash<QMenu*, std::weak_ptr<Menu>> m_menus;
    QHash<QAction*, std::weak_ptr<MenuItem>> m_actions;
    QString m_image;
    QString m_alternateImage;
    QString m_toolTip = QStringLiteral("Corvale");
    bool m_pressed = false;
    bool m_overDBus = false;
};

} // namespace corvale
