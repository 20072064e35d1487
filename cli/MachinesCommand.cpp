// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/MachinesCommand.h"

#include "cli/CliDocument.h"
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

namespace corvale {

namespace {

const QString kUsage =
    QStringLiteral("machines [--db FILE] [--format table|json] | machines forget NAME [--yes]");

struct Listed
{
    const SharedHistories::Machine* machine;
    std::optional<HistoryStore::Extent> extent;
    QString unreadable;
};

std::vector<Listed> listed(const SharedHistories& histories)
{
    std::vector<Listed> all;
    for (const SharedHistories::Machine& machine : histories.machines()) {
        Listed entry{&machine, std::nullopt, QString()};
        if (machine.store) {
            Result<HistoryStore::Extent> extent = machine.store->extent();
            if (extent)
                entry.extent = *extent;
            else
                entry.unreadable = extent.error();
        }
        all.push_back(std::move(entry));
    }
    return all;
}

QString localTime(const std::optional<std::int64_t>& ms)
{
    if (!ms)
        return QStringLiteral("–");
    return QDateTime::fromMSecsSinceEpoch(*ms).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QJsonValue isoUtc(const std::optional<std::int64_t>& ms)
{
    if (!ms)
        return QJsonValue(QJsonValue::Null);
    return QDateTime::fromMSecsSinceEpoch(*ms, QTimeZone::utc()).toString(Qt::ISODateWithMs);
}

// What is wrong with the machine, in words, one line each.
QStringList notesOf(const Listed& entry)
{
    const SharedHistories::Machine& machine = *entry.machine;
    QStringList notes;
    if (!machine.skipped.isEmpty())
        notes << (machine.historyPath.isEmpty()
                      ? MachinesCommand::tr("its snapshot is not read: %1").arg(machine.skipped)
                      : MachinesCommand::tr(
                            "its newest snapshot is not read (%1): the last good one is shown")
                            .arg(machine.skipped));
    if (!entry.unreadable.isEmpty())
        notes << MachinesCommand::tr("its history cannot be read: %1").arg(entry.unreadable);
    if (machine.clockAhead)
        notes << MachinesCommand::tr("its latest interval ends at %1, more than five minutes ahead of this "
                                     "machine's clock")
                     .arg(localTime(machine.latestEndMs));
    if (machine.sharesId)
        notes << MachinesCommand::tr("another machine publishes under this machine's id: give one of them a "
                                     "new id ('corvale settings --unset machineSalt' on it)");
    if (!machine.conflictCopies.isEmpty())
        notes << MachinesCommand::tr("conflict copies, not read: %1")
                     .arg(machine.conflictCopies.join(QStringLiteral(", ")));
    return notes;
}

int list(const SharedHistories& histories, const QString& format)
{
    const std::vector<Listed> machines = listed(histories);
    if (format == QLatin1String("json")) {
        QJsonArray array;
        for (const Listed& entry : machines) {
            const SharedHistories::Machine& machine = *entry.machine;
            QJsonArray copies;
            for (const QString& copy : machine.conflictCopies)
                copies.append(copy);
            array.append(QJsonObject{
                {QStringLiteral("id"), machine.id},
                {QStringLiteral("name"), machine.name},
                {QStringLiteral("thisMachine"), machine.thisMachine},
                {QStringLiteral("published"),
                 isoUtc(machine.description ? std::optional<std::int64_t>(machine.description->publishedMs)
                                            : std::nullopt)},
                {QStringLiteral("from"), isoUtc(entry.extent ? entry.extent->firstStartMs : std::nullopt)},
                {QStringLiteral("until"), isoUtc(entry.extent ? entry.extent->lastEndMs : std::nullopt)},
                {QStringLiteral("intervals"), double(entry.extent ? entry.extent->intervals : 0)},
                {QStringLiteral("seconds"), double(entry.extent ? entry.extent->totalMs : 0) / 1000.0},
                {QStringLiteral("skipped"),
                 machine.skipped.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(machine.skipped)},
                {QStringLiteral("lastGoodReading"),
                 !machine.skipped.isEmpty() && !machine.historyPath.isEmpty()},
                {QStringLiteral("clockAhead"), machine.clockAhead},
                {QStringLiteral("sharesId"), machine.sharesId},
                {QStringLiteral("conflictCopies"), copies},
            });
        }
        const QJsonObject root{{QStringLiteral("folder"), histories.options().syncFolder},
                               {QStringLiteral("machines"), array}};
        Console::out() << QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Indented));
        return ExitStatus::Success;
    }
    std::vector<QStringList> rows{{MachinesCommand::tr("Machine"), MachinesCommand::tr("Id"),
                                   MachinesCommand::tr("Last snapshot"), MachinesCommand::tr("From"),
                                   MachinesCommand::tr("Until"), MachinesCommand::tr("Total")}};
    QStringList notes;
    for (const Listed& entry : machines) {
        const SharedHistories::Machine& machine = *entry.machine;
        QString name = Renderings::singleLine(machine.name);
        if (machine.thisMachine)
            name += MachinesCommand::tr(" (this machine)");
        rows.push_back({name, machine.id.isEmpty() ? QStringLiteral("–") : machine.id.left(8),
                        machine.description   ? localTime(machine.description->publishedMs)
                        : machine.thisMachine ? MachinesCommand::tr("not published yet")
                                              : QStringLiteral("–"),
                        localTime(entry.extent ? entry.extent->firstStartMs : std::nullopt),
                        localTime(entry.extent ? entry.extent->lastEndMs : std::nullopt),
                        HistoryReport::duration(double(entry.extent ? entry.extent->totalMs : 0) / 1000.0)});
        for (const QString& note : notesOf(entry))
            notes << QStringLiteral("%1: %2").arg(Renderings::singleLine(machine.name), note);
    }
    std::vector<qsizetype> widths(rows.front().size(), 0);
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i)
            widths[std::size_t(i)] = std::max(widths[std::size_t(i)], row[i].size());
    }
    Console::out() << MachinesCommand::tr("Shared folder: %1").arg(histories.options().syncFolder) << '\n';
    for (const QStringList& row : rows) {
        QString line;
        for (qsizetype i = 0; i < row.size(); ++i)
            line +=
                (i + 1 == row.size() ? row[i].rightJustified(widths[std::size_t(i)])
                                     : row[i].leftJustified(widths[std::size_t(i)]) + QStringLiteral("  "));
        Console::out() << line << '\n';
    }
    for (const QString& note : notes)
        Console::out() << Console::wrapped(note, 2) << '\n';
    return ExitStatus::Success;
}

int forget(CliDocument& document, SharedHistories& histories, const QString& name)
{
    const Result<const SharedHistories::Machine*> found = histories.find(name);
    if (!found) {
        Console::error(found.error());
        return ExitStatus::Usage;
    }
    const SharedHistories::Machine& machine = **found;
    if (machine.thisMachine) {
        Console::error(
            MachinesCommand::tr("%1 is this machine: its files are published again while its history is "
                                "shared (turn that off with 'corvale settings syncFolder \"\"')")
                .arg(machine.name));
        return ExitStatus::Usage;
    }
    Confirmation question;
    question.title = MachinesCommand::tr("Forget the machine %1 (%2)?").arg(machine.name, machine.id);
    question.informativeText =
        MachinesCommand::tr(
            "Its snapshot and description are removed from %1, and the sync engine removes them "
            "on the other machines too. Should %2 go on publishing, it comes back.")
            .arg(SharedHistoryFolder::machinesFolder(histories.options().syncFolder), machine.name);
    question.safeButton = MachinesCommand::tr("Cancel");
    question.destructiveButton = MachinesCommand::tr("Forget");
    bool confirmed = false;
    document.ui().confirm(question, [&confirmed](bool answer) { confirmed = answer; });
    if (!confirmed)
        return document.notConfirmed(QStringLiteral("forget"));
    const Result<QStringList> removed = histories.forget(machine);
    if (!removed) {
        Console::error(removed.error());
        return ExitStatus::Failure;
    }
    Console::out() << MachinesCommand::tr("Forgot %1: removed %2\n")
                          .arg(machine.name, removed->isEmpty() ? MachinesCommand::tr("nothing")
                                                                : removed->join(QStringLiteral(", ")));
    return ExitStatus::Success;
}

} // namespace

QString MachinesCommand::details()
{
    return tr("Lists the machines that share their history through the folder that 'corvale\n"
              "settings syncFolder' names (this machine first): the name each gave itself\n"
              "(the setting machineName, else the host name), the start of its id, when it\n"
              "last published, the first and last moment of its history and its total, and\n"
              "below, what is wrong with any of them: a snapshot skipped (half-copied, not\n"
              "an SQLite file, of a newer Corvale: the last good one stands in), a clock\n"
              "ahead of this one, the sync engine's conflict copies (never read), another\n"
              "machine publishing under this machine's id. 'json' prints {\"folder\",\n"
              "\"machines\": [...]}. Each machine publishes its own snapshot, at least every\n"
              "five minutes while it tracks; a new one is checked and kept in\n"
              "$XDG_CACHE_HOME/Corvale/Machines before it is read.\n"
              "'forget NAME' (a name or the start of an id) asks, then removes that\n"
              "machine's files from the folder (--yes: without asking); never this one's.\n");
}

int MachinesCommand::run(const QStringList& arguments)
{
    QStringList rest = arguments;
    std::optional<QString> forgetting;
    if (!rest.isEmpty() && rest.first() == QLatin1String("forget")) {
        rest.removeFirst();
        if (rest.isEmpty() || rest.first().startsWith(QLatin1String("--"))) {
            Console::error(tr("forget needs the name of a machine\nusage: corvale %1").arg(kUsage));
            return ExitStatus::Usage;
        }
        forgetting = rest.takeFirst();
    }
    const std::optional<DatabaseArguments> parsed = DatabaseArguments::parse(
        rest, DatabaseArguments::Database | (forgetting ? DatabaseArguments::Yes : DatabaseArguments::Format),
        0, kUsage);
    if (!parsed)
        return ExitStatus::Usage;
    const QString format = parsed->format.isEmpty() ? QStringLiteral("table") : parsed->format;
    if (format != QLatin1String("table") && format != QLatin1String("json")) {
        Console::error(tr("unknown format '%1'\nusage: corvale %2").arg(format, kUsage));
        return ExitStatus::Usage;
    }
    CliDocument document(*parsed);
    std::variant<SharedHistories, int> opened = CliSharedHistories::open(document, forgetting.has_value());
    if (const int* stop = std::get_if<int>(&opened))
        return *stop;
    SharedHistories& histories = std::get<SharedHistories>(opened);
    return forgetting ? forget(document, histories, *forgetting) : list(histories, format);
}

} // namespace corvale
