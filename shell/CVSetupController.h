// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The preference window's controller: shows the window on its pages
// "General" and "Match", keeps the rule table's source, and runs the rule
// sheet (add, edit, duplicate, remove) over the rules under "Ruleset".

#include "plist/PropertyList.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QTableView;
class QTabWidget;

namespace corvale {

class AppPropertiesWindow;
class DatabaseController;
class HistoryPublisher;
class LoginItem;
class PrefWindow;
class RuleTableModel;
class SettingsFileWatcher;
class UserDefaults;
class WeekdaySelector;

struct SetupServices
{
    UserDefaults& defaults;
    // The database location, the scheduled export and the panels they show.
    DatabaseController& database;
    // The names the categories field offers; none when empty.
    std::function<QStringList()> projectNames;
    // Starting at login; the checkbox is left out when there is none.
    LoginItem* loginItem = nullptr;
    // False where the desktop keeps every window in the taskbar (Wayland): the
    // tray-only choice is then greyed.
    bool windowsLeaveTaskbar = true;
    // The history's publishing to the other machines, whose state the
    // preferences show; none for another database than the main one.
    HistoryPublisher* publisher = nullptr;
};

class CVSetupController
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // The return codes of the rule sheet.
    static constexpr int kSaveRule = 1;
    static constexpr int kCancelRule = 0;

    // Builds the (hidden) preference window. The services outlive the controller.
    explicit CVSetupController(SetupServices services);
    ~CVSetupController();
    CVSetupController(const CVSetupController&) = delete;
    CVSetupController& operator=(const CVSetupController&) = delete;

    PrefWindow* prefWindow() const { return m_prefWindow.get(); }
    AppPropertiesWindow* ruleWindow() const { return m_ruleWindow; }
    RuleTableModel* ruleTableModel() const { return m_ruleModel.get(); }
    QTabWidget* prefTabView() const;
    QTableView* ruleTableView() const;
    WeekdaySelector* periodicDaysOfWeek() const;
    // The key of the rule being edited; nothing while a new or duplicated rule is.
    const std::optional<QString>& originalEditName() const { return m_originalEditName; }
    UserDefaults& defaults() const { return m_services.defaults; }
    DatabaseController& database() const { return m_services.database; }
    LoginItem* loginItem() const { return m_services.loginItem; }
    bool windowsLeaveTaskbar() const { return m_services.windowsLeaveTaskbar; }
    HistoryPublisher* publisher() const { return m_services.publisher; }

    // The window on "General", brought to the front and activated.
    void showPrefWindow();
    // The window on "Match", brought to the front.
    void editRules();
    // Before the window shows: the stored weekdays, the login item's state.
    void prefWindowReload();

    // --- The rule sheet ------------------------------------------------------
    void loadAppPropertiesSheet();
    void loadRuleWithDict(const PlistDictionary& record);
    void blockBox();
    void renameBox();
    void addRule();
    // Both do nothing without a selected row.
    void editRule();
    void duplicateRule();
    // Takes the selected rule out of the set.
    void removeRule();
    // Ends the sheet with 1; asks first when the name is another rule's, and
    // keeps it open, saying why, when the name cannot be a rule's.
    void saveRule();
    void cancelEditingRule();
    void didEndRuleSheet(int returnCode);

private:
    // The key of the selected row, or nothing.
    std::optional<QString> selectedKey() const;
    void beginRuleSheet();
    void updateRuleButtons();
    void selectKey(const QString& key);

    SetupServices m_services;
    std::unique_ptr<RuleTableModel> m_ruleModel;
    std::unique_ptr<PrefWindow> m_prefWindow;
    AppPropertiesWindow* m_ruleWindow = nullptr; // a child of the preference window
    std::unique_ptr<SettingsFileWatcher> m_fileWatcher;
    std::optional<QString> m_originalEditName;
};

} // namespace corvale
