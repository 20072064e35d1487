// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/ReportCommand.h"

#include "base/Localized.h"
#include "base/TimeText.h"
#include "cli/CliShownView.h"
#include "cli/CliViewDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "cli/HistoryRangeOptions.h"
#include "cli/HistoryReportCommand.h"
#include "cli/ProcessExit.h"
#include "cli/Utf8Output.h"
#include "mainwindow/Renderings.h"

#include <algorithm>

namespace corvale {

namespace {

const QString kUsage = QStringLiteral(
    "report [--db FILE] [--format table|json|html|rtf|tsv|text] [--search S] [--cutoff SECONDS] "
    "[--project NAME] [--today | --yesterday | --week | --month | --since DATE [--until DATE]]");

const QStringList kFormats = {QStringLiteral("table"), QStringLiteral("json"), QStringLiteral("html"),
                              QStringLiteral("rtf"),   QStringLiteral("tsv"),  QStringLiteral("text")};

// Largest first; equal times by name, so that the order does not depend on the store's.
std::vector<const TimeStoreNode*> largestFirst(const TimeStoreNodeList& nodes)
{
    // The times are read once, not at every comparison.
    struct Entry
    {
        double time;
        const TimeStoreNode* node;
    };
    std::vector<Entry> entries;
    entries.reserve(nodes.size());
    for (const auto& node : nodes)
        entries.push_back({node->activeTime(), node.get()});
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.time != b.time)
            return a.time > b.time;
        return a.node->renamedName() < b.node->renamedName();
    });
    std::vector<const TimeStoreNode*> sorted;
    sorted.reserve(entries.size());
    for (const Entry& entry : entries)
        sorted.push_back(entry.node);
    return sorted;
}

// The children the outline shows under a row: all windows of an application,
// the surviving ones of a pruned view, none for a window.
std::vector<const TimeStoreNode*> shownChildren(const TimeStoreNode& row)
{
    return largestFirst(row.children().value_or(TimeStoreNodeList{}));
}

qsizetype clockLength(double seconds)
{
    char clock[kClockTimeCapacity];
    return writeClockTime(clock, seconds) - clock;
}

QString rendering(const QString& format, const RenderedEntries& entries)
{
    if (format == QLatin1String("html"))
        return Renderings::html(entries);
    if (format == QLatin1String("rtf"))
        return QString::fromLatin1(Renderings::rtf(entries));
    if (format == QLatin1String("tsv"))
        return Renderings::tabSeparated(entries);
    return Renderings::plainText(entries);
}

} // namespace

QString ReportCommand::details()
{
    return localized("Prints the timers of the main database (or FILE): every application with its\n"
                     "time and, indented below it, the windows (documents) it was used with.\n"
                     "--project LABEL prints only the timers of that project (see 'corvale\n"
                     "projects'; an unknown label exits with status 2). --search S keeps the rows\n"
                     "whose name contains S, ignoring case, and the applications with such\n"
                     "windows, listing only those windows. --cutoff SECONDS hides the applications\n"
                     "and windows with less time; an application stays while one of its windows is\n"
                     "shown. The cutoff applies to the whole store, not to --project.\n"
                     "\n"
                     "--format table (the default) lists the rows largest first, with the time as\n"
                     "hh:mm:ss. json prints {\"version\", \"lastResetDate\", \"apps\": [{\"name\",\n"
                     "\"renamedName\", \"uuid\", \"activeTime\", \"branched\", \"windows\": [...]}]}:\n"
                     "version is the file's own (null for a flat file or no file), the date is ISO\n"
                     "8601 in UTC, renamedName is null unless the timer was renamed, uuid is\n"
                     "hexadecimal and activeTime is in seconds; a window that a project lists by\n"
                     "itself is a top-level entry without \"windows\". html, rtf, tsv and text print\n"
                     "every row with all its windows as copying them would, in the store's order.\n"
                     "\n"
                     "A missing database is an empty store, but a FILE given with --db must exist; an\n"
                     "unreadable one exits with status 2. The times include what a running (or\n"
                     "killed) tracker committed to the history after the database was last written;\n"
                     "while a tracker runs, standard error says so. Nothing is written.\n");
}

int ReportCommand::run(const QStringList& arguments)
{
    QStringList rest = arguments;
    const Result<std::optional<HistoryRange>> range = HistoryRangeOptions::take(rest, QDate::currentDate());
    if (!range) {
        Console::error(range.error() + QLatin1Char('\n') + localized("usage: corvale %1").arg(kUsage));
        return ExitStatus::Usage;
    }
    if (*range)
        return HistoryReportCommand::runReport(rest, **range);
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        rest,
        DatabaseArguments::Database | DatabaseArguments::Format | DatabaseArguments::Search |
            DatabaseArguments::Cutoff | DatabaseArguments::Project,
        0, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? kFormats.first() : parsed->format;
    if (!kFormats.contains(format)) {
        Console::error(localized("unknown format '%1'\nusage: corvale %2").arg(format, kUsage));
        return ExitStatus::Usage;
    }
    CliViewDocument document(*parsed);
    if (const std::optional<int> stop = document.open(kUsage))
        return ProcessExit::finish(*stop);

    const CliShownView& view = document.view();
    Utf8Output out([](QByteArrayView bytes) { Console::write(bytes); });
    if (format == QLatin1String("table"))
        table(view.topLevelContent(), out);
    else if (format == QLatin1String("json"))
        json(view.topLevelContent(), document.tracker().lastResetDate(), document.document().fileVersion(),
             out);
    else
        Console::out() << rendering(format, view.renderedEntries());
    out.flush();
    return ProcessExit::finish(ExitStatus::Success);
}

void ReportCommand::table(const TimeStoreNodeList& rows, Utf8Output& text)
{
    // The columns' widths first, then the lines: nothing is held for every
    // row of the store at once.
    const QByteArrayView indent("  ");
    const std::vector<const TimeStoreNode*> sortedRows = largestFirst(rows);
    // The clock form grows with the magnitude: the longest time is that of
    // the largest or of the most negative.
    double largest = 0.0;
    double smallest = 0.0;
    qsizetype nameWidth = 0;
    const auto measure = [&](const TimeStoreNode& node, bool indented) {
        const double time = node.activeTime();
        largest = std::max(largest, time);
        smallest = std::min(smallest, time);
        nameWidth = std::max(nameWidth, (indented ? indent.size() : 0) + node.renamedName().size());
    };
    for (const TimeStoreNode* row : sortedRows) {
        measure(*row, false);
        for (const std::shared_ptr<TimeStoreNode>& child : row->children().value_or(TimeStoreNodeList{}))
            measure(*child, true);
    }
    const qsizetype timeWidth = std::max(clockLength(largest), clockLength(smallest));
    char clock[kClockTimeCapacity];
    const auto line = [&](const TimeStoreNode& node, bool indented) {
        const QString& name = node.renamedName();
        if (indented)
            text.append(indent);
        text.appendSingleLine(name);
        const qsizetype clockSize = writeClockTime(clock, node.activeTime()) - clock;
        const qsizetype shownUnits = (indented ? indent.size() : 0) + name.size();
        text.append(' ', nameWidth - shownUnits + 2 + timeWidth - clockSize);
        text.append(QByteArrayView(clock, clockSize));
        text.append('\n');
    };
    for (const TimeStoreNode* row : sortedRows) {
        line(*row, false);
        for (const TimeStoreNode* child : shownChildren(*row))
            line(*child, true);
    }
}

namespace {

// Indentation, four spaces a level, for the deepest member: a window's.
constexpr QByteArrayView kIndent("                        ");

// A member's key at that depth, after the previous member when there is one.
void appendKey(Utf8Output& out, int depth, QByteArrayView key, bool first = false)
{
    if (!first)
        out.append(",\n");
    out.append(kIndent.first(4 * depth));
    out.append('"');
    out.append(key);
    out.append("\": ");
}

// A row as an object of the "apps" array (at depth 2), with its windows when it
// has any, or a window as an object of a "windows" array (at depth 4).
void appendNodeObject(Utf8Output& out, const TimeStoreNode& node, int depth, bool topLevel)
{
    out.append(kIndent.first(4 * depth));
    out.append("{\n");
    const int members = depth + 1;
    appendKey(out, members, QByteArrayView("activeTime"), true);
    out.appendJsonNumber(node.activeTime());
    appendKey(out, members, QByteArrayView("branched"));
    out.append(node.branched() ? "true" : "false");
    appendKey(out, members, QByteArrayView("name"));
    out.appendJsonString(node.name());
    appendKey(out, members, QByteArrayView("renamedName"));
    if (const std::optional<QString>& renamed = node.renamedNameStorage())
        out.appendJsonString(*renamed);
    else
        out.append("null");
    appendKey(out, members, QByteArrayView("uuid"));
    out.append('"');
    out.appendHex(node.uuid());
    out.append('"');
    if (topLevel) {
        if (const std::optional<TimeStoreNodeList> children = node.children()) {
            appendKey(out, members, QByteArrayView("windows"));
            out.append("[\n");
            const std::vector<const TimeStoreNode*> windows = largestFirst(*children);
            for (std::size_t i = 0; i < windows.size(); ++i) {
                appendNodeObject(out, *windows[i], depth + 2, false);
                out.append(i + 1 < windows.size() ? ",\n" : "\n");
            }
            out.append(kIndent.first(4 * members));
            out.append(']');
        }
    }
    out.append('\n');
    out.append(kIndent.first(4 * depth));
    out.append('}');
}

} // namespace

void ReportCommand::json(const TimeStoreNodeList& rows, const QDateTime& lastResetDate,
                         const std::optional<QString>& fileVersion, Utf8Output& out)
{
    const std::vector<const TimeStoreNode*> apps = largestFirst(rows);
    out.append("{\n    \"apps\": [\n");
    for (std::size_t i = 0; i < apps.size(); ++i) {
        appendNodeObject(out, *apps[i], 2, true);
        out.append(i + 1 < apps.size() ? ",\n" : "\n");
    }
    out.append("    ],\n    \"lastResetDate\": ");
    out.appendJsonString(lastResetDate.toUTC().toString(Qt::ISODate));
    out.append(",\n    \"version\": ");
    if (fileVersion)
        out.appendJsonString(*fileVersion);
    else
        out.append("null");
    out.append("\n}\n");
}

} // namespace corvale
