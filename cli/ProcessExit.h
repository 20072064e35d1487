// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

#include <QCoreApplication>

// The end of a command's process. Destroying what a command built, a store of
// 100,000 nodes and more, takes a sixth of a short command and serves no one:
// the system takes the memory back at once. So a command that has written
// everything it must (its files, the history, its settings, and released its
// lock: that is the caller's part) leaves through finish(), which flushes
// standard output and error and ends the process there, before the
// destructors of what is still alive run.
//
// Builds with the sanitizers, and runs with CORVALE_FULL_TEARDOWN=1 in the
// environment, tear everything down as before: finish() then flushes and
// returns the status, for the caller to return through its destructors.

namespace corvale {

class ProcessExit
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Whether finish() ends the process.
    static bool skipsTeardown();
    // Flushes standard output and error. Output that could not be written
    // (a full disk, a closed terminal) turns success into Failure, with the
    // reason on standard error. Then ends the process with the status, or
    // answers it when the teardown is kept.
    static int finish(int status);
};

} // namespace corvale
