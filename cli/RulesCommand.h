// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale rules`: the rules of the rule editor from a terminal. Lists them
// with what each does, adds one (`add NAME --block | --rename NEW |
// --categories "A, B" | --no-titles`, checked as the rule sheet checks it)
// and removes one. A running Corvale follows the change at once.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class UserDefaults;

class RulesCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)

public:
    static int run(const QStringList& arguments);
    // The same on a given store.
    static int run(UserDefaults& defaults, const QStringList& arguments);
    static QString details();

private:
    static int list(const UserDefaults& defaults);
    static int add(UserDefaults& defaults, const QStringList& arguments);
    static int remove(UserDefaults& defaults, const QStringList& arguments);
};

} // namespace corvale
