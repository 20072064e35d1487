// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Program names from desktop entries: the names each desktop gives one
// program (a Wayland app id, GNOME's desktop-file id, an X11 WM_CLASS, an
// Xwayland class as app id) lead to the same Name=, from entries made in
// temporary XDG data folders.

#include "platform/DesktopEntryNames.h"
#include "platform/fake/ManualClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

class DesktopEntries : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        qputenv("XDG_DATA_HOME", root.filePath(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_DIRS", (root.filePath(QStringLiteral("local")) + QLatin1Char(':') +
                                  root.filePath(QStringLiteral("system")))
                                     .toUtf8());
    }

    void entry(const QString& folder, const QString& file, const QString& body)
    {
        const QString path = root.filePath(folder + QStringLiteral("/applications/") + file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(body.toUtf8());
    }
    void application(const QString& folder, const QString& file, const QString& name,
                     const QString& more = {})
    {
        entry(folder, file,
              QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\n%2").arg(name, more));
    }

    QTemporaryDir root;
    ManualClock clock;
};

TEST_F(DesktopEntries, eachDesktopsNameForAProgramLeadsToItsEntry)
{
    const QString system = QStringLiteral("system");
    application(system, QStringLiteral("debian-xterm.desktop"), QStringLiteral("XTerm"),
                QStringLiteral("StartupWMClass=XTerm\n"));
    application(system, QStringLiteral("org.gnome.TextEditor.desktop"), QStringLiteral("Text Editor"),
                QStringLiteral("Name[de]=Texteditor\n"));
    application(system, QStringLiteral("firefox-esr.desktop"), QStringLiteral("Firefox ESR"),
                QStringLiteral("StartupWMClass=Firefox-esr\n"));
    application(system, QStringLiteral("kde/konsole.desktop"), QStringLiteral("Konsole"));
    application(system, QStringLiteral("chromium.desktop"), QStringLiteral("Chromium"),
                QStringLiteral("StartupWMClass=chromium\n"));
    application(QStringLiteral("home"), QStringLiteral("chrome-abc-Default.desktop"),
                QStringLiteral("Web\\sMail"), QStringLiteral("StartupWMClass=crx_abc\n"));
    application(system, QStringLiteral("foot.desktop"), QStringLiteral("Foot"),
                QStringLiteral("[Desktop Action server]\nName=Foot Server\n"));
    application(system, QStringLiteral("com.corvale.Corvale.desktop"), QStringLiteral("Corvale"),
                QStringLiteral("StartupWMClass=Corvale\n"));
    entry(system, QStringLiteral("web-link.desktop"),
          QStringLiteral("[Desktop Entry]\nType=Link\nName=A link\nURL=https://example.org\n"));
    application(system, QStringLiteral("nameless.desktop"), QString());

    DesktopEntryNames names(clock);
    struct Case
    {
        const char* appId; // or the WM_CLASS instance with a class
        const char* className;
        const char* expected;
    };
    const Case appIds[] = {
        {"org.gnome.TextEditor", nullptr, "Text Editor"}, // the unlocalized name
        {"debian-xterm", nullptr, "XTerm"},               // GNOME's desktop-file id
        {"kde-konsole", nullptr, "Konsole"},              // an entry in a subfolder
        {"XTerm", nullptr, "XTerm"},                      // an Xwayland window on wlroots: its class
        {"xterm", nullptr, "XTerm"},                      // the same class, lower-cased by KWin
        {"Foot", nullptr, "Foot"},                        // the file name in another case
        {"com.corvale.Corvale", nullptr, "Corvale"},      // our own window, native
        {"web-link", nullptr, ""},                        // not an application
        {"nameless", nullptr, ""},
        {"corvale-native", nullptr, ""}, // no entry: the caller keeps the app id
        {"", nullptr, ""},
    };
    for (const Case& c : appIds)
        EXPECT_EQ(names.nameForAppId(QString::fromUtf8(c.appId)), QString::fromUtf8(c.expected)) << c.appId;

    const Case windowClasses[] = {
        {"xterm", "XTerm", "XTerm"},
        {"xterm", "CorvaleA", ""}, // started with a class of its own: not the program's entry
        {"Navigator", "Firefox-esr", "Firefox ESR"},
        {"crx_abc", "Chromium", "Web Mail"}, // the instance first: a web application of the browser
        {"chromium", "Chromium", "Chromium"},
        {"konsole", "Konsole", ""},                // a desktop-file id with a folder prefix is not a class
        {"corvale-desktop", "Corvale", "Corvale"}, // our own window under X11
        {"foot", "foot", "Foot"},                  // no StartupWMClass: the file name
        {"CorvaleA", "CorvaleA", ""},
        {"", "", ""},
    };
    for (const Case& c : windowClasses)
        EXPECT_EQ(names.nameForWindowClass(QString::fromUtf8(c.appId), QString::fromUtf8(c.className)),
                  QString::fromUtf8(c.expected))
            << c.appId << " " << c.className;
    EXPECT_EQ(names.reads(), 1) << "the folders are read once";
}

TEST_F(DesktopEntries, whereTwoEntriesMatchTheEarlierFolderAndTheShownEntryWin)
{
    application(QStringLiteral("system"), QStringLiteral("org.example.Editor.desktop"),
                QStringLiteral("Editor"));
    application(QStringLiteral("home"), QStringLiteral("org.example.Editor.desktop"),
                QStringLiteral("My Editor"));
    // The user's hidden copy removes the system's entry.
    application(QStringLiteral("system"), QStringLiteral("org.example.Gone.desktop"), QStringLiteral("Gone"));
    entry(QStringLiteral("home"), QStringLiteral("org.example.Gone.desktop"),
          QStringLiteral("[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\n"));
    // Two entries claim one class: a folder earlier in XDG_DATA_DIRS wins, then the one shown in menus.
    application(QStringLiteral("system"), QStringLiteral("tool-a.desktop"), QStringLiteral("Tool A"),
                QStringLiteral("StartupWMClass=Tool\n"));
    application(QStringLiteral("local"), QStringLiteral("tool-b.desktop"), QStringLiteral("Tool B"),
                QStringLiteral("StartupWMClass=Tool\n"));
    application(QStringLiteral("system"), QStringLiteral("helper.desktop"), QStringLiteral("Helper settings"),
                QStringLiteral("StartupWMClass=Helper\nNoDisplay=true\n"));
    application(QStringLiteral("system"), QStringLiteral("helper-main.desktop"), QStringLiteral("Helper"),
                QStringLiteral("StartupWMClass=Helper\n"));
    application(QStringLiteral("system"), QStringLiteral("twin-b.desktop"), QStringLiteral("Twin B"),
                QStringLiteral("StartupWMClass=Twin\n"));
    application(QStringLiteral("system"), QStringLiteral("twin-a.desktop"), QStringLiteral("Twin A"),
                QStringLiteral("StartupWMClass=Twin\n"));

    DesktopEntryNames names(clock);
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.Editor")), QStringLiteral("My Editor"));
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.Gone")), QString());
    EXPECT_EQ(names.nameForWindowClass(QStringLiteral("tool"), QStringLiteral("Tool")),
              QStringLiteral("Tool B"));
    EXPECT_EQ(names.nameForWindowClass(QStringLiteral("helper"), QStringLiteral("Helper")),
              QStringLiteral("Helper"));
    EXPECT_EQ(names.nameForWindowClass(QStringLiteral("twin"), QStringLiteral("Twin")),
              QStringLiteral("Twin A"))
        << "otherwise the first id in order, whatever order the folder lists them in";
}

TEST_F(DesktopEntries, aProgramInstalledLaterIsNamedAfterTheNextLookAtTheFolders)
{
    application(QStringLiteral("system"), QStringLiteral("org.example.Old.desktop"), QStringLiteral("Old"));
    DesktopEntryNames names(clock);
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.New")), QString());
    clock.advance(DesktopEntryNames::kRecheckSeconds);
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.New")), QString());
    EXPECT_EQ(names.reads(), 1) << "nothing changed in the folders: nothing read again";

    application(QStringLiteral("home"), QStringLiteral("org.example.New.desktop"), QStringLiteral("New"));
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.New")), QString()) << "at most so often";
    for (int i = 0; i < 100; ++i)
        names.nameForAppId(QStringLiteral("org.example.New"));
    clock.advance(DesktopEntryNames::kRecheckSeconds);
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.New")), QStringLiteral("New"));
    EXPECT_EQ(names.nameForAppId(QStringLiteral("org.example.Old")), QStringLiteral("Old"));
    EXPECT_EQ(names.reads(), 2);
}

} // namespace
