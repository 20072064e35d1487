// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The options of the history commands that pick machines: --all-machines
// (this machine and every other one in the shared folder) or --machine NAME
// (one of them), taken out of the arguments before the rest is parsed.

#include "base/Result.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

struct MachineChoice
{
    bool all = false;
    std::optional<QString> machine;
    bool any() const { return all || machine.has_value(); }
};

class MachineOptions
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    static Result<MachineChoice> take(QStringList& arguments);
};

} // namespace corvale
