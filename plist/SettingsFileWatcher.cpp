// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "plist/SettingsFileWatcher.h"

#include "plist/UserDefaults.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QTimer>

namespace corvale {

SettingsFileWatcher::SettingsFileWatcher(UserDefaults& defaults)
    : m_defaults(defaults), m_filePath(defaults.filePath())
{
    if (m_filePath.isEmpty())
        return;
    m_watcher = std::make_unique<QFileSystemWatcher>();
    m_coalesce = std::make_unique<QTimer>();
    m_coalesce->setSingleShot(true);
    m_coalesce->setInterval(kCoalesceMilliseconds);
    QObject::connect(m_coalesce.get(), &QTimer::timeout, [this] { reload(); });
    const auto changed = [this](const QString&) { m_coalesce->start(); };
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::fileChanged, changed);
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, changed);
    // The file is replaced whole on every write (a new file renamed over the
    // old one), which ends a watch on the file itself: the folder's notices
    // tell when to watch the new one. The folder is made if it is missing, as
    // the first write would make it.
    const QString folder = QFileInfo(m_filePath).absolutePath();
    QDir().mkpath(folder);
    m_watcher->addPath(folder);
    watchFile();
}

SettingsFileWatcher::~SettingsFileWatcher() = default;

void SettingsFileWatcher::watchFile()
{
    if (!m_watcher->files().contains(m_filePath) && QFileInfo::exists(m_filePath))
        m_watcher->addPath(m_filePath);
}

void SettingsFileWatcher::reload()
{
    watchFile();
    m_defaults.reloadFromDisk();
}

} // namespace corvale
