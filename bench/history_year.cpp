// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Writes a year of history (bench/HistoryYear.h) to the file named, for
// scripts/bench-history. Prints the number of intervals and the file's size.

#include "HistoryYear.h"

#include <QFileInfo>
#include <cstdio>

using namespace corvale;

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: history_year FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    auto store = HistoryStore::open(path);
    if (!store) {
        std::fprintf(stderr, "%s\n", qPrintable(store.error()));
        return 1;
    }
    if (Status written = bench::writeHistoryYear(**store); !written.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error()));
        return 1;
    }
    const std::int64_t intervals = (*store)->largestId();
    store->reset(); // closes the file, folding the log into it
    std::printf("%lld intervals, %.1f MB\n", static_cast<long long>(intervals),
                double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    return 0;
}
