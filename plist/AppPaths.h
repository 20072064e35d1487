// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Where the application keeps its own files.

#include <QCoreApplication>
#include <QString>

namespace corvale {

class AppPaths
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The user's data home (XDG_DATA_HOME, normally ~/.local/share; the
    // temporary directory when there is none) followed by "/Corvale", without
    // a trailing separator.
    static QString applicationSupportFolder();
    // Creates the folder when it is missing. False (and logged) on failure.
    static bool createApplicationSupportFolder();
};

} // namespace corvale
