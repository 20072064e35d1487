// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The four public renderings of copied or dragged rows: an HTML table, the
// same table as RTF, tab-separated text and plain text. They are built from
// the top-level entries found for the rows (applications with their windows,
// or windows whose application is not among the rows), in the order given.

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace corvale {

// What a rendering shows of one node.
struct RenderedNode
{
    QString name;        // the recorded name
    QString renamedName; // the name shown to the user
    QString activeTimeString;
};

struct RenderedEntry
{
    RenderedNode node;
    bool isApplication = false;
    std::vector<RenderedNode> children; // the windows of an application
};

using RenderedEntries = std::vector<RenderedEntry>;

namespace Renderings {

// Every name is escaped, so that titles holding markup stay text.
QString html(const RenderedEntries& entries);
// A valid RTF document whatever the names hold (see RtfWriter).
QByteArray rtf(const RenderedEntries& entries);
// Application rows and their window rows, an empty line after each group. A
// window entry gets an application-style row of its own: its name, an empty
// window column, its shown name and its time, as in the HTML table.
QString tabSeparated(const RenderedEntries& entries);
// One line per entry: shown name, time and, when they differ, the recorded name.
QString plainText(const RenderedEntries& entries);

// Tabs and line breaks inside a name would add columns or lines to the text
// renderings; they become blanks there.
QString singleLine(const QString& text);

// The headings of the HTML and RTF tables' columns, in the user's language:
// application, window, original name, time.
std::array<QString, 4> columnHeadings();

// The rows (entries and their children) and the characters of all their
// fields, for making room for a rendering at once.
std::size_t rowCount(const RenderedEntries& entries);
std::size_t textLength(const RenderedEntries& entries);

} // namespace Renderings
} // namespace corvale
