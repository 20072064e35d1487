// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Names of the files kept beside the main database: the import backups, and
// an unreadable database moved out of the way before it could be written over.

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

namespace corvale {

class DatabaseFileNames
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // "<main without extension> - Import Backup.<extension>" when no such file
    // exists, else the first free of "... - Import Backup 2.<extension>", 3, ...
    // Earlier backups are never replaced.
    static QString nextImportBackupPath(const QString& mainStorePath);

    // "<main>.unreadable-yyyy-MM-ddTHHmmss" (local time), with "-2", "-3", ...
    // appended when that name is taken.
    static QString unreadableAsidePath(const QString& mainStorePath, const QDateTime& when);

    // Removes what interrupted atomic writes of the file left beside it:
    // "<name>.XXXXXX" (six letters or digits), regular files of this user
    // only. Only while holding the file's lock, or another writer's
    // temporary would go. Returns how many were removed.
    static int removeStaleTemporaries(const QString& path);

private:
    // The path, or the first free of path + separator + 2, 3, ... (before the
    // suffix).
    static QString firstFreePath(const QString& stem, const QString& separator, const QString& suffix);
};

} // namespace corvale
