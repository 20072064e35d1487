// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "base/ReadableFile.h"

#include "base/Localized.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvale {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return QStringLiteral("a folder");
    if (S_ISFIFO(mode))
        return QStringLiteral("a FIFO");
    if (S_ISSOCK(mode))
        return QStringLiteral("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("a device");
    return localized("a special file");
}

} // namespace

QString ReadableFile::sizeText(qint64 bytes)
{
    constexpr qint64 kMega = 1024 * 1024;
    if (bytes >= 1024 * kMega)
        return QStringLiteral("%1 GB").arg(double(bytes) / double(1024 * kMega), 0, 'f', 1);
    if (bytes >= kMega)
        return QStringLiteral("%1 MB").arg(double(bytes) / double(kMega), 0, 'f',
                                           bytes >= 10 * kMega ? 0 : 1);
    if (bytes >= 1024)
        return QStringLiteral("%1 KB").arg((bytes + 512) / 1024);
    return QStringLiteral("%1 bytes").arg(bytes);
}

Result<QByteArray> ReadableFile::read(const QString& path, qint64 largest)
{
    // O_NONBLOCK: opening a FIFO for reading never waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Error{localized("cannot open %1: %2").arg(path, systemReason(errno))};
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return Error{localized("cannot read %1: %2").arg(path, systemReason(errno))};
    if (!S_ISREG(info.st_mode))
        return Error{localized("%1 is %2, not a file that can be read").arg(path, kindOf(info.st_mode))};
    if (info.st_size > largest)
        return Error{localized("%1 is %2; a file of more than %3 is not read")
                         .arg(path, sizeText(info.st_size), sizeText(largest))};
    // What the file holds now, then whatever it grew by since, up to the limit.
    QByteArray bytes;
    bytes.reserve(qsizetype(info.st_size));
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Error{localized("cannot read %1: %2").arg(path, systemReason(errno))};
        if (n == 0)
            break;
        if (bytes.size() + n > largest)
            return Error{
                localized("%1 grew past %2 while it was read; it is not read").arg(path, sizeText(largest))};
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace corvale
