// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The project list as the project controller drives it: row 0 is "All
// Timers", row i + 1 the project at list index i.

namespace corvale {

class ProjectListView
{
public:
    virtual ~ProjectListView() = default;

    virtual void reloadData() = 0;
    // -1 when nothing is selected.
    virtual int selectedRow() const = 0;
    // Makes the row the only selected one. When the selection changes, the
    // view reports it to CVProjectController::selectionDidChange().
    virtual void selectRow(int row) = 0;
    virtual void scrollRowToVisible(int row) = 0;
    // Starts editing the project name in that row with the whole text selected.
    virtual void editRow(int row) = 0;
};

} // namespace corvale
