// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/Renderings.h"
#include "mainwindow/RtfWriter.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace corvale;

namespace {

RenderedEntries editorAndInbox()
{
    RenderedEntry editor{
        {"Editor", "Ed", "01:00:00"}, true, {{"Report", "Report", "00:30:00"}, {"Notes", "N", "00:10:00"}}};
    RenderedEntry inbox{{"Inbox", "Inbox", "00:05:00"}, false, {}};
    return {editor, inbox};
}

const QString kHostile[] = {
    QStringLiteral("<script>alert(\"x\")</script> & <b>co</b>"),
    QStringLiteral("{\\rtf1 evil} \\par \\'e9 }{"),
    QStringLiteral("C:\\Users\\me\\\"quoted\""),
    QString::fromUtf8("caf\u00e9 \U0001F600 na\u00efve"),
    QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd \u0645\u0631\u062d\u0628\u0627 \u202etxt.exe"),
};

RenderedEntries hostileEntries()
{
    RenderedEntries entries;
    for (const QString& name : kHostile) {
        const QString window = name + QStringLiteral(" window");
        entries.push_back(
            {{name, name + QStringLiteral(" shown"), "00:00:01"}, true, {{window, window, "00:00:02"}}});
    }
    return entries;
}

QString htmlEscaped(QString s)
{
    return s.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;").replace('"', "&quot;");
}

// Runs a program over a file; the standard output, or nothing when it cannot run.
std::optional<QByteArray> runOn(const QString& program, const QStringList& arguments,
                                QByteArray* errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return std::nullopt;
    if (errors)
        *errors = process.readAllStandardError();
    return process.readAllStandardOutput();
}

} // namespace

TEST(Renderings, LayoutOfAnApplicationWithWindowsAndOfAWindowEntry)
{
    const RenderedEntries entries = editorAndInbox();
    EXPECT_EQ(Renderings::html(entries),
              "<html><body><style>body { font-family: helvetica; }</style><table>"
              "<tr><th>Application</th><th>Window</th><th>Original Name</th><th>Time</th></tr>\n"
              "<tr><td>Editor</td><td></td><td>Ed</td><td>01:00:00</td></tr>\n"
              "<tr><td>Editor</td><td>Report</td><td>Report</td><td>00:30:00</td></tr>\n"
              "<tr><td>Editor</td><td>Notes</td><td>N</td><td>00:10:00</td></tr>\n"
              "\n"
              "<tr><td>Inbox</td><td></td><td>Inbox</td><td>00:05:00</td></tr>\n"
              "\n"
              "</table></body></html>");
    // A window entry gets a row like an application without windows.
    EXPECT_EQ(Renderings::tabSeparated(entries), "Editor\t\tEd\t01:00:00\n"
                                                 "Editor\tReport\tReport\t00:30:00\n"
                                                 "Editor\tNotes\tN\t00:10:00\n"
                                                 "\n"
                                                 "Inbox\t\tInbox\t00:05:00\n"
                                                 "\n");
    EXPECT_EQ(Renderings::plainText(entries), "Ed, 01:00:00 - Editor\nInbox, 00:05:00\n");
}

TEST(Renderings, NoEntriesGiveTheHeadingOnlyOrEmptyText)
{
    EXPECT_EQ(Renderings::html({}),
              "<html><body><style>body { font-family: helvetica; }</style><table>"
              "<tr><th>Application</th><th>Window</th><th>Original Name</th><th>Time</th></tr>\n"
              "</table></body></html>");
    EXPECT_EQ(Renderings::tabSeparated({}), QString());
    EXPECT_EQ(Renderings::plainText({}), QString());
    EXPECT_TRUE(Renderings::rtf({}).contains("Original Name"));
}

TEST(Renderings, HostileNamesStayTextInHtml)
{
    const QString html = Renderings::html(hostileEntries());
    for (const QString& name : kHostile) {
        EXPECT_TRUE(html.contains("<td>" + htmlEscaped(name) + "</td>")) << name.toStdString();
        EXPECT_TRUE(html.contains("<td>" + htmlEscaped(name + " window") + "</td>"));
    }
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_FALSE(html.contains("<b>"));
    // Only the fixed markup remains: every '<' opens one of our own tags.
    const QRegularExpression tag("<(/?)([a-z]+)");
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QString name = it.next().captured(2);
        EXPECT_TRUE(QStringList({"html", "body", "style", "table", "tr", "th", "td"}).contains(name))
            << name.toStdString();
    }
}

TEST(Renderings, TabsAndLineBreaksInNamesDoNotAddFieldsOrLines)
{
    RenderedEntries entries{
        {{"A\tB\nC", "Shown\r\nName", "00:00:01"}, true, {{"W\u2028X", "W\u2028X", "00:00:02"}}}};
    EXPECT_EQ(Renderings::tabSeparated(entries), "A B C\t\tShown  Name\t00:00:01\n"
                                                 "A B C\tW X\tW X\t00:00:02\n\n");
    EXPECT_EQ(Renderings::plainText(entries), "Shown  Name, 00:00:01 - A B C\n");
}

TEST(Renderings, HostileNamesKeepTheirFieldsInTheTextRenderings)
{
    const RenderedEntries entries = hostileEntries();
    const QStringList lines = Renderings::tabSeparated(entries).split('\n');
    ASSERT_EQ(lines.size(), qsizetype(3 * entries.size() + 1));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QStringList app = lines[qsizetype(3 * i)].split('\t');
        const QStringList window = lines[qsizetype(3 * i + 1)].split('\t');
        EXPECT_EQ(app, QStringList({kHostile[i], "", kHostile[i] + " shown", "00:00:01"}));
        EXPECT_EQ(window,
                  QStringList({kHostile[i], kHostile[i] + " window", kHostile[i] + " window", "00:00:02"}));
        EXPECT_TRUE(lines[qsizetype(3 * i + 2)].isEmpty());
    }
    const QStringList text = Renderings::plainText(entries).split('\n');
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(text[qsizetype(i)], kHostile[i] + " shown, 00:00:01 - " + kHostile[i]);
}

TEST(Renderings, RtfEscapesEverythingOutsidePrintableAscii)
{
    struct Case
    {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {"plain", "plain"},
        {"a\\b{c}", "a\\\\b\\{c\\}"},
        {"tab\there", "tab\\tab here"},
        {"line\nbreak", "line break"},
        {QString::fromUtf8("caf\u00e9s"), "caf{\\u233?}s"},
        {QString::fromUtf8("\u2013"), "{\\u8211?}"},
        {QString::fromUtf8("\uffff\u8000"), "{\\u-1?\\u-32768?}"},
        // One escape per UTF-16 unit: the surrogate pair of an astral character.
        {QString::fromUtf8("\U0001F600!"), "{\\u-10179?\\u-8704?}!"},
        {QString::fromUtf8("\u05e9\u05dc \u05d5"), "{\\u1513?\\u1500?} {\\u1493?}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RtfWriter::escaped(c.text), c.rtf) << c.text.toStdString();
}

TEST(Renderings, RtfIsAsciiWithBalancedGroups)
{
    const QByteArray rtf = Renderings::rtf(hostileEntries());
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const char c = rtf[i];
        ASSERT_GT(static_cast<unsigned char>(c), 0) << i;
        ASSERT_LT(static_cast<unsigned char>(c), 0x80) << i;
        if (c == '\\') {
            ++i; // an escaped character or the first letter of a control word
            continue;
        }
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
            ASSERT_GE(depth, 0) << i;
            if (depth == 0) {
                EXPECT_EQ(rtf.mid(i + 1).trimmed(), QByteArray()) << "text after the document";
            }
        }
    }
    EXPECT_EQ(depth, 0);
}

TEST(Renderings, AnRtfReaderFindsTheHostileNames)
{
    const QString unrtf = QStandardPaths::findExecutable("unrtf");
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("rows.rtf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Renderings::rtf(hostileEntries()));
    }

    // The text form shows ASCII as it stands (and '?' for everything else).
    QByteArray errors;
    const std::optional<QByteArray> text = runOn(unrtf, {"--text", path}, &errors);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(errors.trimmed().isEmpty()) << errors.toStdString();
    // The reader writes escaped characters at the start of a cell before the
    // cell's separator, so cells are compared without their separators.
    const QByteArray cellText = QByteArray(*text).replace('\t', "").replace('\n', "");
    for (const QString& name : {kHostile[0], kHostile[1], kHostile[2]}) {
        EXPECT_TRUE(cellText.contains(name.toUtf8())) << name.toStdString();
        EXPECT_TRUE(cellText.contains((name + " shown").toUtf8())) << name.toStdString();
    }
    for (const char* heading : {"Application", "Window", "Original Name", "Time"})
        EXPECT_TRUE(text->contains(heading));

    // The HTML form carries every character, as references that Python decodes.
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    const std::optional<QByteArray> html = runOn(unrtf, {"--html", path});
    ASSERT_TRUE(html.has_value());
    const QString decodeScript =
        QStringLiteral("import html, re, sys\n"
                       "s = open(sys.argv[1], encoding='utf-8').read()\n"
                       "s = s[s.index('<body>'):]\n"
                       "s = re.sub(r'<[^>]*>|\\n', '', s)\n"
                       "def pair(m):\n"
                       "    h, l = int(m[1]), int(m[2])\n"
                       "    if 0xD800 <= h < 0xDC00 <= l < 0xE000:\n"
                       "        return chr(0x10000 + ((h - 0xD800) << 10) + l - 0xDC00)\n"
                       "    return m[0]\n"
                       "s = re.sub(r'&#(5[5-6]\\d{3});&#(5[6-7]\\d{3});', pair, s)\n"
                       "s = html.unescape(s).replace('\\xa0', ' ')\n"
                       "sys.stdout.buffer.write(s.encode('utf-8'))\n");
    const QString htmlPath = dir.filePath("rows.html");
    {
        QFile file(htmlPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*html);
    }
    const std::optional<QByteArray> decoded = runOn(python, {"-c", decodeScript, htmlPath});
    ASSERT_TRUE(decoded.has_value());
    const QString cells = QString::fromUtf8(*decoded);
    for (const QString& name : kHostile)
        EXPECT_TRUE(cells.contains(name + " shown")) << name.toStdString() << " in " << cells.toStdString();
}
