// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The rule sheet: a window-modal dialog over the preference window in which
// one rule is added, edited or duplicated. It ends with 1 (Save) or 0
// (Cancel, Escape, closing it); whenever it becomes the active window the
// setup controller brings the enabled states in line with the checkboxes. A
// name it cannot save under is explained below the name field.

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvale {

class CategoriesField;
class CVSetupController;

class AppPropertiesWindow final : public QDialog
{
    Q_OBJECT

public:
    AppPropertiesWindow(CVSetupController& setupController, QWidget* parent);

    CVSetupController& setupController() const { return m_setupController; }

    QLineEdit* ruleAppName() const { return m_appName; }
    QCheckBox* ruleBlockFromList() const { return m_block; }
    QCheckBox* ruleRenameCheckbox() const { return m_renameBox; }
    QLineEdit* ruleRenameName() const { return m_renameName; }
    CategoriesField* ruleCategories() const { return m_categories; }
    QLabel* ruleRenameLabel() const { return m_renameLabel; }
    QLabel* ruleCategoriesLabel() const { return m_categoriesLabel; }
    QCheckBox* ruleRecordTitles() const { return m_recordTitles; }
    // What blocking does, under the block checkbox.
    QLabel* blockHelp() const { return m_blockHelp; }
    // Why the name cannot be saved; hidden while there is nothing to say.
    QLabel* nameProblem() const { return m_nameProblem; }
    // Shows the problem (empty: hides it) and, for one, puts the cursor in the name.
    void showNameProblem(const QString& problem);
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }

    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void fitHeight();

    CVSetupController& m_setupController;
    QLineEdit* m_appName;
    QLabel* m_nameProblem;
    QCheckBox* m_block;
    QLabel* m_blockHelp;
    QLabel* m_renameLabel;
    QCheckBox* m_renameBox;
    QLineEdit* m_renameName;
    QLabel* m_categoriesLabel;
    CategoriesField* m_categories;
    QCheckBox* m_recordTitles;
    QPushButton* m_save;
    QPushButton* m_cancel;
};

} // namespace corvale
