// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/CVSetupController.h"

#include "base/Localized.h"
#include "plist/SettingsFileWatcher.h"
#include "plist/UserDefaults.h"
#include "shell/AppPropertiesWindow.h"
#include "shell/CategoriesField.h"
#include "shell/PrefGeneralPage.h"
#include "shell/PrefWindow.h"
#include "shell/RuleSet.h"
#include "shell/RuleTableModel.h"

#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace corvale {

CVSetupController::CVSetupController(SetupServices services)
    : m_services(std::move(services)), m_ruleModel(std::make_unique<RuleTableModel>(m_services.defaults)),
      m_prefWindow(std::make_unique<PrefWindow>(*this)),
      m_ruleWindow(new AppPropertiesWindow(*this, m_prefWindow.get())),
      m_fileWatcher(std::make_unique<SettingsFileWatcher>(m_services.defaults))
{
    QTableView* table = m_prefWindow->ruleTableView();
    QObject::connect(table, &QTableView::doubleClicked, m_prefWindow.get(), [this] { editRule(); });
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, m_prefWindow.get(),
                     [this] { updateRuleButtons(); });
    QObject::connect(m_ruleModel.get(), &QAbstractItemModel::modelReset, m_prefWindow.get(),
                     [this] { updateRuleButtons(); });
    QObject::connect(m_prefWindow->addRuleButton(), &QPushButton::clicked, m_prefWindow.get(),
                     [this] { addRule(); });
    QObject::connect(m_prefWindow->editRuleButton(), &QPushButton::clicked, m_prefWindow.get(),
                     [this] { editRule(); });
    QObject::connect(m_prefWindow->duplicateRuleButton(), &QPushButton::clicked, m_prefWindow.get(),
                     [this] { duplicateRule(); });
    QObject::connect(m_prefWindow->removeRuleButton(), &QPushButton::clicked, m_prefWindow.get(),
                     [this] { removeRule(); });
    QObject::connect(m_ruleWindow, &QDialog::finished, m_prefWindow.get(),
                     [this](int returnCode) { didEndRuleSheet(returnCode); });
    updateRuleButtons();
}

CVSetupController::~CVSetupController()
{
    // The window's pages refer to the model; they go first.
    m_prefWindow.reset();
}

QTabWidget* CVSetupController::prefTabView() const
{
    return m_prefWindow->prefTabView();
}

QTableView* CVSetupController::ruleTableView() const
{
    return m_prefWindow->ruleTableView();
}

WeekdaySelector* CVSetupController::periodicDaysOfWeek() const
{
    return m_prefWindow->generalPage()->periodicDaysOfWeek();
}

// --- The window ------------------------------------------------------------------

void CVSetupController::showPrefWindow()
{
    m_prefWindow->selectPage(PrefWindow::kGeneralPage);
    m_prefWindow->makeKeyAndOrderFront();
}

void CVSetupController::editRules()
{
    m_prefWindow->selectPage(PrefWindow::kMatchPage);
    m_prefWindow->makeKeyAndOrderFront();
}

void CVSetupController::prefWindowReload()
{
    // The controls follow every change while the window lives; the login item
    // is not a setting, and may have been changed by the desktop's own tools.
    m_prefWindow->generalPage()->reloadAll();
}

// --- The rule sheet ----------------------------------------------------------------

void CVSetupController::loadAppPropertiesSheet()
{
    blockBox();
}

void CVSetupController::loadRuleWithDict(const PlistDictionary& record)
{
    const RuleRecord rule = RuleRecord::fromDictionary(record);
    m_ruleWindow->ruleBlockFromList()->setChecked(rule.block);
    m_ruleWindow->ruleRenameCheckbox()->setChecked(rule.enableRename);
    m_ruleWindow->ruleRenameName()->setEnabled(rule.enableRename);
    m_ruleWindow->ruleRenameName()->setText(rule.rename);
    m_ruleWindow->ruleCategories()->setText(rule.categories);
    m_ruleWindow->ruleRecordTitles()->setChecked(rule.recordTitles);
}

void CVSetupController::blockBox()
{
    renameBox();
    const bool blocked = m_ruleWindow->ruleBlockFromList()->isChecked();
    m_ruleWindow->ruleCategories()->setEnabled(!blocked);
    m_ruleWindow->ruleRecordTitles()->setEnabled(!blocked);
    m_ruleWindow->ruleRenameLabel()->setEnabled(!blocked);
    // A disabled label is drawn in the palette's disabled text colour.
    m_ruleWindow->ruleCategoriesLabel()->setEnabled(!blocked);
}

void CVSetupController::renameBox()
{
    m_ruleWindow->ruleRenameName()->setEnabled(m_ruleWindow->ruleRenameCheckbox()->isChecked());
}

void CVSetupController::addRule()
{
    m_ruleWindow->ruleAppName()->clear();
    m_ruleWindow->ruleRenameName()->clear();
    m_ruleWindow->ruleCategories()->clear();
    // Titles are kept unless the user says otherwise, rule by rule.
    m_ruleWindow->ruleRecordTitles()->setChecked(true);
    m_originalEditName.reset();
    beginRuleSheet();
}

void CVSetupController::editRule()
{
    const std::optional<QString> key = selectedKey();
    if (!key)
        return;
    m_originalEditName = *key;
    m_ruleWindow->ruleAppName()->setText(*key);
    loadRuleWithDict(m_ruleModel->ruleSet().record(*key));
    beginRuleSheet();
}

void CVSetupController::duplicateRule()
{
    const std::optional<QString> key = selectedKey();
    if (!key)
        return;
    m_originalEditName.reset();
    m_ruleWindow->ruleAppName()->clear();
    loadRuleWithDict(m_ruleModel->ruleSet().record(*key));
    beginRuleSheet();
}

void CVSetupController::removeRule()
{
    const std::optional<QString> key = selectedKey();
    if (!key)
        return;
    const int row = m_ruleModel->rowForKey(*key);
    RuleSet rules = m_ruleModel->ruleSet();
    rules.remove(*key);
    rules.writeTo(m_services.defaults); // the notice reloads the table
    // The row that took its place, or the one above at the end.
    if (m_ruleModel->rowCount() > 0)
        selectKey(m_ruleModel->keyForRow(std::min(row, m_ruleModel->rowCount() - 1)));
}

void CVSetupController::saveRule()
{
    // Saving under the name of another rule replaces that rule: asked first,
    // with Cancel as the default, since the other rule would be gone for good.
    const QString key = m_ruleWindow->ruleAppName()->text();
    if (const QString problem = RuleSet::nameProblem(key); !problem.isEmpty()) {
        m_ruleWindow->showNameProblem(problem);
        return;
    }
    const bool takenByAnother = (!m_originalEditName || *m_originalEditName != key) &&
                                RuleSet::fromSettings(m_services.defaults).contains(key);
    if (!takenByAnother) {
        m_ruleWindow->done(kSaveRule);
        return;
    }
    auto* question =
        new QMessageBox(QMessageBox::Warning, localized("Replace the rule?"),
                        localized("There is a rule for “%1” already. Saving this one replaces it.").arg(key),
                        QMessageBox::Cancel, m_ruleWindow);
    QPushButton* replace = question->addButton(localized("Replace"), QMessageBox::DestructiveRole);
    question->setDefaultButton(QMessageBox::Cancel);
    question->setWindowModality(Qt::WindowModal);
    question->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(question, &QMessageBox::finished, m_ruleWindow, [this, question, replace] {
        if (question->clickedButton() == replace)
            m_ruleWindow->done(kSaveRule);
    });
    question->open();
}

void CVSetupController::cancelEditingRule()
{
    m_ruleWindow->done(kCancelRule);
}

void CVSetupController::didEndRuleSheet(int returnCode)
{
    if (returnCode == kSaveRule) {
        RuleSet rules = RuleSet::fromSettings(m_services.defaults);
        RuleRecord record;
        record.block = m_ruleWindow->ruleBlockFromList()->isChecked();
        record.rename = m_ruleWindow->ruleRenameName()->text();
        record.enableRename = m_ruleWindow->ruleRenameCheckbox()->isChecked();
        record.categories = m_ruleWindow->ruleCategories()->text();
        record.recordTitles = m_ruleWindow->ruleRecordTitles()->isChecked();
        const QString key = m_ruleWindow->ruleAppName()->text();
        // An edited rule stays switched on or off as it was; a new one is on.
        rules.save(m_originalEditName ? &*m_originalEditName : nullptr, key, record);
        // The settings-changed notice reaches run control, which reloads.
        rules.writeTo(m_services.defaults);
        selectKey(key);
    }
    m_originalEditName.reset();
    m_ruleWindow->hide();
}

void CVSetupController::beginRuleSheet()
{
    const QStringList names = m_services.projectNames ? m_services.projectNames() : QStringList();
    m_ruleWindow->ruleCategories()->setCompletionNames(names);
    m_ruleWindow->setWindowTitle(m_originalEditName ? localized("Edit Rule") : localized("New Rule"));
    m_ruleWindow->showNameProblem({});
    m_ruleWindow->open();
    m_ruleWindow->ruleAppName()->setFocus();
}

std::optional<QString> CVSetupController::selectedKey() const
{
    const QModelIndexList rows = ruleTableView()->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return std::nullopt;
    const int row = rows.first().row();
    if (row < 0 || row >= m_ruleModel->rowCount())
        return std::nullopt;
    return m_ruleModel->keyForRow(row);
}

void CVSetupController::selectKey(const QString& key)
{
    const int row = m_ruleModel->rowForKey(key);
    if (row < 0)
        return;
    ruleTableView()->selectRow(row);
}

void CVSetupController::updateRuleButtons()
{
    const bool selected = selectedKey().has_value();
    m_prefWindow->editRuleButton()->setEnabled(selected);
    m_prefWindow->duplicateRuleButton()->setEnabled(selected);
    m_prefWindow->removeRuleButton()->setEnabled(selected);
}

} // namespace corvale
