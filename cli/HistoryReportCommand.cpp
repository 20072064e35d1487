// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/HistoryReportCommand.h"

#include "base/Localized.h"
#include "cli/AllMachinesReport.h"
#include "cli/CliDocument.h"
#include "cli/CliHistory.h"
#include "cli/CliSharedHistories.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "cli/DatabaseArguments.h"
#include "history/HistoryReport.h"
#include "mainwindow/Renderings.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <algorithm>
#include <variant>

namespace corvale {

namespace {

const QString kReportUsage = QStringLiteral(
    "report (--today | --yesterday | --week | --month | --since DATE [--until DATE]) [--db FILE] "
    "[--format table|json|csv] [--all-machines | --machine NAME]");
const QString kTimelineUsage = QStringLiteral(
    "timeline [--day DATE] [--db FILE] [--format table|json] [--all-machines | --machine NAME]");

// The intervals of the days, or an exit status after the message.
std::variant<std::vector<HistoryInterval>, int> readDays(const DatabaseArguments& parsed,
                                                         const HistoryRange& range)
{
    CliDocument document(parsed);
    Result<std::unique_ptr<HistoryStore>> store = CliHistory::openForReading(document);
    if (!store) {
        Console::error(localized("cannot read the history: %1").arg(store.error()));
        return ExitStatus::Usage;
    }
    if (!*store)
        return std::vector<HistoryInterval>{};
    const HistoryReport::Span span = HistoryReport::daysSpan(range.first, range.last);
    Result<std::vector<HistoryInterval>> found = (*store)->intervals(span.startMs, span.endMs);
    if (!found) {
        Console::error(localized("cannot read the history: %1").arg(found.error()));
        return ExitStatus::Usage;
    }
    return std::move(*found);
}

// Each chosen machine's intervals of the days, or an exit status after the message.
std::variant<std::vector<MachineIntervals>, int>
readMachineDays(const DatabaseArguments& parsed, const HistoryRange& range, const MachineChoice& choice)
{
    CliDocument document(parsed);
    const HistoryReport::Span span = HistoryReport::daysSpan(range.first, range.last);
    return CliSharedHistories::read(document, choice, span.startMs, span.endMs);
}

// The intervals of the days of this machine, or of the one --machine names.
std::variant<std::vector<HistoryInterval>, int>
readOneMachine(const DatabaseArguments& parsed, const HistoryRange& range, const MachineChoice& choice)
{
    if (!choice.machine)
        return readDays(parsed, range);
    auto read = readMachineDays(parsed, range, choice);
    if (const int* stop = std::get_if<int>(&read))
        return *stop;
    return std::move(std::get<std::vector<MachineIntervals>>(read).front().intervals);
}

QString aligned(const std::vector<std::pair<QString, QString>>& lines)
{
    qsizetype nameWidth = 0;
    qsizetype timeWidth = 0;
    for (const auto& [name, time] : lines) {
        nameWidth = std::max(nameWidth, name.size());
        timeWidth = std::max(timeWidth, time.size());
    }
    QString text;
    for (const auto& [name, time] : lines) {
        if (name.isEmpty() && time.isEmpty())
            text += QLatin1Char('\n'); // between the applications and the days
        else
            text += name.leftJustified(nameWidth) + QStringLiteral("  ") + time.rightJustified(timeWidth) +
                    QLatin1Char('\n');
    }
    return text;
}

QString clock(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
}

QString isoUtc(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

} // namespace

QString HistoryReportCommand::reportDetails()
{
    return localized("DAYS: with --today, --yesterday, --week (this week of the locale up to today),\n"
                     "--month (this month up to today) or --since DATE [--until DATE] (whole days\n"
                     "in the local time zone, YYYY-MM-DD, until today when --until is left out), the\n"
                     "report comes from the history (History.sqlite beside the database): the time\n"
                     "of each application and window in those days, under the names they had then,\n"
                     "so that resets, renames and freezes do not change it, and the total of each\n"
                     "day. 'table' and 'json' as above; 'csv' prints one line per day, application\n"
                     "and window (as 'corvale export-csv --history').\n"
                     "--all-machines: the days of every machine that shares its history through the\n"
                     "folder 'corvale settings syncFolder' names (see 'corvale machines'): this\n"
                     "machine's history and the latest snapshot of each other one, summed by\n"
                     "application and window, with a column for each machine ('machines' in json,\n"
                     "in their order; a Machine column in csv). Time on two machines at once counts\n"
                     "on both, and the report says how much there was. --machine NAME: the days\n"
                     "of that machine alone.\n");
}

int HistoryReportCommand::runReport(const QStringList& arguments, const HistoryRange& range)
{
    QStringList rest = arguments;
    const Result<MachineChoice> machines = MachineOptions::take(rest);
    if (!machines) {
        Console::error(machines.error() + QLatin1Char('\n') +
                       localized("usage: corvale %1").arg(kReportUsage));
        return ExitStatus::Usage;
    }
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        rest, DatabaseArguments::Database | DatabaseArguments::Format, 0, kReportUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? QStringLiteral("table") : parsed->format;
    if (format != QLatin1String("table") && format != QLatin1String("json") &&
        format != QLatin1String("csv")) {
        Console::error(localized("unknown format '%1' for a report of days\nusage: corvale %2")
                           .arg(format, kReportUsage));
        return ExitStatus::Usage;
    }
    if (machines->all) {
        auto read = readMachineDays(*parsed, range, *machines);
        if (const int* stop = std::get_if<int>(&read))
            return *stop;
        const auto& each = std::get<std::vector<MachineIntervals>>(read);
        if (format == QLatin1String("table"))
            Console::out() << AllMachinesReport::table(each, range);
        else if (format == QLatin1String("json"))
            Console::out() << QString::fromUtf8(AllMachinesReport::json(each, range));
        else
            Console::out() << QString::fromUtf8(AllMachinesReport::csv(each, range));
        return ExitStatus::Success;
    }
    auto read = readOneMachine(*parsed, range, *machines);
    if (const int* stop = std::get_if<int>(&read))
        return *stop;
    const auto& intervals = std::get<std::vector<HistoryInterval>>(read);
    if (format == QLatin1String("table"))
        Console::out() << table(intervals, range);
    else if (format == QLatin1String("json"))
        Console::out() << QString::fromUtf8(json(intervals, range));
    else
        Console::out() << QString::fromUtf8(
            HistoryReport::csv(HistoryReport::dayRows(intervals, range.first, range.last)));
    return ExitStatus::Success;
}

QString HistoryReportCommand::table(const std::vector<HistoryInterval>& intervals, const HistoryRange& range)
{
    std::vector<std::pair<QString, QString>> lines;
    double total = 0;
    for (const HistoryReport::AppTotal& app : HistoryReport::totals(intervals)) {
        lines.emplace_back(Renderings::singleLine(app.name), HistoryReport::duration(app.seconds));
        for (const HistoryReport::WindowTotal& window : app.windows)
            lines.emplace_back(QStringLiteral("  ") + Renderings::singleLine(window.name),
                               HistoryReport::duration(window.seconds));
        total += app.seconds;
    }
    if (range.first != range.last) {
        lines.emplace_back(QString(), QString());
        for (const auto& [date, seconds] : HistoryReport::dayTotals(intervals, range.first, range.last))
            lines.emplace_back(date.toString(Qt::ISODate), HistoryReport::duration(seconds));
    }
    lines.emplace_back(localized("Total", "the last line of a report of days"),
                       HistoryReport::duration(total));
    return aligned(lines);
}

QByteArray HistoryReportCommand::json(const std::vector<HistoryInterval>& intervals,
                                      const HistoryRange& range)
{
    QJsonArray apps;
    double total = 0;
    for (const HistoryReport::AppTotal& app : HistoryReport::totals(intervals)) {
        QJsonArray windows;
        for (const HistoryReport::WindowTotal& window : app.windows)
            windows.append(QJsonObject{{QStringLiteral("name"), window.name},
                                       {QStringLiteral("seconds"), window.seconds}});
        apps.append(QJsonObject{{QStringLiteral("name"), app.name},
                                {QStringLiteral("seconds"), app.seconds},
                                {QStringLiteral("windows"), windows}});
        total += app.seconds;
    }
    QJsonArray days;
    for (const auto& [date, seconds] : HistoryReport::dayTotals(intervals, range.first, range.last))
        days.append(QJsonObject{{QStringLiteral("date"), date.toString(Qt::ISODate)},
                                {QStringLiteral("seconds"), seconds}});
    const QJsonObject root{{QStringLiteral("from"), range.first.toString(Qt::ISODate)},
                           {QStringLiteral("until"), range.last.toString(Qt::ISODate)},
                           {QStringLiteral("seconds"), total},
                           {QStringLiteral("apps"), apps},
                           {QStringLiteral("days"), days}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QString HistoryReportCommand::timelineDetails()
{
    return localized(
        "Prints the intervals of one day (today, or DATE as YYYY-MM-DD, in the local\n"
        "time zone) from the history: start and end, the time, the application and\n"
        "its window, joined where the same window went on. 'json' prints [{\"start\",\n"
        "\"end\" (ISO 8601, UTC), \"seconds\", \"app\", \"window\" (null for none), \"idle\"}].\n"
        "--all-machines: the stretches of every machine sharing its history (see 'corvale\n"
        "report --help'), in one order of time with the machine's name (\"machine\" in\n"
        "json); those at the same time as another machine's are marked (\"overlaps\").\n"
        "--machine NAME: the day of that machine alone.\n");
}

int HistoryReportCommand::runTimeline(const QStringList& arguments)
{
    QStringList rest = arguments;
    const Result<MachineChoice> machines = MachineOptions::take(rest);
    if (!machines) {
        Console::error(machines.error() + QLatin1Char('\n') +
                       localized("usage: corvale %1").arg(kTimelineUsage));
        return ExitStatus::Usage;
    }
    const Result<std::optional<HistoryRange>> day =
        HistoryRangeOptions::take(rest, QDate::currentDate(), true);
    if (!day) {
        Console::error(day.error() + QLatin1Char('\n') + localized("usage: corvale %1").arg(kTimelineUsage));
        return ExitStatus::Usage;
    }
    const HistoryRange range = day->value_or(HistoryRange{QDate::currentDate(), QDate::currentDate()});
    if (range.first != range.last) {
        Console::error(localized("a timeline is of one day\nusage: corvale %1").arg(kTimelineUsage));
        return ExitStatus::Usage;
    }
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        rest, DatabaseArguments::Database | DatabaseArguments::Format, 0, kTimelineUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? QStringLiteral("table") : parsed->format;
    if (format != QLatin1String("table") && format != QLatin1String("json")) {
        Console::error(localized("unknown format '%1'\nusage: corvale %2").arg(format, kTimelineUsage));
        return ExitStatus::Usage;
    }
    if (machines->all) {
        auto read = readMachineDays(*parsed, range, *machines);
        if (const int* stop = std::get_if<int>(&read))
            return *stop;
        const auto& each = std::get<std::vector<MachineIntervals>>(read);
        if (format == QLatin1String("table"))
            Console::out() << AllMachinesReport::timelineTable(each);
        else
            Console::out() << QString::fromUtf8(AllMachinesReport::timelineJson(each));
        return ExitStatus::Success;
    }
    auto read = readOneMachine(*parsed, range, *machines);
    if (const int* stop = std::get_if<int>(&read))
        return *stop;
    const std::vector<HistoryInterval> merged =
        HistoryReport::timeline(std::get<std::vector<HistoryInterval>>(read));
    if (format == QLatin1String("table"))
        Console::out() << timelineTable(merged);
    else
        Console::out() << QString::fromUtf8(timelineJson(merged));
    return ExitStatus::Success;
}

QString HistoryReportCommand::timelineTable(const std::vector<HistoryInterval>& merged)
{
    QString text;
    for (const HistoryInterval& interval : merged) {
        QString what = Renderings::singleLine(interval.app.shownName);
        if (!interval.window.isNone())
            what += QStringLiteral(" – ") + Renderings::singleLine(interval.window.shownName);
        text +=
            QStringLiteral("%1–%2  %3  %4\n")
                .arg(clock(interval.startMs), clock(interval.endMs),
                     HistoryReport::duration(double(interval.durationMs()) / 1000.0).rightJustified(8), what);
    }
    return text;
}

QByteArray HistoryReportCommand::timelineJson(const std::vector<HistoryInterval>& merged)
{
    QJsonArray entries;
    for (const HistoryInterval& interval : merged) {
        entries.append(QJsonObject{
            {QStringLiteral("start"), isoUtc(interval.startMs)},
            {QStringLiteral("end"), isoUtc(interval.endMs)},
            {QStringLiteral("seconds"), double(interval.durationMs()) / 1000.0},
            {QStringLiteral("app"), interval.app.shownName},
            {QStringLiteral("window"),
             interval.window.isNone() ? QJsonValue(QJsonValue::Null) : QJsonValue(interval.window.shownName)},
            {QStringLiteral("idle"), interval.idle},
        });
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Indented);
}

} // namespace corvale
