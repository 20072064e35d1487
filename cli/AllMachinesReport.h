// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale report DAYS --all-machines` and `corvale timeline --all-machines`:
// the history of every machine of the user together. The totals are summed
// by application and window name, with a column for each machine; time on
// two machines at once counts on both, and how much of it there was is
// told. The timeline lists each machine's stretches in one order of time,
// marking those at the same time as another machine's.

#include "cli/CliSharedHistories.h"
#include "cli/HistoryRangeOptions.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>
#include <vector>

namespace corvale {

class AllMachinesReport
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    static QString table(const std::vector<MachineIntervals>& machines, const HistoryRange& range);
    static QByteArray json(const std::vector<MachineIntervals>& machines, const HistoryRange& range);
    // "Date,Machine,Application,Window,Seconds,Duration": the day rows of each machine.
    static QByteArray csv(const std::vector<MachineIntervals>& machines, const HistoryRange& range);

    static QString timelineTable(const std::vector<MachineIntervals>& machines);
    static QByteArray timelineJson(const std::vector<MachineIntervals>& machines);
};

} // namespace corvale
