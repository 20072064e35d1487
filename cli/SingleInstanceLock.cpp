#include "cli/SingleInstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvale {

namespace {

// "corvale track --quiet" of a running process, or empty.
QString commandLineOf(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QStringList words;
    for (const QByteArray& word : file.readAll().split('\0')) {
        if (!word.isEmpty())
            words.append(QString::fromLocal8Bit(word));
    }
    if (!words.isEmpty())
        words.first() = QFileInfo(words.first()).fileName();
    return words.join(QLatin1Char(' '));
}

} // namespace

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
        if (lock->m_lock.getLockInfo(&pid, &host, &application)) {
            // The desktop application and `corvale track` share the lock: say which holds it.
            const QString command = commandLineOf(pid);
            holder = command.isEmpty() ? QStringLiteral(" (process %1)").arg(pid)
                                       : QStringLiteral(" (process %1: %2)").arg(pid).arg(command);
        }
        return Result<std::unique_ptr<SingleInstanceLock>>::failure(
            QStringLiteral("another Corvale is already running for %1%2").arg(databasePath, holder));
    }
    default:
        return Result<std::unique_ptr<SingleInstanceLock>>::failure(
            QStringLiteral("cannot create the lock file %1: its folder is missing or not writable")
                .arg(path));
    }
}

} // namespace corvale
