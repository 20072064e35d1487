// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/ApplicationBusAdaptor.h"

#include "app/ApplicationActivation.h"
#include "app/SingleInstance.h"
#include "base/Localized.h"

#include <QtDebug>

namespace corvale {

ApplicationBusAdaptor::ApplicationBusAdaptor(QObject* parent, ApplicationActivation& target)
    : QDBusAbstractAdaptor(parent), m_target(target)
{}

void ApplicationBusAdaptor::takeToken(const QVariantMap& platformData)
{
    const QString token = platformData.value(QStringLiteral("activation-token")).toString();
    if (!token.isEmpty())
        m_target.activationTokenGiven(token);
}

void ApplicationBusAdaptor::Activate(const QVariantMap& platformData)
{
    takeToken(platformData);
    m_target.activate();
}

void ApplicationBusAdaptor::Open(const QStringList& uris, const QVariantMap& platformData)
{
    takeToken(platformData);
    const QStringList paths = SingleInstance::localPaths(uris);
    if (paths.size() < uris.size())
        qWarning().noquote() << corvale::localized(
            "Corvale opens local files only; %n given file(s) left alone", nullptr,
            int(uris.size() - paths.size()));
    if (paths.isEmpty())
        m_target.activate();
    else
        m_target.open(paths);
}

void ApplicationBusAdaptor::ActivateAction(const QString& actionName, const QVariantList&,
                                           const QVariantMap& platformData)
{
    takeToken(platformData);
    if (!m_target.activateAction(actionName))
        qWarning().noquote() << tr("Corvale has no action named %1").arg(actionName);
}

} // namespace corvale
