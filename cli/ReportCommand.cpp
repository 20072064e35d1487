#include "cli/ReportCommand.h"

#include "cli/CliShownView.h"
#include "cli/CliViewDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "mainwindow/Renderings.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace corvale {

namespace {

const QString kUsage = QStringLiteral(
    "report [--db FILE] [--format table|json|html|rtf|tsv|text] [--search S] [--cutoff SECONDS] "
    "[--project NAME]");

const QStringList kFormats = {QStringLiteral("table"), QStringLiteral("json"), QStringLiteral("html"),
                              QStringLiteral("rtf"),   QStringLiteral("tsv"),  QStringLiteral("text")};

// Largest first; equal times by name, so that the order does not depend on the store's.
std::vector<const TimeStoreNode*> largestFirst(const TimeStoreNodeList& nodes)
{
    std::vector<const TimeStoreNode*> sorted;
    sorted.reserve(nodes.size());
    for (const auto& node : nodes)
        sorted.push_back(node.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const TimeStoreNode* a, const TimeStoreNode* b) {
        if (a->activeTime() != b->activeTime())
            return a->activeTime() > b->activeTime();
        return a->renamedName() < b->renamedName();
    });
    return sorted;
}

// The children the outline shows under a row: all windows of an application,
// the surviving ones of a pruned view, none for a window.
std::vector<const TimeStoreNode*> shownChildren(const TimeStoreNode& row)
{
    return largestFirst(row.children().value_or(TimeStoreNodeList{}));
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
    return QStringLiteral("Prints the timers of the main database (or FILE): every application with its\n"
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
                          "A missing database is an empty store, but a FILE given with --db must exist;\n"
                          "an unreadable one exits with status 2. While a tracker runs, the times are\n"
                          "those of its last save (it saves every 15 minutes and when it stops), and\n"
                          "standard error says so. Nothing is written.\n");
}

int ReportCommand::run(const QStringList& arguments)
{
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        arguments,
        DatabaseArguments::Database | DatabaseArguments::Format | DatabaseArguments::Search |
            DatabaseArguments::Cutoff | DatabaseArguments::Project,
        0, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? kFormats.first() : parsed->format;
    if (!kFormats.contains(format)) {
        Console::error(QStringLiteral("unknown format '%1'\nusage: corvale %2").arg(format, kUsage));
        return ExitStatus::Usage;
    }
    CliViewDocument document(*parsed);
    if (const std::optional<int> stop = document.open(kUsage))
        return *stop;

    const CliShownView& view = document.view();
    if (format == QLatin1String("table"))
        Console::out() << table(view.topLevelContent());
    else if (format == QLatin1String("json"))
        Console::out() << QString::fromUtf8(json(view.topLevelContent(), document.tracker().lastResetDate(),
                                                 document.document().fileVersion()));
    else
        Console::out() << rendering(format, view.renderedEntries());
    return ExitStatus::Success;
}

QString ReportCommand::table(const TimeStoreNodeList& rows)
{
    struct Line
    {
        QString name;
        QString time;
    };
    std::vector<Line> lines;
    // A title holding a line break or a tab must not break the table.
    const auto line = [](const TimeStoreNode& node, const QString& indent) {
        return Line{indent + Renderings::singleLine(node.renamedName()), node.activeTimeString()};
    };
    for (const TimeStoreNode* row : largestFirst(rows)) {
        lines.push_back(line(*row, QString()));
        for (const TimeStoreNode* child : shownChildren(*row))
            lines.push_back(line(*child, QStringLiteral("  ")));
    }
    qsizetype nameWidth = 0;
    qsizetype timeWidth = 0;
    for (const Line& entry : lines) {
        nameWidth = std::max(nameWidth, entry.name.size());
        timeWidth = std::max(timeWidth, entry.time.size());
    }
    QString text;
    for (const Line& entry : lines)
        text += entry.name.leftJustified(nameWidth) + QStringLiteral("  ") +
                entry.time.rightJustified(timeWidth) + QLatin1Char('\n');
    return text;
}

QJsonObject ReportCommand::nodeObject(const TimeStoreNode& node)
{
    QJsonObject object;
    object.insert(QStringLiteral("name"), node.name());
    object.insert(QStringLiteral("renamedName"), node.renamedNameStorage()
                                                     ? QJsonValue(*node.renamedNameStorage())
                                                     : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("uuid"), QString::fromLatin1(node.uuid().toHex()));
    object.insert(QStringLiteral("activeTime"), node.activeTime());
    object.insert(QStringLiteral("branched"), node.branched());
    return object;
}

QByteArray ReportCommand::json(const TimeStoreNodeList& rows, const QDateTime& lastResetDate,
                               const std::optional<QString>& fileVersion)
{
    QJsonArray apps;
    for (const TimeStoreNode* row : largestFirst(rows)) {
        QJsonObject object = nodeObject(*row);
        if (row->children()) {
            QJsonArray windows;
            for (const TimeStoreNode* child : shownChildren(*row))
                windows.append(nodeObject(*child));
            object.insert(QStringLiteral("windows"), windows);
        }
        apps.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"),
                fileVersion ? QJsonValue(*fileVersion) : QJsonValue(QJsonValue::Null));
    root.insert(QStringLiteral("lastResetDate"), lastResetDate.toUTC().toString(Qt::ISODate));
    root.insert(QStringLiteral("apps"), apps);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace corvale
