// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "cli/ProcessExit.h"

#include "base/Localized.h"
#include "cli/CommandTable.h"
#include "cli/Console.h"

#include <QIODevice>
#include <QtGlobal>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace corvale {

bool ProcessExit::skipsTeardown()
{
#ifdef CORVALE_FULL_TEARDOWN
    return false;
#else
    static const bool skips = qEnvironmentVariableIntValue("CORVALE_FULL_TEARDOWN") == 0;
    return skips;
#endif
}

int ProcessExit::finish(int status)
{
    QTextStream& out = Console::out();
    out.flush();
    errno = 0;
    const bool flushFailed = std::fflush(stdout) != 0;
    const int flushError = errno;
    if (flushFailed || std::ferror(stdout) || out.status() == QTextStream::WriteFailed) {
        const auto systemReason = [](int error) { return QString::fromLocal8Bit(std::strerror(error)); };
        // The first failure's reason: this flush's, the direct writes', or the stream's.
        const QString reason = flushFailed && flushError ? systemReason(flushError)
                               : Console::writeError()   ? systemReason(Console::writeError())
                               : out.device()            ? out.device()->errorString()
                                                         : systemReason(EIO);
        // Told once, even when finish() is reached again on the way out.
        std::clearerr(stdout);
        out.resetStatus();
        Console::error(localized("cannot write the output: %1").arg(reason));
        if (status == ExitStatus::Success)
            status = ExitStatus::Failure;
    }
    Console::err().flush();
    std::fflush(stderr);
    if (skipsTeardown())
        ::_exit(status);
    return status;
}

} // namespace corvale
