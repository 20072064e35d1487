// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale projects [--db FILE]`: the project list as the window shows it,
// "All Timers" in row 0 first, with each row's colour tag and member count.

#include "projects/ProjectRecord.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <vector>

namespace corvale {

class ProjectsCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    static QString details();

    // The aligned lines under a heading; "All Timers" counts the store's applications.
    static QString table(const std::vector<ProjectRecord>& projects, std::size_t applicationCount);
};

} // namespace corvale
