// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "app/DesktopLauncher.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace corvale {

namespace {

bool isDatabaseFileArgument(const QString& argument)
{
    return argument.endsWith(QLatin1String(".cvd"), Qt::CaseInsensitive) ||
           argument.startsWith(QLatin1String("file://"));
}

} // namespace

bool DesktopLauncher::isRequested(const QStringList& arguments)
{
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if ((argument == QLatin1String("--db") || argument == QLatin1String("--action")) &&
            i + 1 < arguments.size())
            ++i;
        else if (!(argument.startsWith(QLatin1String("--db=")) || argument == QLatin1String("--background") ||
                   argument == QLatin1String("--gapplication-service") || isDatabaseFileArgument(argument)))
            return false;
    }
    return true;
}

int DesktopLauncher::exec(char* argv[])
{
    // Beside the running program, wherever it was installed or built; the
    // link names the file itself, not the name it was started by.
    char self[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    std::string program;
    if (length > 0) {
        self[length] = '\0';
        program = self;
        program.erase(program.find_last_of('/') + 1);
    }
    program += kProgramName;
    ::execv(program.c_str(), argv);
    std::fprintf(stderr, "corvale: cannot start the desktop application %s: %s\n", program.c_str(),
                 std::strerror(errno));
    return 1;
}

} // namespace corvale
