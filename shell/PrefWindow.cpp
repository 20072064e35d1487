// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/PrefWindow.h"

#include "base/Localized.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "shell/ActiveCheckDelegate.h"
#include "shell/CVSetupController.h"
#include "shell/PrefGeneralPage.h"
#include "shell/PrivateTitlesField.h"
#include "shell/RuleTableModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace corvale {

PrefWindow::PrefWindow(CVSetupController& setupController)
    : QWidget(nullptr, Qt::Window), m_setupController(setupController)
{
    setWindowTitle(tr("Corvale Preferences"));
    setObjectName(QStringLiteral("PrefWindow"));
    m_tabs = new QTabWidget(this);
    m_general = new PrefGeneralPage(setupController.defaults(), setupController.database(),
                                    setupController.loginItem(), setupController.windowsLeaveTaskbar(),
                                    setupController.publisher(), m_tabs);
    m_general->setObjectName(kGeneralPage);
    m_tabs->addTab(m_general, tr("General"));
    QWidget* match = makeMatchPage();
    match->setObjectName(kMatchPage);
    m_tabs->addTab(match, tr("Rules"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    awakeFromNib();
}

PrefWindow::~PrefWindow()
{
    m_setupController.defaults().removeChangeHandler(m_changeHandler);
}

QWidget* PrefWindow::makeMatchPage()
{
    auto* page = new QWidget(m_tabs);
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(tr("Rules for applications, by the name Corvale shows for them:"), page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    m_ruleTable = new QTableView(page);
    m_ruleTable->setModel(m_setupController.ruleTableModel());
    m_ruleTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_ruleTable->setSelectionMode(QAbstractItemView::SingleSelection);
    m_ruleTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_ruleTable->setShowGrid(false);
    m_ruleTable->setAlternatingRowColors(true);
    m_ruleTable->verticalHeader()->hide();
    m_ruleTable->setItemDelegateForColumn(RuleTableModel::ActiveColumn, new ActiveCheckDelegate(m_ruleTable));
    m_ruleTable->horizontalHeader()->setSectionResizeMode(RuleTableModel::ActiveColumn,
                                                          QHeaderView::ResizeToContents);
    m_ruleTable->horizontalHeader()->setStretchLastSection(true);
    m_ruleTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_ruleTable->setAccessibleName(tr("Rules"));
    // The General page sets the window's height; the table scrolls within it.
    m_ruleTable->setMinimumHeight(80);
    layout->addWidget(m_ruleTable, 1);

    auto* buttons = new QHBoxLayout;
    m_addRule = new QPushButton(tr("Add…"), page);
    m_editRule = new QPushButton(tr("Edit…"), page);
    m_duplicateRule = new QPushButton(tr("Duplicate…"), page);
    m_removeRule = new QPushButton(tr("Remove"), page);
    for (QPushButton* button : {m_addRule, m_editRule, m_duplicateRule, m_removeRule})
        buttons->addWidget(button);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* privateLabel = new QLabel(tr("A window is private when its title holds one of:"), page);
    m_privateTitles = new PrivateTitlesField(m_setupController.defaults(), page);
    privateLabel->setBuddy(m_privateTitles);
    layout->addSpacing(6);
    layout->addWidget(privateLabel);
    layout->addWidget(m_privateTitles);
    return page;
}

void PrefWindow::awakeFromNib()
{
    m_changeHandler = m_setupController.defaults().addChangeHandler([this](const QString& key) {
        if (key == SettingsKeys::saveTimerPeriodically)
            autoresizeWindow();
    });
    // Measured once, with and without the schedule's controls: the cut is
    // what the layout needs less without them.
    QWidget* bottom = bottomViewToResizeTo();
    bottom->setVisible(true);
    m_bigHeight = sizeHint().height();
    bottom->setVisible(false);
    // The layouts keep their items' sizes until told that they changed.
    for (QWidget* widget = bottom->parentWidget(); widget; widget = widget->parentWidget()) {
        widget->updateGeometry();
        if (widget->layout())
            widget->layout()->invalidate();
    }
    m_cut = std::max(0, m_bigHeight - sizeHint().height());
    resize(sizeHint().width(), m_bigHeight);
    autoresizeWindow();
}

QWidget* PrefWindow::bottomViewToResizeTo() const
{
    return m_general->scheduleDetails();
}

void PrefWindow::autoresizeWindow()
{
    const bool scheduled = m_setupController.defaults().boolForKey(SettingsKeys::saveTimerPeriodically);
    bottomViewToResizeTo()->setVisible(scheduled);
    // A top-level window keeps its top-left corner when resized: the bottom
    // edge moves by the change of height.
    setFixedHeight(scheduled ? m_bigHeight : m_bigHeight - m_cut);
}

void PrefWindow::selectPage(const QString& identifier)
{
    for (int i = 0; i < m_tabs->count(); ++i) {
        if (m_tabs->widget(i)->objectName() == identifier)
            m_tabs->setCurrentIndex(i);
    }
}

QString PrefWindow::selectedPage() const
{
    return m_tabs->currentWidget() ? m_tabs->currentWidget()->objectName() : QString();
}

void PrefWindow::makeKeyAndOrderFront()
{
    m_setupController.prefWindowReload();
    show();
    raise();
    activateWindow();
}

} // namespace corvale
