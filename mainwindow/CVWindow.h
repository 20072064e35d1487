// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The main window: a toolbar (start/pause, "Clear Timers", room for the
// display-mode control, the search field), under it the switch between the
// timers and the history, the split view with the project list on the left
// and on the right the main outline (with the sum of times and the cutoff
// below it) or the History page, and the menu bar with the window's commands,
// Help last.
// It lays the controls out; MainWindowController gives them their work.

#include "projects/CVProjectOutlineView.h"

#include <QMainWindow>

class QAction;
class QHBoxLayout;
class QLabel;
class QMenu;
class QSlider;
class QStackedWidget;
class QTabBar;
class QToolBar;

namespace corvale {

class CVConstrainedSplitView;
class CVOutlineDisplayView;
class CVProjectFooterBox;
class CVSearchField;
class HistoryView;
class SumOfTimesLabel;

class CVWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The commands of the menus and the toolbar.
    struct Actions
    {
        QAction* startPause = nullptr;
        QAction* clearTimers = nullptr;
        QAction* importDatabase = nullptr;
        QAction* exportCsv = nullptr;
        QAction* quit = nullptr;
        QAction* copy = nullptr;
        QAction* copySum = nullptr;
        QAction* deleteRows = nullptr;
        QAction* forceDeleteRows = nullptr;
        QAction* rename = nullptr;
        QAction* freeze = nullptr;
        QAction* find = nullptr;
        QAction* selectAll = nullptr;
        QAction* expandAll = nullptr;
        QAction* collapseAll = nullptr;
        // Checked while the History page is shown (Ctrl+H switches).
        QAction* showHistory = nullptr;
        // Disabled until the preference window connects to it.
        QAction* preferences = nullptr;
        // Help: the About box (disabled until the application connects to
        // it) and the list of keys, which the window shows itself.
        QAction* about = nullptr;
        QAction* keyboardShortcuts = nullptr;
    };

    // The cutoff slider counts minutes up to this many.
    static constexpr int kCutoffMaximumMinutes = 8 * 60;

    explicit CVWindow(QWidget* parent = nullptr);
    ~CVWindow() override;

    const Actions& actions() const { return m_actions; }
    CVOutlineDisplayView& outline() const { return *m_outline; }
    CVProjectOutlineView& projectList() const { return *m_projectList; }
    CVProjectFooterBox& projectFooter() const { return *m_projectFooter; }
    CVSearchField& searchField() const { return *m_searchField; }
    SumOfTimesLabel& sumLabel() const { return *m_sumLabel; }
    QSlider& cutoffSlider() const { return *m_cutoffSlider; }
    QLabel& cutoffValueDisplay() const { return *m_cutoffValue; }
    CVConstrainedSplitView& splitView() const { return *m_splitView; }
    HistoryView& historyView() const { return *m_historyView; }
    QTabBar& pageTabs() const { return *m_pageTabs; }

    // The History page instead of the timers, or back.
    void setShowsHistory(bool history);
    bool showsHistory() const;
    // The last menu: menus added later go before it.
    QMenu& helpMenu() const { return *m_helpMenu; }

    // Puts the display-mode control into its place in the toolbar (owned by the window).
    void setDisplayModeControl(QWidget* control);

Q_SIGNALS:
    // The user asked to close the window (the controller decides whether to quit).
    void closeRequested();
    // The timers or the History page came on.
    void pageChanged(bool history);

protected:
    void closeEvent(QCloseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void buildActions();
    void buildMenus();
    void buildToolbar();
    QWidget* buildOutlinePane();
    void describeCutoff(int minutes);
    void orderTabChain();

    Actions m_actions;
    CVOutlineDisplayView* m_outline = nullptr;
    CVProjectOutlineView* m_projectList = nullptr;
    CVProjectFooterBox* m_projectFooter = nullptr;
    CVSearchField* m_searchField = nullptr;
    SumOfTimesLabel* m_sumLabel = nullptr;
    QSlider* m_cutoffSlider = nullptr;
    QLabel* m_cutoffValue = nullptr;
    CVConstrainedSplitView* m_splitView = nullptr;
    QTabBar* m_pageTabs = nullptr;
    QStackedWidget* m_pages = nullptr;
    HistoryView* m_historyView = nullptr;
    QToolBar* m_toolbar = nullptr;
    QMenu* m_helpMenu = nullptr;
    QHBoxLayout* m_displayModeSlot = nullptr;
};

} // namespace corvale
