// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/CliSharedHistories.h"

#include "cli/CliDocument.h"
#include "cli/CliHistory.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"
#include "files/PeriodicSchedule.h"
#include "plist/SettingsKeys.h"

#include <QDateTime>

namespace corvale {

std::variant<SharedHistories, int> CliSharedHistories::open(CliDocument& document, bool tellMessages)
{
    UserDefaults& defaults = document.controller().defaults();
    const QString folder =
        PeriodicSchedule::expandTilde(defaults.stringForKey(SettingsKeys::syncFolder).trimmed());
    if (folder.isEmpty()) {
        Console::error(
            tr("no folder is shared with other machines; set one with 'corvale settings syncFolder "
               "FOLDER' (a folder that Syncthing, Nextcloud or a network share keeps the same on "
               "each machine)"));
        return ExitStatus::Usage;
    }
    const Result<MachineIdentity> machine = MachineIdentity::of(defaults, MachineIdentity::Salt::UseStored);
    if (!machine) {
        Console::error(machine.error());
        return ExitStatus::Usage;
    }
    SharedHistories histories(SharedHistories::Options{folder, *machine, CliHistory::pathFor(document),
                                                       SharedHistories::userLastGoodFolder(),
                                                       QDateTime::currentMSecsSinceEpoch()});
    if (Status looked = histories.refresh(); !looked.ok()) {
        Console::error(looked.error());
        return ExitStatus::Usage;
    }
    for (const QString& message : histories.takeMessages()) {
        if (tellMessages)
            Console::note(message);
    }
    return histories;
}

std::variant<std::vector<MachineIntervals>, int> CliSharedHistories::read(CliDocument& document,
                                                                          const MachineChoice& choice,
                                                                          std::int64_t fromMs,
                                                                          std::int64_t toMs)
{
    std::variant<SharedHistories, int> opened = open(document);
    if (const int* stop = std::get_if<int>(&opened))
        return *stop;
    const SharedHistories& histories = std::get<SharedHistories>(opened);
    std::vector<const SharedHistories::Machine*> chosen;
    if (choice.machine) {
        const Result<const SharedHistories::Machine*> found = histories.find(*choice.machine);
        if (!found) {
            Console::error(found.error());
            return ExitStatus::Usage;
        }
        chosen.push_back(*found);
    } else {
        for (const SharedHistories::Machine& machine : histories.machines())
            chosen.push_back(&machine);
    }
    std::vector<MachineIntervals> read;
    for (const SharedHistories::Machine* machine : chosen) {
        MachineIntervals entry{*machine, {}};
        if (machine->thisMachine && !machine->skipped.isEmpty()) {
            Console::error(tr("cannot read the history: %1").arg(machine->skipped));
            return ExitStatus::Usage;
        }
        if (machine->store) {
            Result<std::vector<HistoryInterval>> found = machine->store->intervals(fromMs, toMs);
            if (found) {
                entry.intervals = std::move(*found);
            } else if (machine->thisMachine || choice.machine) {
                Console::error(tr("cannot read the history of %1: %2").arg(machine->name, found.error()));
                return ExitStatus::Usage;
            } else {
                Console::note(tr("the history of %1 is left out: %2").arg(machine->name, found.error()));
            }
        }
        read.push_back(std::move(entry));
    }
    return read;
}

} // namespace corvale
