// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads a file that comes from outside (opened by the user, handed over by
// another program, or found where ours should be) without ever hanging or
// filling the memory: the path must lead, links followed, to a regular file
// no larger than the caller allows. It is opened without blocking, so a FIFO
// or a device is refused at once instead of holding up the open, and read
// to its end but never past the limit (a file that grows while it is read).
// Large files are read in pieces through an open one, so that a reader
// holds no more of the file than it is working on.

#include "base/Result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

namespace corvale {

class ReadableFile
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // A database (or any property list we read) larger than this is refused.
    static constexpr qint64 kLargestDatabase = qint64(256) * 1024 * 1024;

    // The bytes, or an error naming the path and why: missing, not a
    // regular file (a folder, a FIFO, a device), larger than `largest`
    // (naming its size), or the system's reason.
    static Result<QByteArray> read(const QString& path, qint64 largest = kLargestDatabase);
    // The same checks, with the file left open to be read in pieces.
    static Result<ReadableFile> open(const QString& path, qint64 largest = kLargestDatabase);

    ReadableFile(ReadableFile&& other) noexcept;
    ReadableFile& operator=(ReadableFile&& other) noexcept;
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;
    ~ReadableFile();

    const QString& path() const { return m_path; }
    // The size when it was opened.
    qint64 sizeAtOpen() const { return m_sizeAtOpen; }
    // Up to `most` further bytes: how many were read, 0 at the end. An error
    // when the system refuses or the file has grown past the limit.
    Result<qint64> readSome(char* into, qint64 most);
    // The whole file again from its start, as read() gives it.
    Result<QByteArray> readAll();

    // "1.2 GB", "256 MB", "900 bytes".
    static QString sizeText(qint64 bytes);

private:
    ReadableFile(int fd, QString path, qint64 sizeAtOpen, qint64 largest)
        : m_fd(fd), m_path(std::move(path)), m_sizeAtOpen(sizeAtOpen), m_largest(largest)
    {}

    int m_fd = -1;
    QString m_path;
    qint64 m_sizeAtOpen = 0;
    qint64 m_largest = 0;
    qint64 m_offset = 0; // bytes read since the start
};

} // namespace corvale
