// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The history file as the database commands see it: beside the main
// database, opened for reading only, and what it adds to the database's
// totals (the bookings a running or killed tracker committed after the last
// save).

#include "base/Result.h"
#include "history/HistoryAggregator.h"
#include "history/HistoryHtmlReport.h"
#include "history/HistoryStore.h"

#include <QCoreApplication>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace corvale {

class CliDocument;

class CliHistory
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static QString pathFor(CliDocument& document);
    // A missing history is empty (nothing); a broken one is an error.
    static Result<std::unique_ptr<HistoryStore>> openForReading(CliDocument& document);
    // Adds what the history holds beyond the loaded database to its store.
    // A broken history only costs a warning.
    // True when a history was read and its bookings after the last save added.
    static bool addBookingsAfterLastSave(CliDocument& document);
    // The database was replaced as a whole (an import): what the history
    // holds from before is never added to it. A missing history stays missing.
    static Status databaseReplaced(CliDocument& document);

    // The timer sets of the projects file, in list order: their members for
    // the sums and their names and colours for the page.
    struct TimerSets
    {
        std::vector<QSet<QByteArray>> members;
        std::vector<HistoryHtmlReport::TimerSet> shown;
        // The index of the set named, if one is.
        std::optional<std::size_t> indexOf(const QString& name) const;
    };
    static TimerSets timerSets(CliDocument& document);
    // Sums the history's intervals as the options ask, reading them one by
    // one. A missing history sums to nothing; an unreadable one stops the
    // command with exit status 2 after the message.
    static std::variant<HistoryAggregator, int> aggregate(CliDocument& document,
                                                          HistoryAggregator::Options options);
};

} // namespace corvale
