// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Who this machine is in the folder it shares with the user's other
// machines: an id that stays the same from run to run and does not give the
// system's own machine id away (that id hashed with a salt of the user's),
// and the name the other machines show (the host name unless the user gave
// another). Two users of one machine get two ids; so do two users' homes
// with CORVALE_MACHINE_ID set, which overrides the id (tests, and cloned
// virtual machines that share /etc/machine-id).

#include "base/Result.h"

#include <QString>

namespace corvale {

class UserDefaults;

struct MachineIdentity
{
    QString id;
    QString name;

    bool isValid() const { return !id.isEmpty(); }
    bool operator==(const MachineIdentity&) const = default;

    enum class Salt
    {
        Make,     // one is made and stored when there is none (publishing)
        UseStored // without a stored one there is no id yet (reading)
    };
    // The id from CORVALE_MACHINE_ID, else from the system's machine id and
    // the user's salt. An override that is not a usable id is an error.
    static Result<MachineIdentity> of(UserDefaults& defaults, Salt salt,
                                      const QString& machineIdFile = QStringLiteral("/etc/machine-id"));
    // Letters, digits, '-' and '_', at most 64: a file name on every system.
    static bool isUsableId(const QString& id);
    static QString hostName();
};

} // namespace corvale
