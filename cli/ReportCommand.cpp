#include "cli/ReportCommand.h"

#include "Classes/CVUUIDManager.h"
#include "Classes/TimeStoreApp.h"
#include "cli/CliDocument.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

namespace corvale {

namespace {

const QString kUsage = QStringLiteral("report [--db FILE] [--format table|json]");

// Largest first; equal times by name, so that the order does not depend on the store's.
template <typename Node> std::vector<Node*> largestFirst(const std::vector<std::shared_ptr<Node>>& nodes)
{
    std::vector<Node*> sorted;
    sorted.reserve(nodes.size());
    for (const auto& node : nodes)
        sorted.push_back(node.get());
    std::stable_sort(sorted.begin(), sorted.end(), [](const Node* a, const Node* b) {
        if (a->activeTime() != b->activeTime())
            return a->activeTime() > b->activeTime();
        return a->renamedName() < b->renamedName();
    });
    return sorted;
}

} // namespace

QString ReportCommand::details()
{
    return QStringLiteral(
        "Reads the main database (or FILE) and prints every application with its\n"
        "windows, largest first. 'table' (the default) shows the name the user gave\n"
        "(or the timed name) and the time as hh:mm:ss. 'json' prints\n"
        "{\"version\", \"lastResetDate\", \"apps\": [{\"name\", \"renamedName\", \"uuid\",\n"
        "\"activeTime\", \"branched\", \"windows\": [...]}]}: version is the file's own\n"
        "(null for a flat file or no file), the date is ISO 8601 in UTC, renamedName\n"
        "is null unless the user renamed the timer, uuid is hexadecimal and\n"
        "activeTime is in seconds. A missing database is an empty store; an\n"
        "unreadable one exits with status 2. Nothing is written.\n");
}

int ReportCommand::run(const QStringList& arguments)
{
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        arguments, DatabaseArguments::Database | DatabaseArguments::Format, 0, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? QStringLiteral("table") : parsed->format;
    if (format != QLatin1String("table") && format != QLatin1String("json")) {
        Console::error(QStringLiteral("unknown format '%1'\nusage: corvale %2").arg(format, kUsage));
        return ExitStatus::Usage;
    }
    // A report changes no file: the registry entries of the loaded nodes are never written.
    CVUUIDManager::sharedUUIDManager().beginDeferringWrites();
    CliDocument document(*parsed);
    if (const std::optional<int> stop = document.loadMainDatabase(CliDocument::Unreadable::Refuse))
        return *stop;
    if (format == QLatin1String("json"))
        Console::out() << QString::fromUtf8(json(document.tracker(), document.fileVersion()));
    else
        Console::out() << table(document.tracker());
    return ExitStatus::Success;
}

QString ReportCommand::table(const TimeTracker& tracker)
{
    struct Line
    {
        QString name;
        QString time;
    };
    std::vector<Line> lines;
    for (const TimeStoreApp* app : largestFirst(tracker.fullTimeSet())) {
        lines.push_back({app->renamedName(), app->activeTimeString()});
        for (const TimeStoreWindow* window : largestFirst(app->windows()))
            lines.push_back({QStringLiteral("  ") + window->renamedName(), window->activeTimeString()});
    }
    qsizetype nameWidth = 0;
    qsizetype timeWidth = 0;
    for (const Line& line : lines) {
        nameWidth = std::max(nameWidth, line.name.size());
        timeWidth = std::max(timeWidth, line.time.size());
    }
    QString text;
    for (const Line& line : lines)
        text += line.name.leftJustified(nameWidth) + QStringLiteral("  ") +
                line.time.rightJustified(timeWidth) + QLatin1Char('\n');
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

QByteArray ReportCommand::json(const TimeTracker& tracker, const std::optional<QString>& fileVersion)
{
    QJsonArray apps;
    for (const TimeStoreApp* app : largestFirst(tracker.fullTimeSet())) {
        QJsonObject object = nodeObject(*app);
        QJsonArray windows;
        for (const TimeStoreWindow* window : largestFirst(app->windows()))
            windows.append(nodeObject(*window));
        object.insert(QStringLiteral("windows"), windows);
        apps.append(object);
    }
    QJsonObject root;
    root.insert(QStringLiteral("version"),
                fileVersion ? QJsonValue(*fileVersion) : QJsonValue(QJsonValue::Null));
    root.insert(QStringLiteral("lastResetDate"), tracker.lastResetDate().toUTC().toString(Qt::ISODate));
    root.insert(QStringLiteral("apps"), apps);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

} // namespace corvale
