// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The page "General": every setting a user changes, each control writing its
// setting at once and showing it again whenever the setting changes, here or
// in another process. Above the schedule, the sharing of the history with
// the user's other machines: the switch, the shared folder, this machine's
// name, and how the publishing goes (with a new id for this machine when
// another one publishes under its id). At its bottom, below the switch of
// the scheduled export, the controls of the schedule (scheduleDetails) that
// the window cuts off while the schedule is off.

#include "Classes/PropertyObservable.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>
#include <functional>
#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimeEdit;

namespace corvale {

class DatabaseController;
class HistoryPublisher;
class LoginItem;
class UserDefaults;
class WeekdaySelector;

class PrefGeneralPage final : public QWidget, private PropertyObserver
{
    Q_OBJECT

public:
    // The display modes of the combo box, in its order.
    enum DisplayMode
    {
        TaskbarAndTray,
        TaskbarOnly,
        TrayOnly
    };

    // windowsLeaveTaskbar: false where the tray-only choice cannot be honoured.
    // Without a publisher (another database than the main one) the sharing's
    // state is not shown, only its settings.
    PrefGeneralPage(UserDefaults& defaults, DatabaseController& database, LoginItem* loginItem,
                    bool windowsLeaveTaskbar = true, HistoryPublisher* publisher = nullptr,
                    QWidget* parent = nullptr);
    ~PrefGeneralPage() override;

    // Shows every setting and the login item's state again.
    void reloadAll();

    QCheckBox* idleDetection() const { return m_idleDetection; }
    QCheckBox* followRenames() const { return m_followRenames; }
    QSpinBox* minutesUntilIdle() const { return m_minutesUntilIdle; }
    QComboBox* displayMode() const { return m_displayMode; }
    QCheckBox* loginItemBox() const { return m_loginItem; }
    QCheckBox* startTimerBox() const { return m_startTimer; }
    QCheckBox* includeIdle() const { return m_includeIdle; }
    QCheckBox* includeSelf() const { return m_includeSelf; }
    QCheckBox* includeSeconds() const { return m_includeSeconds; }
    QLineEdit* databasePath() const { return m_databasePath; }
    QPushButton* revealDatabase() const { return m_revealDatabase; }
    QPushButton* moveDatabase() const { return m_moveDatabase; }
    QPushButton* saveDatabaseCopy() const { return m_saveCopy; }
    QPushButton* defaultDatabaseLocation() const { return m_defaultLocation; }
    QCheckBox* shareHistory() const { return m_shareHistory; }
    QLineEdit* syncFolder() const { return m_syncFolder; }
    QPushButton* chooseSyncFolder() const { return m_chooseSyncFolder; }
    QLineEdit* machineName() const { return m_machineName; }
    QLabel* sharingState() const { return m_sharingState; }
    QPushButton* newMachineId() const { return m_newMachineId; }
    // Shows how the publishing goes and which machines the folder holds.
    void showSharingState();
    QCheckBox* saveTimerPeriodically() const { return m_saveTimerPeriodically; }
    QWidget* scheduleDetails() const { return m_scheduleDetails; }
    WeekdaySelector* periodicDaysOfWeek() const { return m_weekdays; }
    QTimeEdit* periodicSaveTime() const { return m_saveTime; }
    QComboBox* periodicFormatType() const { return m_formatType; }
    QLineEdit* periodicSaveDirectory() const { return m_saveDirectory; }
    QPushButton* choosePeriodicSaveDirectory() const { return m_chooseDirectory; }

private:
    QWidget* makeTrackingGroup();
    QWidget* makeTotalsGroup();
    QWidget* makeDatabaseGroup();
    QWidget* makeSharingGroup();
    QWidget* makeScheduleGroup();
    void showSyncFolder();
    void chooseFolderToShare();
    void bindCheckBox(QCheckBox* box, const QString& key);
    void onSettingChanged(const QString& key);
    void showDisplayMode();
    void markDisplayModesTheDesktopRefuses(bool windowsLeaveTaskbar);
    void setDisplayMode(int mode);
    void showDatabasePath();
    void runSaveCopyPanel();
    void setPeriodicSaveTime();

    // PropertyObserver: the database's "pathDirectory".
    void didChange(PropertyObservable* object, const QString& property,
                   const PropertyChange& change) override;

    UserDefaults& m_defaults;
    DatabaseController& m_database;
    LoginItem* m_loginItemService;
    bool m_windowsLeaveTaskbar;
    HistoryPublisher* m_publisher;
    int m_publisherListener = 0;
    // The folder last shared, offered again when sharing is turned back on.
    QString m_lastSyncFolder;
    // What shows each setting, by key.
    std::map<QString, std::function<void()>> m_showers;
    int m_changeHandler = 0;

    QCheckBox* m_idleDetection = nullptr;
    QCheckBox* m_followRenames = nullptr;
    QSpinBox* m_minutesUntilIdle = nullptr;
    QComboBox* m_displayMode = nullptr;
    QCheckBox* m_loginItem = nullptr;
    QCheckBox* m_startTimer = nullptr;
    QCheckBox* m_includeIdle = nullptr;
    QCheckBox* m_includeSelf = nullptr;
    QCheckBox* m_includeSeconds = nullptr;
    QLineEdit* m_databasePath = nullptr;
    QPushButton* m_revealDatabase = nullptr;
    QPushButton* m_moveDatabase = nullptr;
    QPushButton* m_saveCopy = nullptr;
    QPushButton* m_defaultLocation = nullptr;
    QCheckBox* m_shareHistory = nullptr;
    QLineEdit* m_syncFolder = nullptr;
    QPushButton* m_chooseSyncFolder = nullptr;
    QLineEdit* m_machineName = nullptr;
    QLabel* m_sharingState = nullptr;
    QPushButton* m_newMachineId = nullptr;
    QCheckBox* m_saveTimerPeriodically = nullptr;
    QWidget* m_scheduleDetails = nullptr;
    WeekdaySelector* m_weekdays = nullptr;
    QTimeEdit* m_saveTime = nullptr;
    QComboBox* m_formatType = nullptr;
    QLineEdit* m_saveDirectory = nullptr;
    QPushButton* m_chooseDirectory = nullptr;
};

} // namespace corvale
