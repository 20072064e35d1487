#include "cli/SingleInstanceLock.h"

#include <QDir>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <signal.h>

namespace corvale {

QString SingleInstanceLock::lockPathFor(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    // A link, or a path through linked folders, leads to the same file.
    const QString canonical = info.canonicalFilePath();
    if (!canonical.isEmpty())
        return canonical + QStringLiteral(".lock");
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    const QString base = folder.isEmpty() ? info.absolutePath() : folder;
    return QDir::cleanPath(base + QLatin1Char('/') + info.fileName()) + QStringLiteral(".lock");
}

SingleInstanceLock::SingleInstanceLock(const QString& lockPath) : m_lock(lockPath)
{
    // Held for as long as the tracker runs, which may be days: only a lock
    // whose process is gone is stale, never an old one.
    m_lock.setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

std::optional<qint64> SingleInstanceLock::holderOf(const QString& databasePath)
{
    const QLockFile lock(lockPathFor(databasePath));
    qint64 pid = 0;
    QString host;
    QString application;
    if (!lock.getLockInfo(&pid, &host, &application) || pid <= 0)
        return std::nullopt;
    // A lock left by a tracker that died is no tracker.
    if (host != QSysInfo::machineHostName() || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno != EPERM))
        return std::nullopt;
    return pid;
}

Result<std::unique_ptr<SingleInstanceLock>> SingleInstanceLock::acquire(const QString& databasePath)
{
    const QString path = lockPathFor(databasePath);
    std::unique_ptr<SingleInstanceLock> lock(new SingleInstanceLock(path));
    if (lock->m_lock.tryLock(0))
        return lock;
    switch (lock->m_lock.error()) {
    case QLockFile::LockFailedError: {
        qint64 pid = 0;
        QString host;
        QString application;
        QString holder;
        if (lock->m_lock.getLockInfo(&pid, &host, &application))
            holder = QStringLiteral(" (process %1)").arg(pid);
        return Result<std::unique_ptr<SingleInstanceLock>>::failure(
            QStringLiteral("another corvale track is already running for %1%2").arg(databasePath, holder));
    }
    default:
        return Result<std::unique_ptr<SingleInstanceLock>>::failure(
            QStringLiteral("cannot create the lock file %1: its folder is missing or not writable")
                .arg(path));
    }
}

} // namespace corvale
