// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// `corvale-desktop`: the desktop application, which `corvale` without a
// command starts. Everything of it is in DesktopApplication.

#include "app/DesktopApplication.h"

#include <csignal>
#include <sys/stat.h>

int main(int argc, char* argv[])
{
    // As in `corvale`: every file we make is the user's alone, and a file-size
    // limit is a failed write, not the end of the process.
    ::umask(077);
    std::signal(SIGXFSZ, SIG_IGN);
    return corvale::DesktopApplication::run(argc, argv);
}
