#pragma once

// Keeps two trackers off one database: a lock file beside it, held for the
// life of this object. A lock left by a process that no longer runs is taken
// over.

#include "base/Result.h"

#include <QLockFile>
#include <QString>
#include <memory>

namespace corvale {

class SingleInstanceLock
{
public:
    // The lock of the database at that path: "<database>.lock" beside the file
    // the path leads to (so that two names of one file share the lock).
    static QString lockPathFor(const QString& databasePath);

    // Holds the lock, or says why not: another tracker has it (naming its
    // process), or the folder does not allow a lock file.
    static Result<std::unique_ptr<SingleInstanceLock>> acquire(const QString& databasePath);

    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

private:
    explicit SingleInstanceLock(const QString& lockPath);

    QLockFile m_lock;
};

} // namespace corvale
