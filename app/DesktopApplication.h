// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The desktop application (`corvale` without a command starts it) with its
// main window, its tray icon and its one instance per session.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace corvale {

class DesktopApplication
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    struct Options
    {
        QString database;        // --db FILE; empty for the main database
        QStringList files;       // database files to import
        QString action;          // --action NAME, a launcher's desktop action
        bool background = false; // --background (login) and --gapplication-service (D-Bus activation)
    };

    static Options parse(const QStringList& arguments);
    // Runs the application until it quits; the exit status. A second start
    // hands its request to the first and ends with 0.
    static int run(int argc, char* argv[]);
};

} // namespace corvale
