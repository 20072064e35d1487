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
#include <utility>

namespace corvale {

namespace {

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return localized("a folder");
    if (S_ISFIFO(mode))
        return localized("a FIFO");
    if (S_ISSOCK(mode))
        return localized("a socket");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return localized("a device");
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
    return localized("%n byte(s)", nullptr, int(bytes));
}

Result<ReadableFile> ReadableFile::open(const QString& path, qint64 largest)
{
    // O_NONBLOCK: opening a FIFO for reading never waits for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Error{localized("cannot open %1: %2").arg(path, systemReason(errno))};
    ReadableFile file(fd, path, 0, largest);
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return Error{localized("cannot read %1: %2").arg(path, systemReason(errno))};
    if (!S_ISREG(info.st_mode))
        return Error{localized("%1 is %2, not a file that can be read").arg(path, kindOf(info.st_mode))};
    if (info.st_size > largest)
        return Error{localized("%1 is %2; a file of more than %3 is not read")
                         .arg(path, sizeText(info.st_size), sizeText(largest))};
    file.m_sizeAtOpen = info.st_size;
    return file;
}

ReadableFile::ReadableFile(ReadableFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_path(std::move(other.m_path)), m_sizeAtOpen(other.m_sizeAtOpen),
      m_largest(other.m_largest), m_offset(other.m_offset)
{}

ReadableFile& ReadableFile::operator=(ReadableFile&& other) noexcept
{
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
        m_path = std::move(other.m_path);
        m_sizeAtOpen = other.m_sizeAtOpen;
        m_largest = other.m_largest;
        m_offset = other.m_offset;
    }
    return *this;
}

ReadableFile::~ReadableFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

Result<qint64> ReadableFile::readSome(char* into, qint64 most)
{
    for (;;) {
        const ssize_t n = ::read(m_fd, into, static_cast<std::size_t>(most));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return Error{localized("cannot read %1: %2").arg(m_path, systemReason(errno))};
        if (m_offset + n > m_largest)
            return Error{localized("%1 grew past %2 while it was read; it is not read")
                             .arg(m_path, sizeText(m_largest))};
        m_offset += n;
        return qint64(n);
    }
}

Result<QByteArray> ReadableFile::readAll()
{
    if (::lseek(m_fd, 0, SEEK_SET) != 0)
        return Error{localized("cannot read %1: %2").arg(m_path, systemReason(errno))};
    m_offset = 0;
    // What the file holds now, then whatever it grew by since, up to the limit.
    QByteArray bytes;
    bytes.reserve(qsizetype(m_sizeAtOpen));
    char buffer[64 * 1024];
    for (;;) {
        const Result<qint64> n = readSome(buffer, sizeof buffer);
        if (!n)
            return Error{n.error()};
        if (*n == 0)
            return bytes;
        bytes.append(buffer, qsizetype(*n));
    }
}

Result<QByteArray> ReadableFile::read(const QString& path, qint64 largest)
{
    Result<ReadableFile> file = open(path, largest);
    if (!file)
        return Error{file.error()};
    return file->readAll();
}

} // namespace corvale
