// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/PrefGeneralPage.h"

#include "base/Localized.h"
#include "files/DatabaseController.h"
#include "files/DocumentUI.h"
#include "files/PeriodicExport.h"
#include "history/HistoryPublisher.h"
#include "history/MachineIdentity.h"
#include "history/SharedHistories.h"
#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"
#include "shell/DisplayModeController.h"
#include "shell/LoginItem.h"
#include "shell/WeekdaySelector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace corvale {

namespace {

constexpr int kMaximumIdleMinutes = 24 * 60;

QString displayedPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (path.startsWith(home + QLatin1Char('/')))
        return QStringLiteral("~") + path.mid(home.size());
    return path;
}

QTime storedSaveTime(const UserDefaults& defaults)
{
    QDateTime stored = defaults.objectForKey(SettingsKeys::periodicSaveTime).toDate();
    if (!stored.isValid())
        stored = DefaultSettings::defaultPeriodicSaveTime();
    return stored.toLocalTime().time();
}

} // namespace

PrefGeneralPage::PrefGeneralPage(UserDefaults& defaults, DatabaseController& database, LoginItem* loginItem,
                                 bool windowsLeaveTaskbar, HistoryPublisher* publisher, QWidget* parent)
    : QWidget(parent), m_defaults(defaults), m_database(database), m_loginItemService(loginItem),
      m_windowsLeaveTaskbar(windowsLeaveTaskbar), m_publisher(publisher)
{
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(makeTrackingGroup());
    layout->addWidget(makeTotalsGroup());
    layout->addWidget(makeDatabaseGroup());
    layout->addWidget(makeSharingGroup());
    layout->addWidget(makeScheduleGroup());
    layout->addStretch(1);

    m_changeHandler = m_defaults.addChangeHandler([this](const QString& key) { onSettingChanged(key); });
    m_database.addObserver(this, DatabaseController::kPathDirectoryProperty);
    if (m_publisher) {
        // Told on the publisher's thread: shown on this one's next turn.
        m_publisherListener = m_publisher->addListener([page = QPointer<PrefGeneralPage>(this)] {
            QMetaObject::invokeMethod(
                page,
                [page] {
                    if (page && page->isVisible())
                        page->showSharingState();
                },
                Qt::QueuedConnection);
        });
    }
    reloadAll();
}

PrefGeneralPage::~PrefGeneralPage()
{
    if (m_publisher)
        m_publisher->removeListener(m_publisherListener);
    m_database.removeObserver(this);
    m_defaults.removeChangeHandler(m_changeHandler);
}

QWidget* PrefGeneralPage::makeTrackingGroup()
{
    auto* group = new QGroupBox(tr("Tracking"), this);
    auto* form = new QVBoxLayout(group);

    auto* idleLine = new QHBoxLayout;
    m_idleDetection = new QCheckBox(tr("Count time without input as Idle after"), group);
    m_minutesUntilIdle = new QSpinBox(group);
    m_minutesUntilIdle->setRange(1, kMaximumIdleMinutes);
    m_minutesUntilIdle->setSuffix(tr(" min"));
    m_minutesUntilIdle->setAccessibleName(tr("Minutes until idle"));
    idleLine->addWidget(m_idleDetection);
    idleLine->addWidget(m_minutesUntilIdle);
    idleLine->addStretch(1);
    form->addLayout(idleLine);
    bindCheckBox(m_idleDetection, SettingsKeys::enableIdleDetection);
    const std::function<void()> showDetection = m_showers[SettingsKeys::enableIdleDetection];
    m_showers[SettingsKeys::enableIdleDetection] = [this, showDetection] {
        showDetection();
        m_minutesUntilIdle->setEnabled(m_idleDetection->isChecked());
    };
    connect(m_minutesUntilIdle, &QSpinBox::valueChanged, this,
            [this](int minutes) { m_defaults.setInteger(SettingsKeys::minutesUntilIdle, minutes); });
    m_showers[SettingsKeys::minutesUntilIdle] = [this] {
        const QSignalBlocker quiet(m_minutesUntilIdle);
        m_minutesUntilIdle->setValue(int(m_defaults.integerForKey(SettingsKeys::minutesUntilIdle)));
    };

    // A window whose title changes shows another document (a tab) unless the
    // user wants a document saved under a new name to keep its timer.
    m_followRenames = new QCheckBox(tr("A window's new title renames its timer (no tabs)"), group);
    form->addWidget(m_followRenames);
    bindCheckBox(m_followRenames, SettingsKeys::followWindowRenames);

    auto* displayLine = new QHBoxLayout;
    auto* displayLabel = new QLabel(tr("Show Corvale in:"), group);
    m_displayMode = new QComboBox(group);
    m_displayMode->addItem(tr("The taskbar and the tray"));
    m_displayMode->addItem(tr("The taskbar only"));
    m_displayMode->addItem(tr("The tray only"));
    displayLabel->setBuddy(m_displayMode);
    displayLine->addWidget(displayLabel);
    displayLine->addWidget(m_displayMode);
    displayLine->addStretch(1);
    form->addLayout(displayLine);
    markDisplayModesTheDesktopRefuses(m_windowsLeaveTaskbar);
    connect(m_displayMode, &QComboBox::activated, this, [this](int mode) { setDisplayMode(mode); });
    m_showers[kCVPrefAppType] = [this] { showDisplayMode(); };
    m_showers[kCVPrefShowMenuItem] = [this] { showDisplayMode(); };

    m_loginItem = new QCheckBox(tr("Start Corvale when I log in"), group);
    form->addWidget(m_loginItem);
    m_loginItem->setVisible(m_loginItemService != nullptr);
    connect(m_loginItem, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_loginItemService)
            return;
        if (const Status changed = m_loginItemService->setEnabled(on); !changed.ok()) {
            m_database.ui().showError(tr("Corvale could not change its start at login."), changed.error());
            const QSignalBlocker quiet(m_loginItem);
            m_loginItem->setChecked(m_loginItemService->isEnabled());
        }
    });

    m_startTimer = new QCheckBox(tr("Start the timer when Corvale starts"), group);
    form->addWidget(m_startTimer);
    bindCheckBox(m_startTimer, SettingsKeys::startTimerAtLaunch);
    return group;
}

QWidget* PrefGeneralPage::makeTotalsGroup()
{
    auto* group = new QGroupBox(tr("Sum and copying"), this);
    auto* form = new QVBoxLayout(group);
    m_includeIdle = new QCheckBox(tr("Count Idle in the sum of all timers"), group);
    m_includeSelf = new QCheckBox(tr("Count Corvale's own time in the sum of all timers"), group);
    m_includeSeconds = new QCheckBox(tr("Include seconds when copying times as words"), group);
    form->addWidget(m_includeIdle);
    form->addWidget(m_includeSelf);
    form->addWidget(m_includeSeconds);
    bindCheckBox(m_includeIdle, SettingsKeys::includeIdleInSumofTimes);
    bindCheckBox(m_includeSelf, SettingsKeys::includeSelfInSumofTimes);
    bindCheckBox(m_includeSeconds, SettingsKeys::includeSecondsWhenCopyingTime);
    return group;
}

QWidget* PrefGeneralPage::makeDatabaseGroup()
{
    auto* group = new QGroupBox(tr("Database"), this);
    auto* form = new QVBoxLayout(group);
    m_databasePath = new QLineEdit(group);
    m_databasePath->setReadOnly(true);
    m_databasePath->setAccessibleName(tr("Database file"));
    form->addWidget(m_databasePath);

    auto* buttons = new QHBoxLayout;
    m_revealDatabase = new QPushButton(tr("Show in Folder"), group);
    m_moveDatabase = new QPushButton(tr("Move To…"), group);
    m_saveCopy = new QPushButton(tr("Save a Copy…"), group);
    m_defaultLocation = new QPushButton(tr("Use Default"), group);
    m_moveDatabase->setToolTip(tr("Copy the database to a new place and keep it there from now on."));
    m_saveCopy->setToolTip(tr("Write a copy of the timers, with the timer sets, to a file of your choice."));
    m_defaultLocation->setToolTip(tr("Keep the database in the default place again."));
    for (QPushButton* button : {m_revealDatabase, m_moveDatabase, m_saveCopy, m_defaultLocation})
        buttons->addWidget(button);
    buttons->addStretch(1);
    form->addLayout(buttons);
    connect(m_revealDatabase, &QPushButton::clicked, this, [this] { m_database.revealDatabaseInFinder(); });
    connect(m_moveDatabase, &QPushButton::clicked, this, [this] { m_database.chooseDatabaseDirectory(); });
    connect(m_saveCopy, &QPushButton::clicked, this, [this] { runSaveCopyPanel(); });
    connect(m_defaultLocation, &QPushButton::clicked, this,
            [this] { m_database.restoreDefaultDatabaseLocation(); });
    return group;
}

QWidget* PrefGeneralPage::makeSharingGroup()
{
    auto* group = new QGroupBox(tr("Other machines"), this);
    auto* layout = new QVBoxLayout(group);
    m_shareHistory = new QCheckBox(tr("Share history with my other machines"), group);
    m_shareHistory->setToolTip(
        tr("Corvale writes this machine's history into a folder that Syncthing, Nextcloud or a network share "
           "keeps the same on each of your machines, and reads theirs from it."));
    layout->addWidget(m_shareHistory);
    connect(m_shareHistory, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            m_defaults.setObject(SettingsKeys::syncFolder, PlistValue(QString()));
            return;
        }
        if (!m_lastSyncFolder.isEmpty()) {
            m_defaults.setObject(SettingsKeys::syncFolder, PlistValue(m_lastSyncFolder));
            return;
        }
        const QSignalBlocker quiet(m_shareHistory);
        m_shareHistory->setChecked(false); // until a folder is chosen
        chooseFolderToShare();
    });

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    auto* folderLine = new QHBoxLayout;
    m_syncFolder = new QLineEdit(group);
    m_syncFolder->setReadOnly(true);
    m_syncFolder->setAccessibleName(tr("Shared folder"));
    m_syncFolder->setPlaceholderText(tr("A folder your sync engine shares"));
    m_chooseSyncFolder = new QPushButton(tr("Choose…"), group);
    m_chooseSyncFolder->setAccessibleName(tr("Choose the shared folder"));
    folderLine->addWidget(m_syncFolder, 1);
    folderLine->addWidget(m_chooseSyncFolder);
    form->addRow(tr("Folder:"), folderLine);
    connect(m_chooseSyncFolder, &QPushButton::clicked, this, [this] { chooseFolderToShare(); });
    m_showers[SettingsKeys::syncFolder] = [this] { showSyncFolder(); };

    m_machineName = new QLineEdit(group);
    m_machineName->setAccessibleName(tr("This machine's name"));
    m_machineName->setPlaceholderText(MachineIdentity::hostName());
    m_machineName->setToolTip(tr("What your other machines call this one; empty: its host name."));
    form->addRow(tr("This machine:"), m_machineName);
    connect(m_machineName, &QLineEdit::editingFinished, this, [this] {
        const QString name = m_machineName->text().trimmed();
        if (name == m_defaults.stringForKey(SettingsKeys::machineName))
            return;
        if (name.isEmpty())
            m_defaults.removeObject(SettingsKeys::machineName);
        else
            m_defaults.setObject(SettingsKeys::machineName, PlistValue(name));
    });
    m_showers[SettingsKeys::machineName] = [this] {
        if (!m_machineName->hasFocus())
            m_machineName->setText(m_defaults.stringForKey(SettingsKeys::machineName));
        showSharingState();
    };
    layout->addLayout(form);

    m_sharingState = new QLabel(group);
    m_sharingState->setWordWrap(true);
    m_sharingState->setTextFormat(Qt::PlainText);
    layout->addWidget(m_sharingState);
    m_newMachineId = new QPushButton(tr("Give This Machine a New Id"), group);
    m_newMachineId->setToolTip(
        tr("For a copy of another system: this machine publishes under an id of its own from now on."));
    auto* idLine = new QHBoxLayout;
    idLine->addWidget(m_newMachineId);
    idLine->addStretch(1);
    layout->addLayout(idLine);
    // The tracker makes the new salt, and with it the id, as it publishes next.
    connect(m_newMachineId, &QPushButton::clicked, this,
            [this] { m_defaults.removeObject(SettingsKeys::machineSalt); });
    m_showers[SettingsKeys::machineSalt] = [this] { showSharingState(); };
    return group;
}

void PrefGeneralPage::chooseFolderToShare()
{
    OpenPanelRequest request;
    const QString current = PeriodicSchedule::expandTilde(m_defaults.stringForKey(SettingsKeys::syncFolder));
    request.startDirectory = !current.isEmpty()            ? current
                             : !m_lastSyncFolder.isEmpty() ? m_lastSyncFolder
                                                           : QDir::homePath();
    request.chooseDirectories = true;
    request.canCreateDirectories = true;
    m_database.ui().runOpenPanel(request, [this](const std::optional<QString>& folder) {
        if (folder && !folder->isEmpty())
            m_defaults.setObject(SettingsKeys::syncFolder, PlistValue(*folder));
        else
            showSyncFolder();
    });
}

void PrefGeneralPage::showSyncFolder()
{
    const QString folder =
        PeriodicSchedule::expandTilde(m_defaults.stringForKey(SettingsKeys::syncFolder).trimmed());
    if (!folder.isEmpty())
        m_lastSyncFolder = folder;
    const QSignalBlocker quiet(m_shareHistory);
    m_shareHistory->setChecked(!folder.isEmpty());
    m_syncFolder->setText(displayedPath(folder.isEmpty() ? m_lastSyncFolder : folder));
    m_syncFolder->setToolTip(folder);
    m_syncFolder->setEnabled(!folder.isEmpty());
    m_machineName->setEnabled(!folder.isEmpty());
    showSharingState();
}

void PrefGeneralPage::showSharingState()
{
    const QString folder =
        PeriodicSchedule::expandTilde(m_defaults.stringForKey(SettingsKeys::syncFolder).trimmed());
    QStringList lines;
    bool sharedId = false;
    if (!folder.isEmpty()) {
        const Result<MachineIdentity> machine =
            MachineIdentity::of(m_defaults, MachineIdentity::Salt::UseStored);
        const SharedHistories::Glance glance =
            SharedHistories::glance(folder, machine ? machine->id : QString());
        if (m_publisher) {
            const HistoryPublisher::State state = m_publisher->state();
            if (!state.failure.isEmpty())
                lines << tr("Not published: %1").arg(state.failure);
            else if (state.publishedMs)
                lines << tr("Published at %1.")
                             .arg(
                                 QLocale().toString(QDateTime::fromMSecsSinceEpoch(*state.publishedMs).time(),
                                                    QLocale::ShortFormat));
            sharedId = state.sharedId;
        }
        if (!QFileInfo(folder).isDir())
            lines << tr("The folder is not there: not synced yet, or a share not mounted.");
        else if (glance.others.isEmpty())
            lines << tr("No other machine has published into the folder yet.");
        else
            lines << tr("Other machines in the folder: %1.").arg(glance.others.join(QStringLiteral(", ")));
        sharedId = sharedId || glance.conflictCopiesOfThis;
        if (sharedId)
            lines << tr(
                "Another machine publishes under this machine's id (a copy of this system?), so the two "
                "replace each other's history. Give one of them a new id.");
        if (!machine)
            lines << machine.error();
    }
    m_sharingState->setText(lines.join(QLatin1Char('\n')));
    m_sharingState->setVisible(!lines.isEmpty());
    m_newMachineId->setVisible(sharedId);
}

QWidget* PrefGeneralPage::makeScheduleGroup()
{
    auto* group = new QGroupBox(tr("Scheduled export"), this);
    auto* layout = new QVBoxLayout(group);
    m_saveTimerPeriodically = new QCheckBox(tr("Export the timers and clear them on a schedule"), group);
    layout->addWidget(m_saveTimerPeriodically);
    bindCheckBox(m_saveTimerPeriodically, SettingsKeys::saveTimerPeriodically);

    m_scheduleDetails = new QWidget(group);
    auto* form = new QFormLayout(m_scheduleDetails);
    form->setContentsMargins(0, 0, 0, 0);
    m_weekdays = new WeekdaySelector(m_scheduleDetails);
    m_weekdays->onChanged = [this](const PeriodicSchedule::WeekdaySegments& selected) {
        m_database.periodicExport().setPeriodicDaysOfWeek(selected);
    };
    m_showers[SettingsKeys::periodicDaysOfWeek] = [this] {
        m_weekdays->setSelectedSegments(m_database.periodicExport().selectProperPeriodicDaysOfWeek());
    };
    form->addRow(tr("On:"), m_weekdays);

    m_saveTime = new QTimeEdit(m_scheduleDetails);
    // Hours and minutes: the export runs within the hour after the set time.
    const bool twelveHours =
        QLocale().timeFormat(QLocale::ShortFormat).contains(QLatin1String("AP"), Qt::CaseInsensitive);
    m_saveTime->setDisplayFormat(twelveHours ? QStringLiteral("h:mm AP") : QStringLiteral("HH:mm"));
    m_saveTime->setAccessibleName(tr("Time of day"));
    connect(m_saveTime, &QTimeEdit::timeChanged, this, [this] { setPeriodicSaveTime(); });
    m_showers[SettingsKeys::periodicSaveTime] = [this] {
        const QSignalBlocker quiet(m_saveTime);
        m_saveTime->setTime(storedSaveTime(m_defaults));
    };
    auto* timeLine = new QHBoxLayout;
    timeLine->addWidget(m_saveTime);
    timeLine->addStretch(1);
    form->addRow(tr("At:"), timeLine);

    m_formatType = new QComboBox(m_scheduleDetails);
    m_formatType->addItem(tr("A CSV file"), int(PeriodicExport::CsvOnly));
    m_formatType->addItem(tr("A copy of the database"), int(PeriodicExport::DatabaseOnly));
    m_formatType->addItem(tr("Both"), int(PeriodicExport::CsvAndDatabase));
    m_formatType->setAccessibleName(tr("What to write"));
    connect(m_formatType, &QComboBox::activated, this, [this](int index) {
        m_defaults.setInteger(SettingsKeys::periodicFormatType, m_formatType->itemData(index).toInt());
    });
    m_showers[SettingsKeys::periodicFormatType] = [this] {
        const QSignalBlocker quiet(m_formatType);
        const int index =
            m_formatType->findData(int(m_defaults.integerForKey(SettingsKeys::periodicFormatType)));
        // An unknown value writes both files, as the export itself decides.
        m_formatType->setCurrentIndex(
            index >= 0 ? index : m_formatType->findData(int(PeriodicExport::CsvAndDatabase)));
    };
    auto* formatLine = new QHBoxLayout;
    formatLine->addWidget(m_formatType);
    formatLine->addStretch(1);
    form->addRow(tr("Write:"), formatLine);

    auto* folderLine = new QHBoxLayout;
    m_saveDirectory = new QLineEdit(m_scheduleDetails);
    m_saveDirectory->setReadOnly(true);
    m_saveDirectory->setAccessibleName(tr("Folder of the scheduled files"));
    m_chooseDirectory = new QPushButton(tr("Choose…"), m_scheduleDetails);
    folderLine->addWidget(m_saveDirectory, 1);
    folderLine->addWidget(m_chooseDirectory);
    form->addRow(tr("Into:"), folderLine);
    connect(m_chooseDirectory, &QPushButton::clicked, this,
            [this] { m_database.periodicExport().setPeriodicSaveDirectory(); });
    m_showers[SettingsKeys::periodicSaveDirectory] = [this] {
        const QString folder = m_defaults.stringForKey(SettingsKeys::periodicSaveDirectory);
        m_saveDirectory->setText(displayedPath(PeriodicSchedule::expandTilde(folder)));
        m_saveDirectory->setToolTip(folder);
    };

    layout->addWidget(m_scheduleDetails);
    return group;
}

void PrefGeneralPage::bindCheckBox(QCheckBox* box, const QString& key)
{
    connect(box, &QCheckBox::toggled, this, [this, key](bool on) { m_defaults.setBool(key, on); });
    m_showers[key] = [this, box, key] {
        const QSignalBlocker quiet(box);
        box->setChecked(m_defaults.boolForKey(key));
    };
}

void PrefGeneralPage::reloadAll()
{
    for (const auto& [key, show] : m_showers)
        show();
    showDatabasePath();
    if (m_loginItemService) {
        const QSignalBlocker quiet(m_loginItem);
        m_loginItem->setChecked(m_loginItemService->isEnabled());
    }
}

void PrefGeneralPage::onSettingChanged(const QString& key)
{
    if (const auto shower = m_showers.find(key); shower != m_showers.end())
        shower->second();
    // Whoever changed the schedule, here or elsewhere, its timer follows.
    if (key == SettingsKeys::saveTimerPeriodically || key == SettingsKeys::periodicSaveTime ||
        key == SettingsKeys::periodicDaysOfWeek)
        m_database.periodicExport().updatedSaveTimerPeriodically();
}

void PrefGeneralPage::showDisplayMode()
{
    const bool taskbar = m_defaults.integerForKey(kCVPrefAppType) != 0;
    const bool tray = m_defaults.boolForKey(kCVPrefShowMenuItem);
    // Neither is never kept: the taskbar entry comes back.
    const DisplayMode mode = taskbar && tray ? TaskbarAndTray : (tray && !taskbar ? TrayOnly : TaskbarOnly);
    const QSignalBlocker quiet(m_displayMode);
    m_displayMode->setCurrentIndex(mode);
}

void PrefGeneralPage::markDisplayModesTheDesktopRefuses(bool windowsLeaveTaskbar)
{
    // The tray alone would take the window out of the taskbar: the choice
    // stays, as the setting does, but cannot be made here.
    if (windowsLeaveTaskbar)
        return;
    auto* model = qobject_cast<QStandardItemModel*>(m_displayMode->model());
    if (QStandardItem* trayOnly = model ? model->item(TrayOnly) : nullptr) {
        trayOnly->setEnabled(false);
        trayOnly->setToolTip(DisplayModeController::taskbarStaysReason());
    }
}

void PrefGeneralPage::setDisplayMode(int mode)
{
    // The presentation switched on first: the application, which applies
    // each change at once, is never left without both.
    const auto taskbar = [&] { m_defaults.setInteger(kCVPrefAppType, mode == TrayOnly ? 0 : 1); };
    const auto tray = [&] { m_defaults.setBool(kCVPrefShowMenuItem, mode != TaskbarOnly); };
    if (mode == TrayOnly) {
        tray();
        taskbar();
    } else {
        taskbar();
        tray();
    }
}

void PrefGeneralPage::showDatabasePath()
{
    const QString path = m_database.pathDirectory();
    m_databasePath->setText(displayedPath(path));
    m_databasePath->setToolTip(path);
    m_defaultLocation->setEnabled(QFileInfo(path) != QFileInfo(DatabaseController::defaultMainStoreURL()));
}

void PrefGeneralPage::didChange(PropertyObservable*, const QString& property, const PropertyChange&)
{
    if (property == DatabaseController::kPathDirectoryProperty)
        showDatabasePath();
}

void PrefGeneralPage::runSaveCopyPanel()
{
    SavePanelRequest request;
    request.message = tr("Save a copy of the timers and the timer sets.");
    request.startPath =
        QFileInfo(m_database.mainStoreURL()).absolutePath() + QLatin1Char('/') + tr("Corvale Copy.cvd");
    request.allowedSuffixes = {DatabaseLocation::kFileExtension};
    m_database.ui().runSavePanel(request, [this](const std::optional<QString>& path) {
        if (!path)
            return;
        // The user waits for this one: a failure is shown, not only logged.
        if (const Status written = m_database.saveSettingsToDiskAtURL(*path).get(); !written.ok())
            m_database.ui().showError(tr("The copy could not be saved."), written.error());
    });
}

void PrefGeneralPage::setPeriodicSaveTime()
{
    // Only the time of day counts; the stored date is kept as it is.
    QDateTime stored = m_defaults.objectForKey(SettingsKeys::periodicSaveTime).toDate();
    if (!stored.isValid())
        stored = DefaultSettings::defaultPeriodicSaveTime();
    const QDateTime chosen(stored.toLocalTime().date(), m_saveTime->time());
    m_defaults.setObject(SettingsKeys::periodicSaveTime, PlistValue(chosen));
}

} // namespace corvale
