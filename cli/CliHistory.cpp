// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliHistory.h"

#include "base/Localized.h"
#include "cli/CliDocument.h"
#include "cli/Console.h"
#include "history/HistoryRecovery.h"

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

} // namespace corvale
