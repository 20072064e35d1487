// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// One scheduled export of a document with COUNT timers of a minute each
// (300: files larger than a page of the disk), for the full-disk tests: on
// Thursday 7 March 2024 into FOLDER ("2024-03-07.csv" and/or ".cvd"), in
// FORMAT (0 CSV, 1 database, 2 both). Prints what came of it, a line each:
// "exported: yes|no", "timers: SECONDS", then "error: TEXT" for every message
// the user was shown.
// Usage: scheduled_export_probe FOLDER FORMAT COUNT

#include "files/PeriodicExport.h"
#include "plist/SettingsKeys.h"
#include "tests/core/DatabaseTestSupport.h"

#include <QCoreApplication>
#include <cstdio>

using namespace corvale;
using namespace corvale::testing;

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: scheduled_export_probe FOLDER FORMAT COUNT\n");
        return 2;
    }
    DatabaseDocument document;
    for (int i = 0; i < QByteArray(argv[3]).toInt(); ++i)
        document.tracker->addWindowWithName(QStringLiteral("Application number %1").arg(i), 60);
    document.defaults.setObject(SettingsKeys::periodicSaveDirectory,
                                PlistValue(QString::fromLocal8Bit(argv[1])));
    document.defaults.setInteger(SettingsKeys::periodicFormatType, QByteArray(argv[2]).toInt());
    const bool exported = document.controller->periodicExport().doPeriodicSave();
    std::printf("exported: %s\ntimers: %.0f\n", exported ? "yes" : "no", document.tracker->totalTime());
    for (const QString& error : document.ui.errors)
        std::printf("error: %s\n",
                    qUtf8Printable(QString(error).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    return 0;
}
