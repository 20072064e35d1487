// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// org.freedesktop.Application on the session bus, as launchers and file
// managers call it for a DBusActivatable application.

#include <QDBusAbstractAdaptor>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace corvale {

class ApplicationActivation;

class ApplicationBusAdaptor final : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")

public:
    static inline const QString kInterface = QStringLiteral("org.freedesktop.Application");

    // The parent is the object registered on the bus; the target is not owned.
    ApplicationBusAdaptor(QObject* parent, ApplicationActivation& target);

public Q_SLOTS:
    void Activate(const QVariantMap& platformData);
    void Open(const QStringList& uris, const QVariantMap& platformData);
    void ActivateAction(const QString& actionName, const QVariantList& parameter,
                        const QVariantMap& platformData);

private:
    // The launcher's activation token, as org.freedesktop.Application carries it.
    void takeToken(const QVariantMap& platformData);

    ApplicationActivation& m_target;
};

} // namespace corvale
