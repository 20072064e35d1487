// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The columns and roles the History page's lists share: a name with its bar
// (drawn by HistoryBarCell from the fraction and the colour) and a time.

#include <Qt>

namespace corvale::HistoryListRoles {

enum Column
{
    NameColumn = 0,
    TimeColumn = 1,
    ColumnCount = 2,
};

enum Role
{
    SecondsRole = Qt::UserRole + 1, // double
    FractionRole,                   // double: the time beside the list's scale (its largest), 0 to 1
    ColorRole,                      // QColor: the row's colour in the chart
    FirstOwnRole,                   // the first role a model may add
};

} // namespace corvale::HistoryListRoles
