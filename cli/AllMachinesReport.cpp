// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/AllMachinesReport.h"

#include "history/HistoryReport.h"
#include "history/MachineOverlap.h"
#include "mainwindow/Renderings.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>
#include <algorithm>
#include <map>

namespace corvale {

namespace {

// The totals of every machine and of all of them, by application and window name.
struct Sums
{
    std::vector<HistoryReport::AppTotal> all;
    // Per machine: application -> (its seconds, window -> seconds).
    std::vector<std::map<QString, std::pair<double, std::map<QString, double>>>> byMachine;
    std::vector<std::vector<std::pair<QDate, double>>> daysByMachine;
    std::vector<std::pair<QDate, double>> days;
    std::int64_t overlapMs = 0;

    double machineApp(std::size_t machine, const QString& app) const
    {
        const auto found = byMachine[machine].find(app);
        return found == byMachine[machine].end() ? 0.0 : found->second.first;
    }
    double machineWindow(std::size_t machine, const QString& app, const QString& window) const
    {
        const auto found = byMachine[machine].find(app);
        if (found == byMachine[machine].end())
            return 0.0;
        const auto windowFound = found->second.second.find(window);
        return windowFound == found->second.second.end() ? 0.0 : windowFound->second;
    }
};

std::vector<const std::vector<HistoryInterval>*> intervalsOf(const std::vector<MachineIntervals>& machines)
{
    std::vector<const std::vector<HistoryInterval>*> each;
    each.reserve(machines.size());
    for (const MachineIntervals& machine : machines)
        each.push_back(&machine.intervals);
    return each;
}

Sums sumsOf(const std::vector<MachineIntervals>& machines, const HistoryRange& range)
{
    // Each machine summed once; all of them together from those sums.
    Sums sums;
    std::vector<std::vector<HistoryReport::AppTotal>> each;
    for (const MachineIntervals& machine : machines) {
        each.push_back(HistoryReport::totals(machine.intervals));
        auto& apps = sums.byMachine.emplace_back();
        for (const HistoryReport::AppTotal& app : each.back()) {
            auto& entry = apps[app.name];
            entry.first = app.seconds;
            for (const HistoryReport::WindowTotal& window : app.windows)
                entry.second[window.name] = window.seconds;
        }
        sums.daysByMachine.push_back(HistoryReport::dayTotals(machine.intervals, range.first, range.last));
    }
    sums.all = HistoryReport::mergedTotals(each);
    sums.days = HistoryReport::dayTotals({}, range.first, range.last);
    for (const auto& days : sums.daysByMachine) {
        for (std::size_t d = 0; d < days.size(); ++d)
            sums.days[d].second += days[d].second;
    }
    sums.overlapMs = MachineOverlap::totalMs(MachineOverlap::spans(intervalsOf(machines)));
    return sums;
}

// Rows of cells: the first cell left-aligned, the others right-aligned; an
// empty row is an empty line.
QString aligned(const std::vector<QStringList>& rows)
{
    std::vector<qsizetype> widths;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (std::size_t(i) >= widths.size())
                widths.push_back(0);
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
        }
    }
    QString text;
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i == 0)
                line += row[i].leftJustified(widths[0]);
            else
                line += QStringLiteral("  ") + row[i].rightJustified(widths[std::size_t(i)]);
        }
        text += line.trimmed().isEmpty() ? QString() : line;
        text += QLatin1Char('\n');
    }
    return text;
}

QJsonArray numbers(const std::vector<double>& values)
{
    QJsonArray array;
    for (double value : values)
        array.append(value);
    return array;
}

QString clock(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("HH:mm:ss"));
}

QString isoUtc(std::int64_t ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

// Each machine's stretches (joined where the same window went on), in one
// order of time, with the machine they are of.
struct Entry
{
    HistoryInterval stretch;
    const MachineIntervals* machine;
    bool overlaps = false;
};

std::vector<Entry> timelineOf(const std::vector<MachineIntervals>& machines)
{
    const auto spans = MachineOverlap::spans(intervalsOf(machines));
    std::vector<Entry> entries;
    for (const MachineIntervals& machine : machines) {
        for (const HistoryInterval& stretch : HistoryReport::timeline(machine.intervals))
            entries.push_back({stretch, &machine, !stretch.idle && MachineOverlap::touches(spans, stretch)});
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.stretch.startMs < b.stretch.startMs; });
    return entries;
}

} // namespace

QString AllMachinesReport::table(const std::vector<MachineIntervals>& machines, const HistoryRange& range)
{
    const Sums sums = sumsOf(machines, range);
    std::vector<QStringList> rows;
    QStringList heading{QString(), tr("All machines")};
    for (const MachineIntervals& machine : machines)
        heading << Renderings::singleLine(machine.machine.name);
    rows.push_back(heading);
    double total = 0;
    for (const HistoryReport::AppTotal& app : sums.all) {
        QStringList row{Renderings::singleLine(app.name), HistoryReport::duration(app.seconds)};
        for (std::size_t m = 0; m < machines.size(); ++m)
            row << HistoryReport::duration(sums.machineApp(m, app.name));
        rows.push_back(row);
        for (const HistoryReport::WindowTotal& window : app.windows) {
            QStringList windowRow{QStringLiteral("  ") + Renderings::singleLine(window.name),
                                  HistoryReport::duration(window.seconds)};
            for (std::size_t m = 0; m < machines.size(); ++m)
                windowRow << HistoryReport::duration(sums.machineWindow(m, app.name, window.name));
            rows.push_back(windowRow);
        }
        total += app.seconds;
    }
    if (range.first != range.last) {
        rows.push_back({});
        for (std::size_t d = 0; d < sums.days.size(); ++d) {
            QStringList row{sums.days[d].first.toString(Qt::ISODate),
                            HistoryReport::duration(sums.days[d].second)};
            for (std::size_t m = 0; m < machines.size(); ++m)
                row << HistoryReport::duration(sums.daysByMachine[m][d].second);
            rows.push_back(row);
        }
    }
    QStringList totals{tr("Total"), HistoryReport::duration(total)};
    for (std::size_t m = 0; m < machines.size(); ++m) {
        double seconds = 0;
        for (const auto& [date, daySeconds] : sums.daysByMachine[m])
            seconds += daySeconds;
        totals << HistoryReport::duration(seconds);
    }
    rows.push_back(totals);
    QString text = aligned(rows);
    if (sums.overlapMs > 0)
        text += tr("Of this, %1 was on two machines at once, and counts on each.\n")
                    .arg(HistoryReport::duration(double(sums.overlapMs) / 1000.0));
    return text;
}

QByteArray AllMachinesReport::json(const std::vector<MachineIntervals>& machines, const HistoryRange& range)
{
    const Sums sums = sumsOf(machines, range);
    QJsonArray machineList;
    for (std::size_t m = 0; m < machines.size(); ++m) {
        double seconds = 0;
        for (const auto& [date, daySeconds] : sums.daysByMachine[m])
            seconds += daySeconds;
        const SharedHistories::Machine& machine = machines[m].machine;
        machineList.append(QJsonObject{{QStringLiteral("id"), machine.id},
                                       {QStringLiteral("name"), machine.name},
                                       {QStringLiteral("thisMachine"), machine.thisMachine},
                                       {QStringLiteral("seconds"), seconds}});
    }
    QJsonArray apps;
    double total = 0;
    for (const HistoryReport::AppTotal& app : sums.all) {
        QJsonArray windows;
        for (const HistoryReport::WindowTotal& window : app.windows) {
            std::vector<double> each;
            for (std::size_t m = 0; m < machines.size(); ++m)
                each.push_back(sums.machineWindow(m, app.name, window.name));
            windows.append(QJsonObject{{QStringLiteral("name"), window.name},
                                       {QStringLiteral("seconds"), window.seconds},
                                       {QStringLiteral("machines"), numbers(each)}});
        }
        std::vector<double> each;
        for (std::size_t m = 0; m < machines.size(); ++m)
            each.push_back(sums.machineApp(m, app.name));
        apps.append(QJsonObject{{QStringLiteral("name"), app.name},
                                {QStringLiteral("seconds"), app.seconds},
                                {QStringLiteral("machines"), numbers(each)},
                                {QStringLiteral("windows"), windows}});
        total += app.seconds;
    }
    QJsonArray days;
    for (std::size_t d = 0; d < sums.days.size(); ++d) {
        std::vector<double> each;
        for (std::size_t m = 0; m < machines.size(); ++m)
            each.push_back(sums.daysByMachine[m][d].second);
        days.append(QJsonObject{{QStringLiteral("date"), sums.days[d].first.toString(Qt::ISODate)},
                                {QStringLiteral("seconds"), sums.days[d].second},
                                {QStringLiteral("machines"), numbers(each)}});
    }
    const QJsonObject root{{QStringLiteral("from"), range.first.toString(Qt::ISODate)},
                           {QStringLiteral("until"), range.last.toString(Qt::ISODate)},
                           {QStringLiteral("seconds"), total},
                           {QStringLiteral("overlapSeconds"), double(sums.overlapMs) / 1000.0},
                           {QStringLiteral("machines"), machineList},
                           {QStringLiteral("apps"), apps},
                           {QStringLiteral("days"), days}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

QByteArray AllMachinesReport::csv(const std::vector<MachineIntervals>& machines, const HistoryRange& range)
{
    std::vector<std::vector<HistoryReport::DayRow>> rows;
    rows.reserve(machines.size());
    for (const MachineIntervals& machine : machines)
        rows.push_back(HistoryReport::dayRows(machine.intervals, range.first, range.last));
    QString text = QStringLiteral("Date,Machine,Application,Window,Seconds,Duration\r\n");
    // Day by day, each machine's rows of the day in turn.
    std::vector<std::size_t> next(machines.size(), 0);
    for (QDate date = range.first; date <= range.last; date = date.addDays(1)) {
        for (std::size_t m = 0; m < machines.size(); ++m) {
            for (; next[m] < rows[m].size() && rows[m][next[m]].date == date; ++next[m]) {
                const HistoryReport::DayRow& row = rows[m][next[m]];
                text += row.date.toString(Qt::ISODate) + QLatin1Char(',') +
                        HistoryReport::csvField(machines[m].machine.name) + QLatin1Char(',') +
                        HistoryReport::csvField(row.app) + QLatin1Char(',') +
                        HistoryReport::csvField(row.window) + QLatin1Char(',') +
                        QString::number(std::llround(row.seconds)) + QLatin1Char(',') +
                        HistoryReport::duration(row.seconds) + QStringLiteral("\r\n");
            }
        }
    }
    return text.toUtf8();
}

QString AllMachinesReport::timelineTable(const std::vector<MachineIntervals>& machines)
{
    qsizetype nameWidth = 0;
    for (const MachineIntervals& machine : machines)
        nameWidth = std::max(nameWidth, Renderings::singleLine(machine.machine.name).size());
    QString text;
    bool anyOverlap = false;
    for (const Entry& entry : timelineOf(machines)) {
        const HistoryInterval& stretch = entry.stretch;
        QString what = Renderings::singleLine(stretch.app.shownName);
        if (!stretch.window.isNone())
            what += QStringLiteral(" – ") + Renderings::singleLine(stretch.window.shownName);
        anyOverlap = anyOverlap || entry.overlaps;
        text += QStringLiteral("%1–%2  %3%4  %5  %6\n")
                    .arg(clock(stretch.startMs), clock(stretch.endMs),
                         HistoryReport::duration(double(stretch.durationMs()) / 1000.0).rightJustified(8),
                         entry.overlaps ? QStringLiteral("*") : QStringLiteral(" "),
                         Renderings::singleLine(entry.machine->machine.name).leftJustified(nameWidth), what);
    }
    if (anyOverlap) {
        const std::int64_t overlap = MachineOverlap::totalMs(MachineOverlap::spans(intervalsOf(machines)));
        text += tr("* at the same time as another machine (%1 in all)\n")
                    .arg(HistoryReport::duration(double(overlap) / 1000.0));
    }
    return text;
}

QByteArray AllMachinesReport::timelineJson(const std::vector<MachineIntervals>& machines)
{
    QJsonArray entries;
    for (const Entry& entry : timelineOf(machines)) {
        const HistoryInterval& stretch = entry.stretch;
        entries.append(QJsonObject{
            {QStringLiteral("start"), isoUtc(stretch.startMs)},
            {QStringLiteral("end"), isoUtc(stretch.endMs)},
            {QStringLiteral("seconds"), double(stretch.durationMs()) / 1000.0},
            {QStringLiteral("machine"), entry.machine->machine.name},
            {QStringLiteral("app"), stretch.app.shownName},
            {QStringLiteral("window"),
             stretch.window.isNone() ? QJsonValue(QJsonValue::Null) : QJsonValue(stretch.window.shownName)},
            {QStringLiteral("idle"), stretch.idle},
            {QStringLiteral("overlaps"), entry.overlaps},
        });
    }
    return QJsonDocument(entries).toJson(QJsonDocument::Indented);
}

} // namespace corvale
