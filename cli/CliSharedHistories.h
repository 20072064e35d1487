// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The user's machines as the history commands see them: the history beside
// the database as this machine's, and the others' snapshots in the shared
// folder ("syncFolder"), each new one checked and kept in the user's cache
// as that machine's last good reading. What was skipped is said on
// standard error; nothing in the shared folder is written.

#include "cli/MachineOptions.h"
#include "history/HistoryInterval.h"
#include "history/SharedHistories.h"

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

namespace corvale {

class CliDocument;

// One machine's intervals of the days asked for.
struct MachineIntervals
{
    SharedHistories::Machine machine;
    std::vector<HistoryInterval> intervals;
};

class CliSharedHistories
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    // The machines after a look at the folder, its messages told on standard
    // error unless the caller shows them itself; an exit status (after the
    // message) when no folder is set or it cannot be read.
    static std::variant<SharedHistories, int> open(CliDocument& document, bool tellMessages = true);
    // The intervals of [from, to) of the machines chosen: all of them, or the
    // one named. A machine whose history cannot be read is left out, and said so.
    static std::variant<std::vector<MachineIntervals>, int>
    read(CliDocument& document, const MachineChoice& choice, std::int64_t fromMs, std::int64_t toMs);
};

} // namespace corvale
