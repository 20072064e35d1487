// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/WindowDisplayModes.h"

#include "base/Localized.h"
#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVWindow.h"
#include "shell/DisplayModeController.h"
#include "shell/StatusMenuModel.h"
#include "shell/StatusTrayIcon.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QToolButton>

namespace corvale {

WindowDisplayModes::WindowDisplayModes(CVWindow& window, StatusMenuModel& menuModel,
                                       std::function<void()> showWindow)
    : m_window(window), m_menuModel(menuModel), m_showWindow(std::move(showWindow)), m_taskbar(window)
{
    m_popUp = new QToolButton;
    m_popUp->setPopupMode(QToolButton::InstantPopup);
    m_popUp->setText(tr("Show In"));
    m_popUp->setToolTip(tr("Show Corvale in the taskbar, the tray or both"));
    auto* menu = new QMenu(m_popUp);
    menu->setToolTipsVisible(true); // a disabled item says why
    m_dockItem = menu->addAction(QString());
    m_menuItem = menu->addAction(QString());
    m_popUp->setMenu(menu);
    connect(m_dockItem, &QAction::triggered, this, [this] {
        if (m_controller)
            m_controller->toggleDockIcon();
    });
    connect(m_menuItem, &QAction::triggered, this, [this] {
        if (m_controller)
            m_controller->toggleMenuItem();
    });
    m_window.setDisplayModeControl(m_popUp);
}

WindowDisplayModes::~WindowDisplayModes()
{
    if (m_menuModel.statusItem() == m_tray.get())
        m_menuModel.setStatusItem(nullptr);
}

bool WindowDisplayModes::isSystemTrayAvailable() const
{
    return QSystemTrayIcon::isSystemTrayAvailable();
}

bool WindowDisplayModes::canLeaveTaskbar() const
{
    return DisplayModeController::platformLetsWindowsLeaveTaskbar(QGuiApplication::platformName());
}

void WindowDisplayModes::setTaskbarPresence(bool shown)
{
    m_taskbar.setShown(shown);
}

void WindowDisplayModes::setStatusItemShown(bool shown)
{
    if (!shown) {
        m_menuModel.setStatusItem(nullptr);
        m_tray.reset();
        return;
    }
    if (m_tray)
        return;
    m_tray = std::make_unique<StatusTrayIcon>(m_menuModel, m_showWindow);
    m_menuModel.setStatusItem(m_tray.get());
    m_tray->show();
}

void WindowDisplayModes::activateApplication()
{
    if (m_showWindow)
        m_showWindow();
}

void WindowDisplayModes::setWindowStateShown(bool shown)
{
    if (shown && m_showWindow)
        m_showWindow();
}

void WindowDisplayModes::showDisplayModeMenu(const DisplayModeMenuState& state)
{
    m_popUp->setIcon(ArtworkImages::icon(state.faceImage));
    m_dockItem->setText(state.dockItemTitle);
    m_dockItem->setIcon(ArtworkImages::icon(state.dockItemImage));
    m_dockItem->setEnabled(state.dockItemEnabled);
    m_dockItem->setToolTip(state.dockItemToolTip);
    m_menuItem->setText(state.menuItemTitle);
    m_menuItem->setIcon(ArtworkImages::icon(state.menuItemImage));
    m_menuItem->setEnabled(state.menuItemEnabled);
}

void WindowDisplayModes::showTrayUnavailable(bool unavailable)
{
    if (!unavailable) {
        if (m_trayNote)
            m_trayNote->hide();
        return;
    }
    if (!m_trayNote) {
        m_trayNote =
            new QLabel(tr("This desktop shows no tray icons: Corvale stays in the taskbar, and its tray icon "
                          "comes back in a session that has a tray."));
        m_trayNote->setWordWrap(true);
        m_window.statusBar()->addWidget(m_trayNote, 1);
    }
    m_trayNote->show();
    m_window.statusBar()->show();
}

} // namespace corvale
