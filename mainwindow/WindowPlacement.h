// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Where the main window was left: its frame (size, position, maximized), the
// divider between the timer sets and the outline, the width of the time
// column and the outline's sort. Kept in the settings whenever the window
// closes and when the application ends; given back at the next start.

#include <QObject>

namespace corvale {

class CVWindow;
class OutlineColumnFit;
class UserDefaults;

class WindowPlacement : public QObject
{
    Q_OBJECT

public:
    // None is owned; all outlive the placement. Takes what was kept, if
    // anything, before the window is first shown.
    WindowPlacement(CVWindow& window, OutlineColumnFit& columns, UserDefaults& defaults);
    ~WindowPlacement() override;

    // Keeps the window's placement as it is now.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void restore();

    CVWindow& m_window;
    OutlineColumnFit& m_columns;
    UserDefaults& m_defaults;
};

} // namespace corvale
