// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// Writes a year of history (bench/HistoryYear.h) to the file named, for
// scripts/bench-history and scripts/bench-history-report: 550 intervals a day
// over 365 days, or as many as given. Prints the number of intervals and the
// file's size. With --publish it also publishes the history into the shared
// folder as the machine of that id and name, as that machine's tracker would.

#include "HistoryYear.h"
#include "history/HistoryPublisher.h"

#include <QDateTime>
#include <QFileInfo>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace corvale;

int main(int argc, char** argv)
{
    // FILE [INTERVALS-A-DAY DAYS] [--publish SYNC-FOLDER ID NAME]
    int next = 2;
    int perDay = 550;
    int days = 365;
    if (argc >= 4 && std::strcmp(argv[2], "--publish") != 0) {
        perDay = std::atoi(argv[2]);
        days = std::atoi(argv[3]);
        next = 4;
    }
    const bool publishing = argc == next + 4 && std::strcmp(argv[next], "--publish") == 0;
    if (argc < 2 || (argc != next && !publishing) || perDay <= 0 || days <= 0) {
        std::fprintf(stderr,
                     "usage: history_year FILE [INTERVALS-A-DAY DAYS] [--publish SYNC-FOLDER ID NAME]\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    auto store = HistoryStore::open(path);
    if (!store) {
        std::fprintf(stderr, "%s\n", qPrintable(store.error()));
        return 1;
    }
    if (Status written = bench::writeHistoryYear(**store, perDay, days); !written.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(written.error()));
        return 1;
    }
    if (publishing) {
        const MachineIdentity machine{QString::fromLocal8Bit(argv[next + 2]),
                                      QString::fromLocal8Bit(argv[next + 3])};
        const auto published =
            HistoryPublisher::publish(**store, QString::fromLocal8Bit(argv[next + 1]), machine,
                                      QStringLiteral("bench"), QDateTime::currentMSecsSinceEpoch());
        if (!published) {
            std::fprintf(stderr, "%s\n", qPrintable(published.error()));
            return 1;
        }
    }
    const std::int64_t intervals = (*store)->largestId();
    store->reset(); // closes the file, folding the log into it
    std::printf("%lld intervals, %.1f MB\n", static_cast<long long>(intervals),
                double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    return 0;
}
