#pragma once

// Where the application keeps its own files.

#include <QString>

namespace corvale {

class AppPaths
{
public:
    // The user's data home (XDG_DATA_HOME, normally ~/.local/share; the
    // temporary directory when there is none) followed by "/Corvale", without
    // a trailing separator. Computed on first use and kept for the process.
    static QString applicationSupportFolder();
    // Creates the folder when it is missing. False (and logged) on failure.
    static bool createApplicationSupportFolder();
    // Forgets the computed folder so that the next call reads the environment
    // again. For tests that point XDG_DATA_HOME at a temporary directory.
    static void resetForTesting();
};

} // namespace corvale
