// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseLocation.h"

#include "plist/AppPaths.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QDir>
#include <QFileInfo>

namespace corvale {

namespace {

QString absolutePath(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

DatabaseLocation::DatabaseLocation(UserDefaults& defaults) : m_defaults(defaults) {}

QString DatabaseLocation::defaultMainStoreURL()
{
    return AppPaths::applicationSupportFolder() + QLatin1Char('/') + kDefaultFileName;
}

QString DatabaseLocation::mainStoreURL()
{
    if (!m_mainStoreURL) {
        const PlistValue recorded = m_defaults.objectForKey(SettingsKeys::mainStorePath);
        if (recorded.isString() && !recorded.toString().isEmpty())
            m_mainStoreURL = absolutePath(recorded.toString());
        else
            m_mainStoreURL = defaultMainStoreURL();
    }
    return *m_mainStoreURL;
}

void DatabaseLocation::setMainStoreURL(const QString& path)
{
    const QString absolute = absolutePath(path);
    if (m_mainStoreURL && *m_mainStoreURL == absolute)
        return;
    m_mainStoreURL = absolute;
    m_defaults.setObject(SettingsKeys::mainStorePath, PlistValue(absolute));
}

void DatabaseLocation::overrideMainStoreURL(const QString& path)
{
    m_mainStoreURL = absolutePath(path);
}

} // namespace corvale
