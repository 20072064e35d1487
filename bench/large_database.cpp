// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Writes the benchmarks' database with NODES nodes (a multiple of 100: one
// application and its 99 windows each), as the tracker writes it, for
// scripts/bench-report.
// Usage: large_database FILE NODES

#include "bench/LargeDatabase.h"

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    const long nodes = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 0;
    if (nodes <= 0 || nodes % (corvale::kWindowsPerApp + 1) != 0) {
        std::fprintf(stderr, "usage: large_database FILE NODES (a multiple of %d)\n",
                     corvale::kWindowsPerApp + 1);
        return 2;
    }
    corvale::writeLargeDatabase(QString::fromLocal8Bit(argv[1]),
                                static_cast<int>(nodes / (corvale::kWindowsPerApp + 1)));
    return 0;
}
