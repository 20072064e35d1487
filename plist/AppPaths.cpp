// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/AppPaths.h"

#include "base/Localized.h"

#include <QDir>
#include <QStandardPaths>
#include <QtGlobal>
#include <cerrno>
#include <cstring>

namespace corvale {
namespace {

QString computeApplicationSupportFolder()
{
    const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    QString base = locations.isEmpty() ? QString() : locations.first();
    if (base.isEmpty())
        base = QDir::tempPath();
    while (base.size() > 1 && base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/Corvale");
}

} // namespace

QString AppPaths::applicationSupportFolder()
{
    // Read from the environment each time (only at start-up and save
    // occasions): a process that points XDG_DATA_HOME elsewhere is followed.
    return computeApplicationSupportFolder();
}

bool AppPaths::createApplicationSupportFolder()
{
    const QString folder = applicationSupportFolder();
    if (QDir().mkpath(folder))
        return true;
    const int reason = errno;
    qWarning().noquote() << localized("cannot create the data folder %1: %2")
                                .arg(folder, QString::fromLocal8Bit(std::strerror(reason)));
    return false;
}

} // namespace corvale
