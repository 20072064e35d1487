// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "files/PeriodicExport.h"

#include "Classes/TimeTracker.h"
#include "base/Localized.h"
#include "files/DatabaseController.h"
#include "files/DocumentUI.h"
#include "platform/Clock.h"
#include "plist/DefaultSettings.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QtDebug>
#include <algorithm>

namespace corvale {

PeriodicExport::PeriodicExport(DatabaseController& controller) : m_controller(controller) {}

PeriodicExport::~PeriodicExport() = default;

bool PeriodicExport::timerIsActive() const
{
    return m_nextRun && m_nextRun->isActive();
}

QDateTime PeriodicExport::now() const
{
    return m_controller.tracker().clock().now().toLocalTime();
}

QDate PeriodicExport::today() const
{
    return m_controller.tracker().clock().now().toLocalTime().date();
}

void PeriodicExport::updatedSaveTimerPeriodically()
{
    m_nextRun.reset();
    UserDefaults& defaults = m_controller.defaults();
    if (!defaults.boolForKey(SettingsKeys::saveTimerPeriodically))
        return;
    QDateTime setTime = defaults.objectForKey(SettingsKeys::periodicSaveTime).toDate();
    if (!setTime.isValid()) // a value of another type was stored: the registered time applies
        setTime = DefaultSettings::defaultPeriodicSaveTime();
    scheduleRun(PeriodicSchedule::firstRunTime(setTime.toLocalTime(), now()));
}

void PeriodicExport::scheduleRun(const QDateTime& at)
{
    const double delay = std::max(0.0, static_cast<double>(now().msecsTo(at)) / 1000.0);
    m_nextRun = m_controller.tracker().scheduler().schedule(delay, 0, false, [this, at] {
        // The next run is the same local time on the next day, counted from
        // when this one was due, so that a late firing does not shift the rest.
        QDateTime next = at.addDays(1);
        const QDateTime current = now();
        while (next <= current)
            next = next.addDays(1);
        scheduleRun(next);
        performPeriodicSave();
    });
}

void PeriodicExport::performPeriodicSave()
{
    const auto mask =
        static_cast<std::uint32_t>(m_controller.defaults().integerForKey(SettingsKeys::periodicDaysOfWeek));
    if (PeriodicSchedule::runsOnDate(mask, today()))
        doPeriodicSave();
}

PeriodicExport::FormatType PeriodicExport::formatType() const
{
    const std::int64_t type = m_controller.defaults().integerForKey(SettingsKeys::periodicFormatType);
    if (type == CsvOnly || type == DatabaseOnly || type == CsvAndDatabase)
        return static_cast<FormatType>(type);
    // Any other value would clear the timers without writing anything.
    qWarning().noquote() << localized("Unknown periodicFormatType %1 - writing both files").arg(type);
    return CsvAndDatabase;
}

bool PeriodicExport::doPeriodicSave()
{
    UserDefaults& defaults = m_controller.defaults();
    const QString base =
        PeriodicSchedule::basePath(defaults.stringForKey(SettingsKeys::periodicSaveDirectory), today());
    const FormatType type = formatType();
    // Every file is on the disk (flushed, renamed into place) before the
    // timers go; a file that could not be written keeps them for the next run.
    QStringList failures;
    if (type == CsvOnly || type == CsvAndDatabase) {
        if (const Status written =
                m_controller.exportCSVSet(m_controller.fullTimeSetList(), base + QStringLiteral(".csv"));
            !written)
            failures << written.error();
    }
    if (type == DatabaseOnly || type == CsvAndDatabase) {
        if (const Status written = m_controller.saveSettingsToDiskAtURL(base + QStringLiteral(".cvd")).get();
            !written)
            failures << written.error();
    }
    if (!failures.isEmpty()) {
        qWarning().noquote()
            << localized("The scheduled export to %1 failed; the timers are kept for the next run").arg(base);
        m_controller.ui().showError(
            localized("The scheduled export could not be written; the timers are kept."),
            failures.join(QLatin1Char('\n')));
        return false;
    }
    m_controller.tracker().reset();
    return true;
}

void PeriodicExport::setPeriodicDaysOfWeek(const PeriodicSchedule::WeekdaySegments& selected)
{
    m_controller.defaults().setObject(
        SettingsKeys::periodicDaysOfWeek,
        PlistValue(static_cast<std::int64_t>(PeriodicSchedule::maskForSegments(selected))));
    updatedSaveTimerPeriodically();
}

PeriodicSchedule::WeekdaySegments PeriodicExport::selectProperPeriodicDaysOfWeek() const
{
    return PeriodicSchedule::segmentsForMask(
        static_cast<std::uint32_t>(m_controller.defaults().integerForKey(SettingsKeys::periodicDaysOfWeek)));
}

void PeriodicExport::setPeriodicSaveDirectory()
{
    OpenPanelRequest request;
    request.startDirectory = PeriodicSchedule::expandTilde(
        m_controller.defaults().stringForKey(SettingsKeys::periodicSaveDirectory));
    request.chooseDirectories = true;
    request.canCreateDirectories = true;
    m_controller.ui().runOpenPanel(request, [this](const std::optional<QString>& folder) {
        if (!folder)
            return;
        m_controller.willChangeValueForKey(DatabaseController::kPeriodicSaveDirectoryProperty);
        m_controller.defaults().setObject(SettingsKeys::periodicSaveDirectory, PlistValue(*folder));
        m_controller.didChangeValueForKey(DatabaseController::kPeriodicSaveDirectoryProperty);
    });
}

} // namespace corvale
