// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Reads a file that comes from outside (opened by the user, handed over by
// another program, or found where ours should be) without ever hanging or
// filling the memory: the path must lead, links followed, to a regular file
// no larger than the caller allows. It is opened without blocking, so a FIFO
// or a device is refused at once instead of holding up the open, and read
// to its end but never past the limit (a file that grows while it is read).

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

    // "1.2 GB", "256 MB", "900 bytes".
    static QString sizeText(qint64 bytes);
};

} // namespace corvale
