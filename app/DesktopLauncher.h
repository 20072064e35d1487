// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale` without a command starts the desktop application, which is a
// program of its own beside it ("corvale-desktop"): the commands then never
// load the window's libraries, whose start-up costs more than a small
// report takes.

#include <QStringList>

namespace corvale {

class DesktopLauncher
{
public:
    static inline const char* const kProgramName = "corvale-desktop";

    // Whether the command line asks for the desktop application: nothing, or
    // only its own options and database files (FILE.cvd, file:// URIs).
    static bool isRequested(const QStringList& arguments);
    // Replaces this process with the desktop application beside this program,
    // with the same arguments (argv[0] too, so that the windows keep our
    // name). Returns only when that fails: the exit status, the reason said.
    static int exec(char* argv[]);
};

} // namespace corvale
