// Writes a year of history (bench/HistoryYear.h) to the file named, for
// scripts/bench-history: 550 intervals a day over 365 days, or as many as
// given. Prints the number of intervals and the file's size.

#include "HistoryYear.h"

#include <QFileInfo>
#include <cstdio>
#include <cstdlib>

using namespace corvale;

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: history_year FILE [INTERVALS-A-DAY DAYS]\n");
        return 2;
    }
    const int perDay = argc == 4 ? std::atoi(argv[2]) : 550;
    const int days = argc == 4 ? std::atoi(argv[3]) : 365;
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
    const std::int64_t intervals = (*store)->largestId();
    store->reset(); // closes the file, folding the log into it
    std::printf("%lld intervals, %.1f MB\n", static_cast<long long>(intervals),
                double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    return 0;
}
