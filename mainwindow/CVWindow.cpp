// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/CVWindow.h"

#include "Classes/TimeTracker.h"
#include "mainwindow/ArtworkImages.h"
#include "mainwindow/CVConstrainedSplitView.h"
#include "mainwindow/CVOutlineDisplayView.h"
#include "mainwindow/CVSearchField.h"
#include "mainwindow/CVTableLabelCell.h"
#include "mainwindow/CVTimeCell.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/KeyboardShortcutsDialog.h"
#include "mainwindow/SumOfTimesLabel.h"
#include "projects/CVProjectFooterBox.h"
#include "projects/CVProjectOutlineView.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace corvale {

CVWindow::CVWindow(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("CVWindow"));
    setWindowTitle(QStringLiteral("Corvale"));
    setWindowIcon(ArtworkImages::applicationIcon());
    setAccessibleName(tr("Corvale"));
    // The hover row follows the mouse wherever it is in the window.
    setMouseTracking(true);

    buildActions();

    m_projectList = new CVProjectOutlineView;
    m_projectList->setObjectName(QStringLiteral("projectList"));
    m_projectList->setAccessibleName(tr("Timer sets"));
    // Each view has a cell of its own: a view hears every editor its
    // delegate commits or closes, and warns of those of another view.
    m_projectList->setItemDelegate(new CVTableLabelCell(m_projectList));

    // The project list with its footer box below.
    auto* projectPane = new QWidget;
    auto* projectLayout = new QVBoxLayout(projectPane);
    projectLayout->setContentsMargins(0, 0, 0, 0);
    projectLayout->setSpacing(0);
    projectLayout->addWidget(m_projectList, 1);
    m_projectFooter = new CVProjectFooterBox(m_projectList);
    projectLayout->addWidget(m_projectFooter);

    // On the right the outline or the History page; the set list filters both.
    m_pages = new QStackedWidget;
    m_pages->setObjectName(QStringLiteral("pages"));
    m_pages->addWidget(buildOutlinePane());
    m_historyView = new HistoryView;
    m_pages->addWidget(m_historyView);

    m_splitView = new CVConstrainedSplitView;
    m_splitView->setObjectName(QStringLiteral("splitView"));
    m_splitView->addPane(projectPane);
    m_splitView->addPane(m_pages);
    m_splitView->setSizes({180, 540});
    m_projectList->setRedirectToOutlineView(m_outline);

    setCentralWidget(m_splitView);

    buildToolbar();
    buildMenus();
    orderTabChain();
    // The window opens with the keyboard in the timer sets, the first list of
    // its content, whose selection shows which timers are listed.
    m_projectList->setFocus(Qt::OtherFocusReason);
    resize(760, 480);
}

CVWindow::~CVWindow() = default;

void CVWindow::buildActions()
{
    const auto make = [this](const QString& text, const QKeySequence& key = {}) {
        auto* action = new QAction(text, this);
        if (!key.isEmpty())
            action->setShortcut(key);
        addAction(action); // keys work while the menu bar is hidden too
        return action;
    };
    m_actions.startPause = make(tr("Start"), QKeySequence(Qt::CTRL | Qt::Key_T));
    m_actions.startPause->setIcon(ArtworkImages::icon(QStringLiteral("ToolbarStart")));
    m_actions.clearTimers = make(tr("Clear Timers"));
    m_actions.clearTimers->setIcon(ArtworkImages::icon(QStringLiteral("ToolbarClear")));
    m_actions.importDatabase = make(tr("Import Database…"), QKeySequence::Open);
    m_actions.exportCsv = make(tr("Export CSV…"), QKeySequence(Qt::CTRL | Qt::Key_E));
    m_actions.quit = make(tr("Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
    m_actions.quit->setMenuRole(QAction::QuitRole);
    m_actions.copy = make(tr("Copy"), QKeySequence::Copy);
    m_actions.copySum = make(tr("Copy Sum of Times"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    m_actions.deleteRows = make(tr("Delete"), QKeySequence(Qt::Key_Delete));
    m_actions.forceDeleteRows = make(tr("Delete Immediately"), QKeySequence(Qt::SHIFT | Qt::Key_Delete));
    m_actions.rename = make(tr("Rename"), QKeySequence(Qt::Key_F2));
    m_actions.freeze = make(tr("Freeze"), QKeySequence(Qt::CTRL | Qt::Key_B));
    m_actions.find = make(tr("Find"), QKeySequence::Find);
    m_actions.selectAll = make(tr("Select All"), QKeySequence::SelectAll);
    m_actions.expandAll = make(tr("Expand All"), QKeySequence(Qt::CTRL | Qt::Key_Right));
    m_actions.collapseAll = make(tr("Collapse All"), QKeySequence(Qt::CTRL | Qt::Key_Left));
    m_actions.showHistory = make(tr("History"), QKeySequence(Qt::CTRL | Qt::Key_H));
    m_actions.showHistory->setCheckable(true);
    connect(m_actions.showHistory, &QAction::triggered, this,
            [this](bool checked) { setShowsHistory(checked); });
    m_actions.preferences = make(tr("Preferences…"), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    m_actions.preferences->setMenuRole(QAction::PreferencesRole);
    m_actions.preferences->setEnabled(false);
    m_actions.about = make(tr("About Corvale"));
    m_actions.about->setMenuRole(QAction::AboutRole);
    m_actions.about->setEnabled(false);
    m_actions.keyboardShortcuts = make(tr("Keyboard Shortcuts"));
    m_actions.keyboardShortcuts->setShortcuts(
        {QKeySequence(Qt::Key_F1), QKeySequence(Qt::CTRL | Qt::Key_Question)});
    connect(m_actions.keyboardShortcuts, &QAction::triggered, this, [this] {
        KeyboardShortcutsDialog shortcuts(*menuBar(), this);
        shortcuts.exec();
    });
    // Keys that the search field uses itself stay with it while it has the focus.
    for (QAction* action :
         {m_actions.copy, m_actions.deleteRows, m_actions.forceDeleteRows, m_actions.selectAll})
        action->setShortcutContext(Qt::WindowShortcut);
}

void CVWindow::buildMenus()
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->addAction(m_actions.importDatabase);
    file->addAction(m_actions.exportCsv);
    file->addSeparator();
    file->addAction(m_actions.clearTimers);
    file->addSeparator();
    file->addAction(m_actions.quit);

    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->addAction(m_actions.copy);
    edit->addAction(m_actions.copySum);
    edit->addSeparator();
    edit->addAction(m_actions.rename);
    edit->addAction(m_actions.deleteRows);
    edit->addAction(m_actions.forceDeleteRows);
    edit->addSeparator();
    edit->addAction(m_actions.selectAll);
    edit->addAction(m_actions.find);
    edit->addSeparator();
    edit->addAction(m_actions.preferences);

    QMenu* timer = menuBar()->addMenu(tr("&Timer"));
    timer->addAction(m_actions.startPause);
    timer->addAction(m_actions.freeze);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->addAction(m_actions.showHistory);
    view->addSeparator();
    view->addAction(m_actions.expandAll);
    view->addAction(m_actions.collapseAll);

    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->addAction(m_actions.keyboardShortcuts);
    m_helpMenu->addSeparator();
    m_helpMenu->addAction(m_actions.about);
}

void CVWindow::buildToolbar()
{
    QToolBar* toolbar = m_toolbar = addToolBar(tr("Toolbar"));
    toolbar->setObjectName(QStringLiteral("mainToolbar"));
    toolbar->setAccessibleName(tr("Toolbar"));
    toolbar->setMovable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(24, 24));
    toolbar->addAction(m_actions.startPause);
    toolbar->addAction(m_actions.clearTimers);
    // The toolbar's buttons take the keyboard with Tab, as every control does.
    toolbar->widgetForAction(m_actions.startPause)->setObjectName(QStringLiteral("startPauseButton"));
    toolbar->widgetForAction(m_actions.clearTimers)->setObjectName(QStringLiteral("clearTimersButton"));
    for (QAction* action : {m_actions.startPause, m_actions.clearTimers})
        toolbar->widgetForAction(action)->setFocusPolicy(Qt::TabFocus);
    m_actions.clearTimers->setStatusTip(tr("Set every timer back to zero"));
    // The button a toolbar too narrow for its controls shows at its end.
    if (auto* more = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        more->setAccessibleName(tr("More controls"));

    auto* slot = new QWidget;
    slot->setObjectName(QStringLiteral("displayModeSlot"));
    m_displayModeSlot = new QHBoxLayout(slot);
    m_displayModeSlot->setContentsMargins(0, 0, 0, 0);
    toolbar->addWidget(slot);

    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    toolbar->addWidget(spacer);

    m_searchField = new CVSearchField;
    m_searchField->setObjectName(QStringLiteral("searchField"));
    m_searchField->setFixedWidth(220);
    m_searchField->setOutlineView(m_outline);
    toolbar->addWidget(m_searchField);

    // Under the toolbar, the switch between the timers and the history.
    addToolBarBreak();
    QToolBar* pages = addToolBar(tr("Pages"));
    pages->setObjectName(QStringLiteral("pagesToolbar"));
    pages->setAccessibleName(tr("Pages"));
    pages->setMovable(false);
    m_pageTabs = new QTabBar;
    m_pageTabs->setObjectName(QStringLiteral("pageTabs"));
    m_pageTabs->setAccessibleName(tr("Show"));
    m_pageTabs->setDocumentMode(true);
    m_pageTabs->setExpanding(false);
    m_pageTabs->setDrawBase(false);
    m_pageTabs->addTab(tr("Timers"));
    m_pageTabs->addTab(tr("History"));
    m_pageTabs->setTabToolTip(0, tr("The timers since the last reset"));
    m_pageTabs->setTabToolTip(1, tr("Your day and week in pictures (Ctrl+H)"));
    connect(m_pageTabs, &QTabBar::currentChanged, this, [this](int tab) { setShowsHistory(tab == 1); });
    pages->addWidget(m_pageTabs);
}

QWidget* CVWindow::buildOutlinePane()
{
    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_outline = new CVOutlineDisplayView;
    m_outline->setObjectName(QStringLiteral("mainOutline"));
    m_outline->setAccessibleName(tr("Times"));
    m_outline->setItemDelegateForColumn(0, new CVTableLabelCell(m_outline));
    m_outline->setItemDelegateForColumn(1, new CVTimeCell(m_outline));
    m_outline->setSortingEnabled(true);
    m_outline->setHighlightOnMouseOver(true);
    layout->addWidget(m_outline, 1);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("sumBar"));
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    m_sumLabel = new SumOfTimesLabel;
    m_sumLabel->setObjectName(QStringLiteral("sumOfTimes"));
    barLayout->addWidget(m_sumLabel);
    barLayout->addStretch(1);

    auto* cutoffTitle = new QLabel(tr("Hide below"));
    m_cutoffSlider = new QSlider(Qt::Horizontal);
    m_cutoffSlider->setObjectName(QStringLiteral("cutoff"));
    m_cutoffSlider->setAccessibleName(tr("Hide below"));
    m_cutoffSlider->setToolTip(tr("Hide programs with less time than this"));
    m_cutoffSlider->setRange(0, kCutoffMaximumMinutes);
    m_cutoffSlider->setSingleStep(1);
    m_cutoffSlider->setPageStep(15);
    m_cutoffSlider->setFixedWidth(140);
    cutoffTitle->setBuddy(m_cutoffSlider);
    m_cutoffValue = new QLabel(QStringLiteral("00:00:00"));
    m_cutoffValue->setObjectName(QStringLiteral("cutoffValue"));
    // A screen reader reads the slider's value as a bare number of minutes:
    // the slider and the clock text beside it say it in words.
    connect(m_cutoffSlider, &QSlider::valueChanged, this, &CVWindow::describeCutoff);
    describeCutoff(m_cutoffSlider->value());
    barLayout->addWidget(cutoffTitle);
    barLayout->addWidget(m_cutoffSlider);
    barLayout->addWidget(m_cutoffValue);
    layout->addWidget(bar);
    return pane;
}

void CVWindow::describeCutoff(int minutes)
{
    const QString words = TimeTracker::spokenTimeStringForDouble(double(minutes) * 60.0);
    m_cutoffSlider->setAccessibleDescription(
        minutes == 0 ? tr("Every program is shown")
                     : tr("Programs with less time than %1 are hidden").arg(words));
    m_cutoffValue->setAccessibleName(minutes == 0 ? tr("No cutoff") : words);
}

void CVWindow::orderTabChain()
{
    // Left to right and top to bottom: the toolbar, the search, the pages,
    // the timer sets with their buttons, the outline, the sum and the cutoff.
    QList<QWidget*> chain;
    for (QAction* action : {m_actions.startPause, m_actions.clearTimers}) {
        if (QWidget* button = m_toolbar->widgetForAction(action))
            chain.append(button);
    }
    for (int i = 0; i < m_displayModeSlot->count(); ++i) {
        if (QWidget* control = m_displayModeSlot->itemAt(i)->widget())
            chain.append(control);
    }
    chain << m_searchField << m_pageTabs << m_projectList << &m_projectFooter->addButton()
          << &m_projectFooter->removeButton() << m_outline << m_sumLabel << m_cutoffSlider;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void CVWindow::setDisplayModeControl(QWidget* control)
{
    while (QLayoutItem* item = m_displayModeSlot->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (!control)
        return;
    // A button there looks like the toolbar's own: its label under its icon.
    if (auto* button = qobject_cast<QToolButton*>(control)) {
        button->setToolButtonStyle(m_toolbar->toolButtonStyle());
        button->setIconSize(m_toolbar->iconSize());
        button->setAutoRaise(true);
    }
    m_displayModeSlot->addWidget(control);
    orderTabChain();
}

bool CVWindow::showsHistory() const
{
    return m_pages->currentWidget() == m_historyView;
}

void CVWindow::setShowsHistory(bool history)
{
    m_actions.showHistory->setChecked(history);
    m_pageTabs->setCurrentIndex(history ? 1 : 0);
    if (history == showsHistory())
        return;
    m_pages->setCurrentIndex(history ? 1 : 0);
    // The outline's commands (expand, collapse) have nothing to work on in the history.
    m_actions.expandAll->setEnabled(!history);
    m_actions.collapseAll->setEnabled(!history);
    Q_EMIT pageChanged(history);
}

void CVWindow::closeEvent(QCloseEvent* event)
{
    event->ignore();
    Q_EMIT closeRequested();
}

void CVWindow::mouseMoveEvent(QMouseEvent* event)
{
    m_outline->rehighlightAt(m_outline->viewport()->mapFrom(this, event->position().toPoint()));
    QMainWindow::mouseMoveEvent(event);
}

} // namespace corvale
