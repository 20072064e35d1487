// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The live line of the headless tracker: what it shows, and that nothing a
// window title carries can act on the terminal or wrap the line.

#include "engine_test_support.h"
#include "shell/StatusLineText.h"

#include <gtest/gtest.h>

using namespace corvale;
using namespace corvale::testing;

namespace {

struct SanitizeCase
{
    const char* what;
    QString title;
    QString shown;
};

class Sanitize : public ::testing::TestWithParam<SanitizeCase>
{
};

TEST_P(Sanitize, LeavesNothingATerminalActsOn)
{
    const QString shown = StatusLineText::sanitized(GetParam().title);
    EXPECT_EQ(shown, GetParam().shown) << GetParam().what;
    for (const QChar c : shown) {
        EXPECT_GE(c.unicode(), 0x20) << GetParam().what;
        EXPECT_FALSE(c.unicode() >= 0x7f && c.unicode() <= 0x9f) << GetParam().what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, Sanitize,
    ::testing::Values(SanitizeCase{"plain text stays", QStringLiteral("Report – draft 2"),
                                   QStringLiteral("Report – draft 2")},
                      SanitizeCase{"a colour sequence loses its escape", QStringLiteral("\x1b[31mred\x1b[0m"),
                                   QStringLiteral("[31mred [0m")},
                      SanitizeCase{"a title-setting sequence with its bell",
                                   QStringLiteral("a\x1b]0;pwned\x07z"), QStringLiteral("a ]0;pwned z")},
                      SanitizeCase{"the one-byte C1 introducer", QString::fromUtf16(u"x\u009b2Jy"),
                                   QStringLiteral("x 2Jy")},
                      SanitizeCase{"tabs, line breaks and carriage returns",
                                   QStringLiteral("one\ttwo\r\nthree\n"), QStringLiteral("one two three")},
                      SanitizeCase{"bidirectional overrides and zero-width marks",
                                   QString::fromUtf16(u"abc\u202Edcb\u200B\u2028end"),
                                   QStringLiteral("abc dcb end")},
                      SanitizeCase{"an unpaired surrogate", QString(QChar(0xd800)) + QStringLiteral("ok"),
                                   QStringLiteral("ok")},
                      SanitizeCase{"a character outside the basic plane stays",
                                   QString::fromUtf16(u"mail \U0001F4E7"),
                                   QString::fromUtf16(u"mail \U0001F4E7")},
                      SanitizeCase{"nothing but controls", QStringLiteral("\x1b\x07\x08"), QString()}),
    [](const ::testing::TestParamInfo<SanitizeCase>& testCase) { return std::to_string(testCase.index); });

TEST(StatusLineColumns, AWideOrLongLineIsCutToTheTerminal)
{
    EXPECT_EQ(StatusLineText::fitToColumns(QStringLiteral("short"), 10), QStringLiteral("short"));
    EXPECT_EQ(StatusLineText::fitToColumns(QStringLiteral("0123456789ab"), 10), QStringLiteral("012345678…"));
    const QString wide = QString::fromUtf16(u"漢字漢字漢字");
    EXPECT_EQ(StatusLineText::columnsOf(wide), 12);
    const QString cut = StatusLineText::fitToColumns(wide, 8);
    EXPECT_EQ(cut, QString::fromUtf16(u"漢字漢…"));
    EXPECT_LE(StatusLineText::columnsOf(cut), 8);
    EXPECT_EQ(StatusLineText::columnsOf(QString::fromUtf16(u"e\u0301")), 1)
        << "a combining accent takes no column";
    EXPECT_EQ(StatusLineText::fitToColumns(QStringLiteral("abc"), 0), QString());
}

TEST(StatusLineCompose, ShowsTheFrontApplicationItsWindowTheWindowsTimeAndTheTotal)
{
    EngineRig rig;
    rig.bringToFront(kEditor, QStringLiteral("Notes\x1b]2;x\x07"));
    CVController& controller = rig.makeController();
    EXPECT_EQ(StatusLineText::compose(*rig.tracker), QStringLiteral("- | - | total 00:00:00"));
    controller.runControl().startTimer();
    rig.wait(20.0);
    rig.bringToFront(kBrowser, QStringLiteral("News"));
    rig.wait(65.0);
    EXPECT_EQ(StatusLineText::compose(*rig.tracker),
              QStringLiteral("Browser | News 00:01:05 | total 00:01:25"));
    rig.bringToFront(kEditor, QStringLiteral("Notes\x1b]2;x\x07"));
    rig.wait(1.0);
    // The stored name holds U+FFFD for the controls (this fake desktop does
    // not clean titles as the X11 layer does): nothing a terminal acts on.
    EXPECT_EQ(StatusLineText::compose(*rig.tracker),
              QStringLiteral("Editor | Notes\uFFFD]2;x\uFFFD 00:00:21 | total 00:01:26"));
}

TEST(StatusLineCompose, OnANarrowTerminalTheNamesAreShortenedNeverTheTimes)
{
    EngineRig rig;
    const ActiveApplication longApp{QStringLiteral("LibreOffice Writer Document Processor"), QString(), 700};
    rig.bringToFront(longApp, QStringLiteral("Quarterly report for the board of directors, final draft.odt"));
    rig.makeController().runControl().startTimer();
    rig.wait(75.0);
    EXPECT_EQ(StatusLineText::composeToFit(*rig.tracker, 200), StatusLineText::compose(*rig.tracker));
    for (int columns : {59, 79}) {
        const QString line = StatusLineText::composeToFit(*rig.tracker, columns);
        EXPECT_LE(StatusLineText::columnsOf(line), columns) << line.toStdString();
        EXPECT_TRUE(line.endsWith(QStringLiteral(" 00:01:15 | total 00:01:15"))) << line.toStdString();
        EXPECT_TRUE(line.startsWith(QStringLiteral("Libre"))) << line.toStdString();
        EXPECT_TRUE(line.contains(QStringLiteral("| Quarterly"))) << line.toStdString();
    }
    // Room for little more than the times: the names keep a column each.
    const QString tight = StatusLineText::composeToFit(*rig.tracker, 40);
    EXPECT_LE(StatusLineText::columnsOf(tight), 40);
    EXPECT_TRUE(tight.endsWith(QStringLiteral(" 00:01:15 | total 00:01:15"))) << tight.toStdString();
}

} // namespace
