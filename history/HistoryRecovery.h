// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the history holds that the database file does not: the bookings
// committed after the database's last completed write (a kill or a power cut
// before the next save), added to the store after it was read.

#include "base/Result.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>
#include <optional>

namespace corvale {

class TimeTracker;

class HistoryRecovery
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The moment through which the database file holds the history's
    // bookings: the moment last confirmed saved, or that of the pending save
    // whose file the database file is (written, but the process ended before
    // that was recorded). Nothing when no save is known.
    static std::optional<std::int64_t> heldThrough(HistoryStore& store, const QString& databasePath);
    // From there on, not before the store's last reset. `resetDate` is the
    // file's own last reset date, when one was read.
    static std::int64_t missingSince(HistoryStore& store, const QString& databasePath,
                                     const std::optional<QDateTime>& resetDate);
    // Records heldThrough() as saved and drops the pending saves, none of
    // which can complete any more: at start-up, before anything else is
    // written, so that a save of this run that is killed half way never
    // makes the next start take the file for an older one.
    static Status settle(HistoryStore& store, const QString& databasePath);

    // Adds the missing bookings to the applications and windows of the store
    // (by UUID, else by name, else new nodes of the recorded names). Answers
    // the seconds added.
    static Result<double> recoverInto(HistoryStore& store, TimeTracker& tracker, const QString& databasePath,
                                      const std::optional<QDateTime>& resetDate);

    // "recovered 14 minutes booked after the last save"
    static QString message(double seconds);
};

} // namespace corvale
