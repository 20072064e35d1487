// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Keeps two trackers off one database: a lock file beside it, held for the
// life of this object. A lock left by a process that no longer runs is taken
// over.

#include "base/Result.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QString>
#include <memory>
#include <optional>

namespace corvale {

class SingleInstanceLock
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The lock of the database at that path: "<database>.lock" beside the file
    // the path leads to (so that two names of one file share the lock).
    static QString lockPathFor(const QString& databasePath);

    // Holds the lock, or says why not: another tracker has it (naming its
    // process), or the folder does not allow a lock file.
    static Result<std::unique_ptr<SingleInstanceLock>> acquire(const QString& databasePath);

    // The process of the running tracker that holds the database's lock, if
    // any; the lock is only read, never taken.
    static std::optional<qint64> holderOf(const QString& databasePath);

    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

private:
    explicit SingleInstanceLock(const QString& lockPath);
    // The real cause when no lock file can be made there: no folder, no
    // write permission, a full disk, or the system's word for it.
    static QString whyNotWritable(const QString& lockPath);

    QLockFile m_lock;
};

} // namespace corvale
