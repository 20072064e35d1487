// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "base/AtomicFileWriter.h"

#include "base/Localized.h"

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

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

// "<name>.XXXXXX", as the temporaries that interrupted writes leave are
// recognised by (six letters or digits).
QString temporaryName(const QString& target)
{
    static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = target + QLatin1Char('.');
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))]);
    return name;
}

} // namespace

AtomicFileWriter::AtomicFileWriter(const QString& path, unsigned newFileMode)
    : m_target(targetPath(path)), m_newFileMode(newFileMode)
{}

AtomicFileWriter::~AtomicFileWriter()
{
    cancel();
}

QString AtomicFileWriter::targetPath(const QString& path)
{
    QFileInfo info(path);
    for (int depth = 0; depth < 128 && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    return info.isSymLink() ? QFileInfo(path).absoluteFilePath() : info.absoluteFilePath();
}

Status AtomicFileWriter::fail(int error)
{
    if (m_error.isEmpty())
        m_error =
            localized("cannot write %1: %2").arg(m_target, QString::fromLocal8Bit(std::strerror(error)));
    cancel();
    return Status::failure(m_error);
}

Status AtomicFileWriter::open()
{
    cancel();
    m_error.clear();
    m_flushed = false;
    struct stat existing;
    const bool exists = ::stat(native(m_target).constData(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    // As a plain write would be refused, so is the replacement.
    if (exists && ::access(native(m_target).constData(), W_OK) != 0)
        return fail(errno);
    // Private until it has the file's own mode.
    const mode_t mode = exists ? S_IRUSR | S_IWUSR : static_cast<mode_t>(m_newFileMode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString name = temporaryName(m_target);
        m_fd = ::open(native(name).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0) {
            m_temporary = name;
            break;
        }
        if (errno != EEXIST)
            return fail(errno);
    }
    if (m_fd < 0)
        return fail(EEXIST);
    if (exists && ::fchmod(m_fd, existing.st_mode & 07777) != 0)
        return fail(errno);
    return Status::success();
}

bool AtomicFileWriter::write(const char* data, std::size_t size)
{
    if (m_fd < 0) {
        if (m_error.isEmpty())
            m_error = localized("cannot write %1: it was not opened").arg(m_target);
        return false;
    }
    while (size > 0) {
        const ssize_t n = ::write(m_fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that takes nothing and gives no reason: the disk is full.
            fail(n < 0 ? errno : ENOSPC);
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    m_flushed = false;
    return true;
}

Result<FileIdentity> AtomicFileWriter::flush()
{
    if (m_fd < 0)
        return Error{m_error.isEmpty() ? localized("cannot write %1: it was not opened").arg(m_target)
                                       : m_error};
    // The file system may only now find that the data has no room.
    if (::fsync(m_fd) != 0)
        return Error{fail(errno).error()};
    const std::optional<FileIdentity> identity = FileIdentity::ofDescriptor(m_fd);
    if (!identity)
        return Error{fail(errno).error()};
    m_flushed = true;
    return *identity;
}

Status AtomicFileWriter::commit()
{
    if (!m_flushed) {
        if (Result<FileIdentity> flushed = flush(); !flushed)
            return Status::failure(flushed.error());
    }
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        return fail(errno);
    if (::rename(native(m_temporary).constData(), native(m_target).constData()) != 0)
        return fail(errno);
    m_temporary.clear();
    // The new name reaches the disk with the folder.
    const int folder =
        ::open(native(QFileInfo(m_target).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return Status::success();
}

void AtomicFileWriter::cancel()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(native(m_temporary).constData());
        m_temporary.clear();
    }
    m_flushed = false;
}

Status AtomicFileWriter::writeFile(const QString& path, QByteArrayView data, unsigned newFileMode)
{
    AtomicFileWriter file(path, newFileMode);
    if (Status opened = file.open(); !opened)
        return opened;
    if (!file.write(data))
        return Status::failure(file.error());
    return file.commit();
}

} // namespace corvale
