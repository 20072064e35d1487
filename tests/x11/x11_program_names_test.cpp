// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// A window's program name is asked on every look at the front window and
// kept between asks: it must still follow a new WM_CLASS, an entry installed
// later (no sooner than the entries are looked at again) and an entry changed
// when the folders were read anew.

#include "platform/DesktopEntryNames.h"
#include "platform/fake/ManualClock.h"
#include "platform/x11/X11ClientWindow.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

class ProgramNames : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(QDir().mkpath(folder())); }

    QString folder() const { return root.filePath("applications"); }
    void application(const QString& file, const QString& name, const QString& wmClass)
    {
        QFile out(folder() + "/" + file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=true\nStartupWMClass=%2\n")
                      .arg(name, wmClass)
                      .toUtf8());
    }
    static X11ClientWindow window(const QString& instance, const QString& className)
    {
        X11ClientWindow window;
        window.wmInstance = instance;
        window.wmClass = className;
        return window;
    }

    QTemporaryDir root;
    ManualClock clock;
};

TEST_F(ProgramNames, aKeptNameFollowsTheClassAndTheEntries)
{
    application("tool.desktop", "Tool", "Tool");
    DesktopEntryNames names(clock, {folder()});
    X11ClientWindow tool = window("tool", "Tool");
    EXPECT_EQ(tool.programName(&names), "Tool");
    EXPECT_EQ(tool.programName(&names), "Tool");

    // The same window takes another class: its own name, not the kept one.
    tool.wmInstance = "other";
    tool.wmClass = "Other";
    EXPECT_EQ(tool.programName(&names), "Other");

    // Installed later: named once the folders may be looked at again.
    application("other.desktop", "Other Program", "Other");
    EXPECT_EQ(tool.programName(&names), "Other");
    clock.advance(DesktopEntryNames::kRecheckSeconds);
    EXPECT_EQ(tool.programName(&names), "Other Program");

    // An entry changed, and the folders read anew for another window's miss.
    X11ClientWindow kept = window("tool", "Tool");
    EXPECT_EQ(kept.programName(&names), "Tool");
    // Rewriting an entry leaves its folder's time alone; removing one changes it.
    application("tool.desktop", "Tool Renamed", "Tool");
    QFile::remove(folder() + "/other.desktop");
    clock.advance(DesktopEntryNames::kRecheckSeconds);
    const int reads = names.reads();
    EXPECT_EQ(window("none", "None").programName(&names), "None");
    ASSERT_EQ(names.reads(), reads + 1);
    EXPECT_EQ(kept.programName(&names), "Tool Renamed");
}

} // namespace
