// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Follows the settings file while another process writes it (the command
// line's "corvale settings"): each write there reaches this process's change
// handlers, as a change made here does. Bursts of file events are coalesced
// into one read.

#include <QString>
#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace corvale {

class UserDefaults;

class SettingsFileWatcher
{
public:
    static constexpr int kCoalesceMilliseconds = 50;

    // Does nothing for a store in memory. The store must outlive the watcher.
    explicit SettingsFileWatcher(UserDefaults& defaults);
    ~SettingsFileWatcher();
    SettingsFileWatcher(const SettingsFileWatcher&) = delete;
    SettingsFileWatcher& operator=(const SettingsFileWatcher&) = delete;

private:
    void watchFile();
    void reload();

    UserDefaults& m_defaults;
    QString m_filePath;
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::unique_ptr<QTimer> m_coalesce;
};

} // namespace corvale
