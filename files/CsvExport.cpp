// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/CsvExport.h"

#include "base/AtomicFileWriter.h"
#include "base/TimeText.h"

#include <QLoggingCategory>
#include <QStringEncoder>

namespace corvale {

Q_LOGGING_CATEGORY(lcExport, "corvale.export")

QString CsvExport::formatString(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString CsvExport::csvText(const TimeStoreNodeList& applications, double totalSeconds)
{
    QString text = QStringLiteral("Total,Per Application,,Per Window\n");
    text += clockTimeString(totalSeconds) + QStringLiteral(",Application,Time,Window,Time\n");
    for (const std::shared_ptr<TimeStoreNode>& application : applications) {
        if (!application)
            continue;
        const QString appName = formatString(application->name());
        const QString appTime = application->activeTimeString();
        const std::optional<TimeStoreNodeList> children = application->children();
        if (!children || children->empty()) {
            text += QLatin1Char(',') + appName + QLatin1Char(',') + appTime + QStringLiteral(",,\n");
            continue;
        }
        bool first = true;
        for (const std::shared_ptr<TimeStoreNode>& child : *children) {
            if (!child)
                continue;
            text += first ? QLatin1Char(',') + appName + QLatin1Char(',') + appTime + QLatin1Char(',')
                          : QStringLiteral(",,,");
            text += formatString(child->name()) + QLatin1Char(',') + child->activeTimeString() +
                    QLatin1Char('\n');
            first = false;
        }
    }
    return text;
}

QByteArray CsvExport::csvData(const TimeStoreNodeList& applications, double totalSeconds)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(csvText(applications, totalSeconds));
}

Status CsvExport::writeCsvFile(const QByteArray& data, const QString& path)
{
    Status written = AtomicFileWriter::writeFile(path, data);
    if (!written)
        qCWarning(lcExport).noquote() << "Error Exporting:" << written.error(); // names the file
    return written;
}

Status CsvExport::exportCSVSet(const TimeStoreNodeList& applications, double totalSeconds,
                               const QString& path)
{
    return writeCsvFile(csvData(applications, totalSeconds), path);
}

} // namespace corvale
