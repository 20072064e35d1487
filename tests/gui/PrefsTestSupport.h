// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The preference window over a document in a temporary folder: the settings
// in a file there (XDG_CONFIG_HOME), the login item's autostart folder, a
// scripted user interface for the panels, and the command line as the other
// process that reads and writes the same settings file.

#include "files/DatabaseController.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "shell/CVSetupController.h"
#include "shell/LoginItem.h"
#include "tests/core/DatabaseTestSupport.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <memory>

namespace corvale::testing {

class PrefsRig
{
public:
    // The settings lie in the configuration home given, else in the temporary folder.
    // windowsLeaveTaskbar false: a desktop that keeps every window in the taskbar (Wayland).
    explicit PrefsRig(const QString& configFolder = QString(), bool windowsLeaveTaskbar = true)
        : m_configHome(configFolder.isEmpty() ? document.dir.filePath(QStringLiteral("config"))
                                              : configFolder)
    {
        qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
        defaults = std::make_unique<UserDefaults>(configHome() + QStringLiteral("/Corvale/Corvale.conf"));
        DefaultSettings::registerDefaultSettings(*defaults, AppPaths::applicationSupportFolder());
        database = std::make_unique<DatabaseController>(*document.tracker, *defaults, document.ui);
        loginItem = std::make_unique<LoginItem>(document.dir.filePath(QStringLiteral("autostart")),
                                                QStringLiteral("corvale"));
        setup = std::make_unique<CVSetupController>(SetupServices{
            *defaults, *database, [this] { return projectNames; }, loginItem.get(), windowsLeaveTaskbar});
    }
    ~PrefsRig()
    {
        setup.reset();
        database.reset();
    }
    PrefsRig(const PrefsRig&) = delete;
    PrefsRig& operator=(const PrefsRig&) = delete;

    QString configHome() const { return m_configHome; }

#ifdef CORVALE_CLI
    // `corvale settings ARGS` in a process of its own, on the same files:
    // its output without the trailing line feed, or the error text.
    QString corvaleSettings(const QStringList& arguments)
    {
        defaults->synchronize();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), document.dir.filePath(QStringLiteral("data")));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(CORVALE_CLI), QStringList{QStringLiteral("settings")} + arguments);
        process.waitForFinished(10000);
        if (process.exitCode() != 0)
            return QStringLiteral("failed: ") + QString::fromUtf8(process.readAllStandardError());
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }
#endif

    DatabaseDocument document; // tracker, registry, data home and the scripted panels
    std::unique_ptr<UserDefaults> defaults;
    std::unique_ptr<DatabaseController> database;
    std::unique_ptr<LoginItem> loginItem;
    QStringList projectNames;
    std::unique_ptr<CVSetupController> setup;

private:
    QString m_configHome;
};

} // namespace corvale::testing
