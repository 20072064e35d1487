// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/AppPropertiesWindow.h"

#include "base/Localized.h"
#include "shell/CVSetupController.h"
#include "shell/CategoriesField.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace corvale {

AppPropertiesWindow::AppPropertiesWindow(CVSetupController& setupController, QWidget* parent)
    : QDialog(parent, Qt::Sheet), m_setupController(setupController), m_appName(new QLineEdit(this)),
      m_nameProblem(new QLabel(this)),
      m_block(new QCheckBox(tr("Leave this application out of the list"), this)),
      m_blockHelp(new QLabel(tr("Its time goes to \u201CPrivate\u201D, without its name or window titles.\n"
                                "Timers it already has stay until you delete them."),
                             this)),
      m_renameLabel(new QLabel(tr("Rename:"), this)), m_renameBox(new QCheckBox(tr("Show as"), this)),
      m_renameName(new QLineEdit(this)), m_categoriesLabel(new QLabel(tr("Categories:"), this)),
      m_categories(new CategoriesField(this)), m_recordTitles(new QCheckBox(tr("Record window titles"), this))
{
    setWindowTitle(tr("Rule"));
    setWindowModality(Qt::WindowModal);

    auto* appLabel = new QLabel(tr("Application:"), this);
    appLabel->setBuddy(m_appName);
    m_appName->setPlaceholderText(tr("Name as Corvale shows it"));
    m_renameLabel->setBuddy(m_renameBox);
    m_categoriesLabel->setBuddy(m_categories);
    m_categories->setPlaceholderText(tr("Names separated by commas"));
    m_categories->setToolTip(tr("Existing timer sets are offered as you type; any name is accepted."));

    m_nameProblem->setVisible(false);
    m_nameProblem->setAccessibleName(tr("Problem with the name"));
    m_blockHelp->setEnabled(false); // drawn as a note, in the palette's quieter text colour
    m_recordTitles->setChecked(true);
    m_recordTitles->setToolTip(tr("Off: the application's time is kept as a whole, without window timers "
                                  "and without its window titles."));
    connect(m_appName, &QLineEdit::textEdited, this, [this] { showNameProblem({}); });

    m_appName->setAccessibleName(tr("Application"));
    m_renameName->setAccessibleName(tr("New name"));
    m_categories->setAccessibleName(tr("Categories"));

    auto* grid = new QGridLayout;
    grid->addWidget(appLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(m_appName, 0, 1, 1, 2);
    grid->addWidget(m_nameProblem, 1, 1, 1, 2);
    grid->addWidget(m_block, 2, 1, 1, 2);
    grid->addWidget(m_blockHelp, 3, 1, 1, 2);
    grid->addWidget(m_renameLabel, 4, 0, Qt::AlignRight);
    grid->addWidget(m_renameBox, 4, 1);
    grid->addWidget(m_renameName, 4, 2);
    grid->addWidget(m_categoriesLabel, 5, 0, Qt::AlignRight);
    grid->addWidget(m_categories, 5, 1, 1, 2);
    grid->addWidget(m_recordTitles, 6, 1, 1, 2);
    grid->setColumnStretch(2, 1);

    auto* buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QDialogButtonBox::Cancel);
    m_save = buttons->addButton(QDialogButtonBox::Save);
    m_save->setDefault(true);
    connect(m_save, &QPushButton::clicked, this, [this] { m_setupController.saveRule(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { m_setupController.cancelEditingRule(); });
    connect(m_block, &QCheckBox::toggled, this, [this] { m_setupController.blockBox(); });
    connect(m_renameBox, &QCheckBox::toggled, this, [this] { m_setupController.renameBox(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(6);
    layout->addWidget(buttons);
    fitHeight();
}

void AppPropertiesWindow::fitHeight()
{
    // Wider for long names, never taller than its controls need. An explicit
    // minimum replaces the layout's: it is never less than the notes need.
    layout()->activate();
    setMinimumWidth(std::max(420, layout()->minimumSize().width()));
    setFixedHeight(sizeHint().height());
}

void AppPropertiesWindow::showNameProblem(const QString& problem)
{
    if (m_nameProblem->text() == problem && m_nameProblem->isVisible() == !problem.isEmpty())
        return;
    m_nameProblem->setText(problem);
    m_nameProblem->setVisible(!problem.isEmpty());
    fitHeight();
    if (!problem.isEmpty())
        m_appName->setFocus();
}

void AppPropertiesWindow::reject()
{
    m_setupController.cancelEditingRule();
}

void AppPropertiesWindow::showEvent(QShowEvent* event)
{
    m_setupController.loadAppPropertiesSheet();
    QDialog::showEvent(event);
}

void AppPropertiesWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_setupController.loadAppPropertiesSheet();
    QDialog::changeEvent(event);
}

} // namespace corvale
