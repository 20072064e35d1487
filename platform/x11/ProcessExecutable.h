// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The executable of a running process, read from /proc.

#include <QString>
#include <cstdint>

namespace corvale {

class ProcessExecutable
{
public:
    // The executable's path, or empty when the process is gone or not ours to inspect.
    static QString pathForProcess(std::int64_t processId);
    // The last component of a path ("/usr/bin/xterm" -> "xterm").
    static QString baseName(const QString& path);
};

} // namespace corvale
