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
#include "history/HistoryHtmlReport.h"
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
    "[--project NAME] [--format table|json|csv|html] [--all-machines | --machine NAME]");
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

// Sums the days of this machine's history, or of the machine --machine
// names, reading its intervals one by one; an exit status after the message.
std::variant<HistoryAggregator, int> aggregateDays(CliDocument& document, const MachineChoice& choice,
                                                   HistoryAggregator::Options options)
{
    if (!choice.machine)
        return CliHistory::aggregate(document, std::move(options));
    std::variant<SharedHistories, int> opened = CliSharedHistories::open(document);
    if (const int* stop = std::get_if<int>(&opened))
        return *stop;
    const Result<const SharedHistories::Machine*> found =
        std::get<SharedHistories>(opened).find(*choice.machine);
    if (!found) {
        Console::error(found.error());
        return ExitStatus::Usage;
    }
    const SharedHistories::Machine& machine = **found;
    if (machine.thisMachine && !machine.skipped.isEmpty()) {
        Console::error(localized("cannot read the history: %1").arg(machine.skipped));
        return ExitStatus::Usage;
    }
    HistoryAggregator sums(std::move(options));
    if (machine.store) {
        if (Status read = sums.addStore(*machine.store); !read.ok()) {
            Console::error(localized("cannot read the history of %1: %2").arg(machine.name, read.error()));
            return ExitStatus::Usage;
        }
    }
    return sums;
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
                     "day. 'table' and 'json' as above (json adds the active and idle seconds of the\n"
                     "range and of each day); 'csv' prints one line per day, application and window\n"
                     "(as 'corvale export-csv --history'); 'html' prints one page to keep or send,\n"
                     "with the day's timeline or the bars of the days, the applications ranked with\n"
                     "their windows, the timer sets and the totals (no scripts, nothing fetched).\n"
                     "--project NAME counts only the time of that timer set's timers.\n"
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
        rest, DatabaseArguments::Database | DatabaseArguments::Format | DatabaseArguments::Project, 0,
        kReportUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? QStringLiteral("table") : parsed->format;
    if (format != QLatin1String("table") && format != QLatin1String("json") &&
        format != QLatin1String("csv") && format != QLatin1String("html")) {
        Console::error(localized("unknown format '%1' for a report of days\nusage: corvale %2")
                           .arg(format, kReportUsage));
        return ExitStatus::Usage;
    }
    if (machines->all) {
        if (format == QLatin1String("html") || parsed->project) {
            Console::error(
                QStringLiteral("--all-machines makes a table, JSON or CSV of all the time, without "
                               "--project\nusage: corvale %1")
                    .arg(kReportUsage));
            return ExitStatus::Usage;
        }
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
    CliDocument document(*parsed);
    const CliHistory::TimerSets sets = CliHistory::timerSets(document);
    HistoryAggregator::Options options = HistoryAggregator::days(range.first, range.last);
    options.sets = sets.members;
    options.timeline = format == QLatin1String("html") && range.first == range.last;
    options.dayParts = format == QLatin1String("html") && range.first != range.last;
    options.dayRows = format == QLatin1String("csv");
    // The CSV goes out day by day as the history is read.
    bool headerWritten = false;
    const auto writeRows = [&headerWritten](const std::vector<HistoryReport::DayRow>& rows) {
        if (!headerWritten)
            Console::write(HistoryReport::csvHeader());
        headerWritten = true;
        Console::write(HistoryReport::csvLines(rows));
    };
    if (options.dayRows)
        options.dayRowSink = [&writeRows](std::vector<HistoryReport::DayRow>&& rows) { writeRows(rows); };
    if (parsed->project) {
        options.onlySet = sets.indexOf(*parsed->project);
        if (!options.onlySet) {
            Console::error(localized("no timer set is called '%1'").arg(*parsed->project));
            return ExitStatus::Usage;
        }
    }
    auto summed = aggregateDays(document, *machines, std::move(options));
    if (const int* stop = std::get_if<int>(&summed))
        return *stop;
    HistoryAggregator& sums = std::get<HistoryAggregator>(summed);
    if (format == QLatin1String("csv")) {
        sums.finishDayRows();
        writeRows({});
        return Console::writeError() == 0 ? ExitStatus::Success : ExitStatus::Failure;
    }
    const HistorySummary summary = sums.summary();
    if (format == QLatin1String("table")) {
        Console::write(table(summary).toUtf8());
    } else if (format == QLatin1String("json")) {
        Console::write(json(summary));
    } else {
        HistoryHtmlReport::Options page;
        page.period = range.first == range.last ? HistoryPeriod::day(range.first)
                                                : HistoryPeriod::range(range.first, range.last);
        page.sets = sets.shown;
        page.shownSet = parsed->project;
        page.made = QDateTime::currentDateTime();
        page.nowMs = page.made.toMSecsSinceEpoch();
        HistoryHtmlReport::write(summary, page, [](QByteArrayView piece) { Console::write(piece); });
    }
    return Console::writeError() == 0 ? ExitStatus::Success : ExitStatus::Failure;
}

QString HistoryReportCommand::table(const HistorySummary& summary)
{
    std::vector<std::pair<QString, QString>> lines;
    for (const HistorySummary::App& app : summary.apps) {
        lines.emplace_back(Renderings::singleLine(app.name), HistoryReport::duration(app.seconds));
        for (const HistorySummary::Window& window : app.windows)
            lines.emplace_back(QStringLiteral("  ") + Renderings::singleLine(window.name),
                               HistoryReport::duration(window.seconds));
    }
    if (summary.first != summary.last) {
        lines.emplace_back(QString(), QString());
        for (const HistorySummary::Day& day : summary.days)
            lines.emplace_back(day.date.toString(Qt::ISODate),
                               HistoryReport::duration(day.activeSeconds + day.idleSeconds));
    }
    lines.emplace_back(localized("Total", "the last line of a report of days"),
                       HistoryReport::duration(summary.totalSeconds()));
    return aligned(lines);
}

QByteArray HistoryReportCommand::json(const HistorySummary& summary)
{
    // Written as it goes rather than built as a document: a report of years
    // holds its text and no more.
    QString text;
    const auto string = [&text](const QString& value) {
        text += QLatin1Char('"');
        for (const QChar c : value) {
            if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
                text += QLatin1Char('\\') + c;
            else if (c.unicode() < 0x20)
                text += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                text += c;
        }
        text += QLatin1Char('"');
    };
    const auto number = [](double value) { return QString::number(value, 'g', 15); };
    text +=
        QStringLiteral("{\n    \"from\": \"%1\",\n    \"until\": \"%2\",\n    \"seconds\": %3,\n"
                       "    \"activeSeconds\": %4,\n    \"idleSeconds\": %5,\n    \"apps\": [")
            .arg(summary.first.toString(Qt::ISODate), summary.last.toString(Qt::ISODate),
                 number(summary.totalSeconds()), number(summary.activeSeconds), number(summary.idleSeconds));
    for (std::size_t i = 0; i < summary.apps.size(); ++i) {
        const HistorySummary::App& app = summary.apps[i];
        text += QLatin1String(i ? ",\n        {\"name\": " : "\n        {\"name\": ");
        string(app.name);
        text += QStringLiteral(", \"seconds\": %1, \"idle\": %2, \"windows\": [")
                    .arg(number(app.seconds), app.idle ? QStringLiteral("true") : QStringLiteral("false"));
        for (std::size_t w = 0; w < app.windows.size(); ++w) {
            text += QLatin1String(w ? ",\n            {\"name\": " : "\n            {\"name\": ");
            string(app.windows[w].name);
            text += QStringLiteral(", \"seconds\": %1}").arg(number(app.windows[w].seconds));
        }
        text += QLatin1String(app.windows.empty() ? "]}" : "\n        ]}");
    }
    text += QLatin1String(summary.apps.empty() ? "],\n    \"days\": [" : "\n    ],\n    \"days\": [");
    for (std::size_t i = 0; i < summary.days.size(); ++i) {
        const HistorySummary::Day& day = summary.days[i];
        text += QStringLiteral("%1\n        {\"date\": \"%2\", \"seconds\": %3, \"activeSeconds\": %4, "
                               "\"idleSeconds\": %5}")
                    .arg(i ? QStringLiteral(",") : QString(), day.date.toString(Qt::ISODate),
                         number(day.activeSeconds + day.idleSeconds), number(day.activeSeconds),
                         number(day.idleSeconds));
    }
    text += QLatin1String(summary.days.empty() ? "]\n}\n" : "\n    ]\n}\n");
    return text.toUtf8();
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
