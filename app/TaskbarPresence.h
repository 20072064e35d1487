// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The taskbar presence of the main window, the "Dock icon" of the settings:
// shown, a normal window with its menu bar; hidden, the window asks the
// window manager to keep it out of the taskbar and the pager
// (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER) and hides its menu bar, whose
// commands stay on their keys (Qt keeps the shortcuts of a hidden menu bar
// working). The window manager forgets the state whenever
// the window is closed, so it is written again before every showing.

#include <QObject>

class QMainWindow;

namespace corvale {

class TaskbarPresence final : public QObject
{
    Q_OBJECT

public:
    // The window is not owned and outlives this object.
    explicit TaskbarPresence(QMainWindow& window);
    ~TaskbarPresence() override;

    void setShown(bool shown);
    bool isShown() const { return m_shown; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void writeWindowState(bool mapped);

    QMainWindow& m_window;
    bool m_shown = true;
};

} // namespace corvale
