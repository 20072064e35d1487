// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/SharedHistoryFolder.h"

#include "base/AtomicFileWriter.h"
#include "history/MachineIdentity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvale {

namespace {

QString systemError(const QString& path, int error)
{
    return QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(strerror(error)));
}

Status syncFolderOf(const QString& path)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Status::failure(systemError(QString::fromLocal8Bit(folder), errno));
    // Some file systems (network shares) cannot sync a folder: the rename is then as lasting as they make it.
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP;
    const int error = errno;
    ::close(fd);
    return synced ? Status::success() : Status::failure(systemError(QString::fromLocal8Bit(folder), error));
}

} // namespace

QString SharedHistoryFolder::machinesFolder(const QString& syncFolder)
{
    return QDir(syncFolder).filePath(kSubfolder);
}

QString SharedHistoryFolder::snapshotPath(const QString& machinesFolder, const QString& id)
{
    return QDir(machinesFolder).filePath(id + kSnapshotSuffix);
}

QString SharedHistoryFolder::descriptionPath(const QString& machinesFolder, const QString& id)
{
    return QDir(machinesFolder).filePath(id + kDescriptionSuffix);
}

SharedHistoryFolder::Entry SharedHistoryFolder::classify(const QString& fileName)
{
    // Temporaries (ours, Syncthing's ".syncthing.*.tmp") and "~syncthing~…".
    if (fileName.startsWith(QLatin1Char('.')) || fileName.startsWith(QLatin1Char('~')))
        return {};
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    const QString id = fileName.left(dot);
    if (dot <= 0 || !MachineIdentity::isUsableId(id))
        return {};
    // Syncthing: "<id>.history.sync-conflict-<date>-<time>-<device>.sqlite";
    // Nextcloud and Dropbox: "… (conflicted copy …)".
    if (fileName.contains(QLatin1String("conflict"), Qt::CaseInsensitive))
        return {Kind::ConflictCopy, id};
    const QString rest = fileName.mid(dot);
    if (rest == kSnapshotSuffix)
        return {Kind::Snapshot, id};
    if (rest == kDescriptionSuffix)
        return {Kind::Description, id};
    return {};
}

QString SharedHistoryFolder::temporaryFor(const QString& path)
{
    const QFileInfo info(path);
    return info.absoluteDir().filePath(
        QStringLiteral(".%1.%2.tmp")
            .arg(info.fileName())
            .arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

bool SharedHistoryFolder::isTemporaryOf(const QString& fileName, const QString& id)
{
    // ".<id>.history.sqlite.<hex>.tmp", and the writer's "<id>.json.XXXXXX".
    const QString description = id + kDescriptionSuffix + QLatin1Char('.');
    return (fileName.startsWith(QLatin1Char('.') + id + QLatin1Char('.')) &&
            fileName.endsWith(QLatin1String(".tmp"))) ||
           (fileName.startsWith(description) && fileName.size() == description.size() + 6);
}

Status SharedHistoryFolder::replace(const QString& temporary, const QString& path)
{
    if (::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData()) != 0) {
        const int error = errno;
        QFile::remove(temporary);
        return Status::failure(systemError(path, error));
    }
    return syncFolderOf(path);
}

Status SharedHistoryFolder::writeFile(const QString& path, const QByteArray& bytes)
{
    return AtomicFileWriter::writeFile(path, bytes, 0600);
}

Status SharedHistoryFolder::makeFolder(const QString& path)
{
    const QFileInfo folder(path);
    if (folder.isDir())
        return Status::success();
    const QString parent = folder.absolutePath();
    if (parent != folder.absoluteFilePath()) {
        if (Status made = makeFolder(parent); !made.ok())
            return made;
    }
    if (::mkdir(QFile::encodeName(path).constData(), 0700) != 0 && errno != EEXIST)
        return Status::failure(systemError(path, errno));
    return Status::success();
}

} // namespace corvale
