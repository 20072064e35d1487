// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Starting at login through the XDG autostart entry.

#include "shell/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

QString read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void write(const QString& path, const QString& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

TEST(LoginItem, OnWritesAnEntryThatRunsTheProgramInTheBackgroundAndOffRemovesIt)
{
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("config/autostart"));
    // The program, quoted as the format asks, starts at login in the tray.
    LoginItem item(folder, QStringLiteral("/opt/My Apps/corvale"));
    EXPECT_EQ(item.entryPath(), folder + QStringLiteral("/com.corvale.Corvale.desktop"));
    EXPECT_FALSE(item.isEnabled());

    ASSERT_TRUE(item.setEnabled(true).ok()) << "the folder is made when missing";
    EXPECT_TRUE(item.isEnabled());
    const QString text = read(item.entryPath());
    EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/My Apps/corvale\" --background\n")))
        << qPrintable(text);
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size() == 1)
        << "no temporary file is left";

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QProcess check;
        check.start(validator, {item.entryPath()});
        ASSERT_TRUE(check.waitForFinished());
        EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    }

    ASSERT_TRUE(item.setEnabled(false).ok());
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_TRUE(item.setEnabled(false).ok()) << "a missing entry is already off";
}

TEST(LoginItem, AnEntryDisabledByTheSessionReadsAsOffAndSwitchingOnReplacesIt)
{
    QTemporaryDir home;
    LoginItem item(home.path(), QStringLiteral("corvale"));
    for (const char* disabled : {"Hidden=true", "Hidden = True", "X-GNOME-Autostart-enabled=false"}) {
        write(item.entryPath(), QStringLiteral("[Desktop Entry]\nType=Application\nExec=corvale\n%1\n")
                                    .arg(QString::fromLatin1(disabled)));
        EXPECT_FALSE(item.isEnabled()) << disabled;
    }
    // A key of another group does not count.
    write(item.entryPath(),
          QStringLiteral("[Desktop Entry]\nExec=corvale\n[Desktop Action x]\nHidden=true\nExec=corvale\n"));
    EXPECT_TRUE(item.isEnabled());

    write(item.entryPath(), QStringLiteral("[Desktop Entry]\nExec=corvale\nHidden=true\n"));
    ASSERT_TRUE(item.setEnabled(true).ok());
    EXPECT_TRUE(item.isEnabled());
}

TEST(LoginItem, ExecValuesQuoteWhatTheFormatReserves)
{
    struct Case
    {
        QStringList commandLine;
        QString exec;
    };
    const Case cases[] = {
        {{QStringLiteral("/usr/bin/corvale")}, QStringLiteral("/usr/bin/corvale")},
        {{QStringLiteral("/a b/corvale")}, QStringLiteral("\"/a b/corvale\"")},
        {{QStringLiteral("/x/100%/corvale")}, QStringLiteral("/x/100%%/corvale")},
        {{QStringLiteral("/x/$HOME\"q/c")}, QStringLiteral("\"/x/\\\\$HOME\\\\\"q/c\"")},
        {{QStringLiteral("/x\\y")}, QStringLiteral("\"/x\\\\\\\\y\"")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoginItem::execValue(c.commandLine), c.exec) << qPrintable(c.commandLine.join(' '));
}

TEST(LoginItem, TheUsersFolderFollowsXdgConfigHome)
{
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", "/tmp/cfg");
    EXPECT_EQ(LoginItem::standardAutostartFolder(), QStringLiteral("/tmp/cfg/autostart"));
    qputenv("XDG_CONFIG_HOME", "relative/ignored");
    EXPECT_EQ(LoginItem::standardAutostartFolder(), QDir::homePath() + QStringLiteral("/.config/autostart"));
    qputenv("XDG_CONFIG_HOME", saved);
}

} // namespace
