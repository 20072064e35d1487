// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliHistory.h"

#include "base/Localized.h"
#include "cli/CliDocument.h"
#include "cli/CliShownView.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "history/HistoryRecovery.h"
#include "projects/ColorTags.h"

#include <QFileInfo>

namespace corvale {

QString CliHistory::pathFor(CliDocument& document)
{
    return HistoryStore::pathBesideDatabase(document.controller().mainStoreURL());
}

Result<std::unique_ptr<HistoryStore>> CliHistory::openForReading(CliDocument& document)
{
    const QString path = pathFor(document);
    if (!QFileInfo::exists(path))
        return std::unique_ptr<HistoryStore>();
    return HistoryStore::open(path, HistoryStore::Mode::ReadOnly);
}

bool CliHistory::addBookingsAfterLastSave(CliDocument& document)
{
    Result<std::unique_ptr<HistoryStore>> store = openForReading(document);
    if (!store) {
        Console::error(localized("the history could not be read, so the times are the database's alone: %1")
                           .arg(store.error()));
        return false;
    }
    if (!*store)
        return false;
    const QString databasePath = document.controller().mainStoreURL();
    const std::optional<QDateTime> resetDate =
        QFileInfo::exists(databasePath) ? std::optional<QDateTime>(document.tracker().lastResetDate())
                                        : std::nullopt;
    const Result<double> added =
        HistoryRecovery::recoverInto(**store, document.tracker(), databasePath, resetDate);
    if (!added) {
        Console::error(localized("the history could not be read, so the times are the database's alone: %1")
                           .arg(added.error()));
        return false;
    }
    return true;
}

Status CliHistory::databaseReplaced(CliDocument& document)
{
    const QString path = pathFor(document);
    if (!QFileInfo::exists(path))
        return Status::success();
    Result<std::unique_ptr<HistoryStore>> store = HistoryStore::open(path);
    if (!store)
        return Status::failure(store.error());
    // Saved through its last booking, and no save of before can be the file now.
    const std::optional<std::int64_t> latest = (*store)->latestEnd();
    return latest ? (*store)->settlePendingSaves(latest) : Status::success();
}

std::optional<std::size_t> CliHistory::TimerSets::indexOf(const QString& name) const
{
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i].name == name)
            return i;
    }
    return std::nullopt;
}

CliHistory::TimerSets CliHistory::timerSets(CliDocument& document)
{
    TimerSets sets;
    for (const ProjectRecord& project : CliShownView::projectsOf(document)) {
        NodeUUIDSet uuids;
        project.collectAllUUIDs(uuids);
        sets.members.push_back(uuids);
        sets.shown.push_back({project.label(), ColorTags::rgb(project.colorTag())});
    }
    return sets;
}

std::variant<HistoryAggregator, int> CliHistory::aggregate(CliDocument& document,
                                                           HistoryAggregator::Options options)
{
    HistoryAggregator sums(std::move(options));
    Result<std::unique_ptr<HistoryStore>> store = openForReading(document);
    if (store && *store) {
        if (Status read = sums.addStore(**store); !read.ok())
            store = Error{read.error()};
    }
    if (!store) {
        Console::error(localized("cannot read the history: %1").arg(store.error()));
        return ExitStatus::Usage;
    }
    return sums;
}

} // namespace corvale
