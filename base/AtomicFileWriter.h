// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one way every file of ours is written: the bytes go to a temporary file
// beside it, every write and the flush to the disk are checked, and only then
// is the temporary renamed over the file. A full disk first shows as a short
// write and then as a failed one, or only when the data is flushed; at any of
// those the temporary is removed and the file stays as it was, byte for
// byte, and the caller gets an error naming the file and the system's reason.
// Links are followed: the file at the end of the chain is replaced.

#include "base/FileIdentity.h"
#include "base/Result.h"

#include <QByteArrayView>
#include <QCoreApplication>
#include <QString>
#include <cstddef>

namespace corvale {

class AtomicFileWriter
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // A new file gets the mode, less the umask; a file that exists keeps its own.
    explicit AtomicFileWriter(const QString& path, unsigned newFileMode = 0666);
    // Removes the temporary unless it was committed.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Makes the temporary. Fails when the file cannot be replaced (a folder,
    // no write permission, no such folder).
    Status open();
    // Appends the bytes, all of them or fail; false from the first failure on.
    bool write(const char* data, std::size_t size);
    bool write(QByteArrayView data) { return write(data.data(), static_cast<std::size_t>(data.size())); }
    // Brings what was written to the disk. The identity is the one the file
    // will have once committed: a record can name the content before it
    // replaces the file.
    Result<FileIdentity> flush();
    // flush() unless done, then the rename over the file. On failure the file
    // is as it was and the temporary is gone.
    Status commit();
    void cancel();

    // The file replaced: the end of the path's chain of links, which need not
    // exist yet; the path itself for a loop.
    const QString& targetPath() const { return m_target; }
    static QString targetPath(const QString& path);

    // The first failure so far, or empty.
    const QString& error() const { return m_error; }

    // open(), write() and commit() of the whole content.
    static Status writeFile(const QString& path, QByteArrayView data, unsigned newFileMode = 0666);

private:
    Status fail(int error);

    QString m_target;
    QString m_temporary;
    unsigned m_newFileMode;
    int m_fd = -1;
    bool m_flushed = false;
    QString m_error;
};

} // namespace corvale
