// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale amend`: puts a span of booked time right from a script: counted
// for another application (and window), for Idle, or removed. With no
// tracker running it holds the database's lock, starts as a tracker starts
// (what the history holds beyond the last save goes into the file), amends
// the history and the timers and writes the database. With a tracker
// running it amends the history only, which the tracker takes into its
// timers with its next commit; it refuses the stretch that tracker is booking
// now, which the history does not hold yet. A span in the future is refused.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class AmendCommand
{
    Q_DECLARE_TR_FUNCTIONS(AmendCommand)

public:
    static QString details();
    static int run(const QStringList& arguments);
};

} // namespace corvale
