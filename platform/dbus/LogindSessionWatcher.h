// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Our logind session's Active and LockedHint properties: a switch to another
// user and back, and the lock screen.

#include <QDBusConnection>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace corvale {

class LogindSessionWatcher : public QObject
{
    Q_OBJECT

public:
    struct Handlers
    {
        std::function<void(bool active)> activeChanged;
        std::function<void(bool locked)> lockedChanged;
    };

    LogindSessionWatcher(QDBusConnection bus, Handlers handlers);

    // Finds our session (XDG_SESSION_ID, else our process) and follows it; asynchronous.
    void start();
    bool locked() const { return m_locked; }
    std::optional<bool> active() const { return m_active; }

private Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void findSession(bool byId);
    void follow(const QString& path);
    void readProperties();
    void apply(const QVariantMap& values);

    QDBusConnection m_bus;
    Handlers m_handlers;
    QString m_path;
    std::optional<bool> m_active; // unknown until the first answer, which announces only "inactive"
    bool m_locked = false;
};

} // namespace corvale
