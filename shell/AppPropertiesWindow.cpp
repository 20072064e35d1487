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

namespace corvale {

AppPropertiesWindow::AppPropertiesWindow(CVSetupController& setupController, QWidget* parent)
    : QDialog(parent, Qt::Sheet), m_setupController(setupController), m_appName(new QLineEdit(this)),
      m_block(new QCheckBox(localized("Leave this application out of the list"), this)),
      m_renameLabel(new QLabel(localized("Rename:"), this)),
      m_renameBox(new QCheckBox(localized("Show as"), this)), m_renameName(new QLineEdit(this)),
      m_categoriesLabel(new QLabel(localized("Categories:"), this)), m_categories(new CategoriesField(this))
{
    setWindowTitle(localized("Rule"));
    setWindowModality(Qt::WindowModal);

    auto* appLabel = new QLabel(localized("Application:"), this);
    appLabel->setBuddy(m_appName);
    m_appName->setPlaceholderText(localized("Name as Corvale shows it"));
    m_renameLabel->setBuddy(m_renameBox);
    m_categoriesLabel->setBuddy(m_categories);
    m_categories->setPlaceholderText(localized("Names separated by commas"));
    m_categories->setToolTip(localized("Existing timer sets are offered as you type; any name is accepted."));

    m_appName->setAccessibleName(localized("Application"));
    m_renameName->setAccessibleName(localized("New name"));
    m_categories->setAccessibleName(localized("Categories"));

    auto* grid = new QGridLayout;
    grid->addWidget(appLabel, 0, 0, Qt::AlignRight);
    grid->addWidget(m_appName, 0, 1, 1, 2);
    grid->addWidget(m_block, 1, 1, 1, 2);
    grid->addWidget(m_renameLabel, 2, 0, Qt::AlignRight);
    grid->addWidget(m_renameBox, 2, 1);
    grid->addWidget(m_renameName, 2, 2);
    grid->addWidget(m_categoriesLabel, 3, 0, Qt::AlignRight);
    grid->addWidget(m_categories, 3, 1, 1, 2);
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
    setMinimumWidth(420);
    // Wider for long names, never taller: there is nothing more to show.
    setFixedHeight(sizeHint().height());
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
