// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The item data a name cell draws from, answered by the main outline's model
// and the project list's alike.

#include <Qt>

namespace corvale::LabelCellRoles {

enum : int
{
    ShowWindowIconRole = Qt::UserRole + 100, // bool: a window row
    FrozenRole,                              // bool
    SupportsFreezeRole,                      // bool: the row's node can be frozen
    ColorTagsRole,                           // QList<int>: colour tags to draw, ascending
    HasColorTagsRole,                        // bool: the row carries a tag set (possibly empty)
    IconTypeRole,                            // int: 0 none, 1 "All Timers", 2 a project
    OriginalSuffixRole,                      // int: where the recorded name's grey part starts
};

} // namespace corvale::LabelCellRoles
