// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop's own screen saver on the session bus: ActiveChanged of
// org.freedesktop.ScreenSaver and of org.gnome.ScreenSaver.

#include <QDBusConnection>
#include <QObject>
#include <functional>

namespace corvale {

class ScreenSaverWatcher : public QObject
{
    Q_OBJECT

public:
    ScreenSaverWatcher(QDBusConnection bus, std::function<void(bool active)> activeChanged);

    // Subscribes and asks for the current state; asynchronous.
    void start();
    bool active() const { return m_active; }

private Q_SLOTS:
    void activeChanged(bool active);

private:
    QDBusConnection m_bus;
    std::function<void(bool)> m_handler;
    bool m_active = false;
};

} // namespace corvale
