// Starting at login through the XDG autostart entry.

#include "shell/LoginItem.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

void writeEntry(const QString& path, const QByteArray& text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

} // namespace

TEST(LoginItemTest, OnWritesAWholeEntryAndOffRemovesIt)
{
    QTemporaryDir dir;
    LoginItem item(dir.filePath("autostart"), "/usr/bin/corvale");
    EXPECT_FALSE(item.isEnabled());
    ASSERT_TRUE(item.setEnabled(true).ok());
    EXPECT_TRUE(item.isEnabled());
    QSettings entry(item.entryPath(), QSettings::IniFormat);
    entry.beginGroup("Desktop Entry");
    EXPECT_EQ(entry.value("Type").toString(), "Application");
    EXPECT_EQ(entry.value("Exec").toString(), "/usr/bin/corvale");
    ASSERT_TRUE(item.setEnabled(false).ok());
    EXPECT_FALSE(QFile::exists(item.entryPath()));
    EXPECT_TRUE(item.setEnabled(false).ok()); // already off
}

TEST(LoginItemTest, AnEntryHiddenByTheDesktopIsOff)
{
    QTemporaryDir dir;
    LoginItem item(dir.path(), "corvale");
    const struct
    {
        QByteArray text;
        bool enabled;
    } cases[] = {
        {"[Desktop Entry]\nType=Application\nExec=corvale\n", true},
        {"[Desktop Entry]\nExec=corvale\nHidden=true\n", false},
        {"[Desktop Entry]\nExec=corvale\nHidden = true\n", false},
        {"[Desktop Entry]\nExec=corvale\nHidden=false\n", true},
        {"[Desktop Entry]\nExec=corvale\n[Desktop Action quit]\nHidden=true\n", true},
    };
    for (const auto& c : cases) {
        writeEntry(item.entryPath(), c.text);
        EXPECT_EQ(item.isEnabled(), c.enabled) << c.text.constData();
    }
    // Switching on again replaces the hidden entry.
    writeEntry(item.entryPath(), "[Desktop Entry]\nHidden=true\n");
    ASSERT_TRUE(item.setEnabled(true).ok());
    EXPECT_TRUE(item.isEnabled());
}

TEST(LoginItemTest, AFolderThatCannotBeMadeIsReported)
{
    QTemporaryDir dir;
    writeEntry(dir.filePath("file"), "not a folder");
    LoginItem item(dir.filePath("file/autostart"), "corvale");
    EXPECT_FALSE(item.setEnabled(true).ok());
    EXPECT_FALSE(item.isEnabled());
}
