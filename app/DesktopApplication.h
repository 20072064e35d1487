#pragma once

// `corvale` without a command: the desktop application with its main window.

#include <QStringList>

namespace corvale {

class DesktopApplication
{
public:
    // Whether the command line asks for the window: no command at all, or
    // only "--db FILE".
    static bool isRequested(const QStringList& arguments);
    // Runs the application until it quits; the exit status.
    static int run(int argc, char* argv[]);
};

} // namespace corvale
