// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/SingleInstanceLock.h"

#include "base/AtomicFileWriter.h"
#include "base/Localized.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <sys/statvfs.h>
#include <unistd.h>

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
    // A link, or a path through linked folders, leads to the same file, even
    // one whose target is not written yet.
    const QFileInfo info(AtomicFileWriter::targetPath(databasePath));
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
        if (lock->m_lock.getLockInfo(&pid, &host, &application)) {
            // The desktop application and `corvale track` share the lock: say which holds it.
            const QString command = commandLineOf(pid);
            holder = command.isEmpty() ? QStringLiteral(" (process %1)").arg(pid)
                                       : QStringLiteral(" (process %1: %2)").arg(pid).arg(command);
        }
        return Result<std::unique_ptr<SingleInstanceLock>>::failure(
            localized("another Corvale is already running for %1%2").arg(databasePath, holder));
    }
    default:
        return Result<std::unique_ptr<SingleInstanceLock>>::failure(
            localized("cannot create the lock file %1: %2").arg(path, whyNotWritable(path)));
    }
}

QString SingleInstanceLock::whyNotWritable(const QString& lockPath)
{
    const QString folder = QFileInfo(lockPath).absolutePath();
    const QFileInfo folderInfo(folder);
    if (!folderInfo.isDir())
        return localized("its folder %1 does not exist").arg(folder);
    if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
        return localized("its folder %1 is not writable").arg(folder);
    struct statvfs space
    {
    };
    if (::statvfs(QFile::encodeName(folder).constData(), &space) == 0 &&
        (space.f_bavail == 0 || space.f_favail == 0))
        return localized("no space is left on the disk of %1").arg(folder);
    // Whatever else it is, a small write in the folder says it.
    QByteArray probe = QFile::encodeName(folder + QStringLiteral("/.corvale-probe-XXXXXX"));
    const int fd = ::mkstemp(probe.data());
    if (fd < 0)
        return QString::fromLocal8Bit(std::strerror(errno));
    const char bytes[4096] = {};
    const bool written = ::write(fd, bytes, sizeof bytes) == static_cast<ssize_t>(sizeof bytes);
    const int error = errno;
    ::close(fd);
    ::unlink(probe.constData());
    if (!written)
        return QString::fromLocal8Bit(std::strerror(error));
    return localized("the system gave no reason");
}

} // namespace corvale
