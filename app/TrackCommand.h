// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale track [--db FILE] [--for SECONDS] [--quiet] [--platform x11|wayland] [--no-history]`:
// the tracker without a window. Follows the Wayland or X11 desktop until stopped, saving as the application
// does: on stop, at a signal, before sleep, at power-off, at a user switch and
// every 15 minutes.

#include "cli/CommandTable.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <optional>

namespace corvale {

struct TrackOptions
{
    QString database;                 // empty: the main database
    std::optional<double> forSeconds; // stop after this many seconds
    bool quiet = false;               // no live line
    QString platform;                 // "x11", "wayland", or empty: what the session offers
    bool history = true;              // keep the history beside the database
};

class TrackCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Its line of the command table.
    static Command command();
    static int run(const QStringList& arguments);
    static QString details();
    // Nothing (after a message naming the usage) for a wrong command line.
    static std::optional<TrackOptions> parse(const QStringList& arguments);
};

} // namespace corvale
