// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/DatabaseFileNames.h"

#include "base/AtomicFileWriter.h"
#include "base/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <unistd.h>

namespace corvale {

QString DatabaseFileNames::firstFreePath(const QString& stem, const QString& separator, const QString& suffix)
{
    QString candidate = stem + suffix;
    // A dangling symbolic link counts as taken: it must not be followed and written through.
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = stem + separator + QString::number(n) + suffix;
    return candidate;
}

QString DatabaseFileNames::nextImportBackupPath(const QString& mainStorePath)
{
    const QFileInfo main(mainStorePath);
    const QString extension = main.suffix();
    const QString withoutExtension =
        extension.isEmpty() ? mainStorePath : mainStorePath.left(mainStorePath.size() - extension.size() - 1);
    const QString stem = withoutExtension + QStringLiteral(" - ") + localized("Import Backup");
    return firstFreePath(stem, QStringLiteral(" "),
                         extension.isEmpty() ? QString() : QLatin1Char('.') + extension);
}

QString DatabaseFileNames::unreadableAsidePath(const QString& mainStorePath, const QDateTime& when)
{
    const QString stem = mainStorePath + QStringLiteral(".unreadable-") +
                         when.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHHmmss"));
    return firstFreePath(stem, QStringLiteral("-"), QString());
}

int DatabaseFileNames::removeStaleTemporaries(const QString& path)
{
    const QFileInfo written(AtomicFileWriter::targetPath(path));
    const QString prefix = written.fileName() + QLatin1Char('.');
    const QDir folder = written.absoluteDir();
    int removed = 0;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QString name = entry.fileName();
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QStringView tail = QStringView(name).mid(prefix.size());
        const bool random = std::all_of(tail.begin(), tail.end(),
                                        [](QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber()); });
        if (!random || entry.isSymLink() || !entry.isFile() || entry.ownerId() != ::getuid())
            continue;
        if (QFile::remove(entry.absoluteFilePath()))
            ++removed;
    }
    return removed;
}

} // namespace corvale
