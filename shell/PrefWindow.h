// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The preference window: the pages "General" and "Match" on tabs. Its height
// follows "saveTimerPeriodically": while the schedule is off, the schedule's
// controls at the bottom of "General" (bottomViewToResizeTo) go and the
// window is shorter by what they took (the cut); the top edge stays.

#include <QWidget>

class QPushButton;
class QTabWidget;
class QTableView;

namespace corvale {

class CVSetupController;
class PrefGeneralPage;
class PrivateTitlesField;

class PrefWindow final : public QWidget
{
    Q_OBJECT

public:
    static inline const QString kGeneralPage = QStringLiteral("General");
    static inline const QString kMatchPage = QStringLiteral("Match");

    explicit PrefWindow(CVSetupController& setupController);
    ~PrefWindow() override;

    CVSetupController& setupController() const { return m_setupController; }
    QTabWidget* prefTabView() const { return m_tabs; }
    PrefGeneralPage* generalPage() const { return m_general; }
    QTableView* ruleTableView() const { return m_ruleTable; }
    QPushButton* addRuleButton() const { return m_addRule; }
    QPushButton* editRuleButton() const { return m_editRule; }
    QPushButton* duplicateRuleButton() const { return m_duplicateRule; }
    QPushButton* removeRuleButton() const { return m_removeRule; }
    PrivateTitlesField* privateTitles() const { return m_privateTitles; }

    // The page with that identifier ("General" or "Match").
    void selectPage(const QString& identifier);
    QString selectedPage() const;

    QWidget* bottomViewToResizeTo() const;
    // The full height, with the schedule's controls; measured when built.
    int bigHeight() const { return m_bigHeight; }
    // What the window gives up while the schedule is off.
    int cut() const { return m_cut; }
    void autoresizeWindow();
    // prefWindowReload, then shown, raised and made the active window.
    void makeKeyAndOrderFront();

private:
    QWidget* makeMatchPage();
    void awakeFromNib();

    CVSetupController& m_setupController;
    QTabWidget* m_tabs = nullptr;
    PrefGeneralPage* m_general = nullptr;
    QTableView* m_ruleTable = nullptr;
    QPushButton* m_addRule = nullptr;
    QPushButton* m_editRule = nullptr;
    QPushButton* m_duplicateRule = nullptr;
    QPushButton* m_removeRule = nullptr;
    PrivateTitlesField* m_privateTitles = nullptr;
    int m_bigHeight = 0;
    int m_cut = 0;
    int m_changeHandler = 0;
};

} // namespace corvale
