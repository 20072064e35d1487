// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Which file a path names at one moment: its device, inode, size and time
// of last change, to the nanosecond. Two looks at a path that give the same
// identity saw the same file with the same content, as far as the system
// tells; a file replaced by a rename, removed or rewritten gives another one.

#include <QString>
#include <cstdint>
#include <optional>

namespace corvale {

struct FileIdentity
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    // The file the path names now, links followed; nothing when none is there.
    static std::optional<FileIdentity> ofPath(const QString& path);
    // The open file.
    static std::optional<FileIdentity> ofDescriptor(int fd);

    // The same file, whatever its content: device and inode.
    bool isSameFile(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode;
    }
    bool operator==(const FileIdentity&) const = default;

    // "device:inode:size:nanoseconds", as kept in records; nothing for other text.
    QString toString() const;
    static std::optional<FileIdentity> fromString(const QString& text);
};

} // namespace corvale
