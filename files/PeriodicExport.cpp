#include "files/PeriodicExport.h"

#include "Classes/TimeTracker.h"
#include "files/DatabaseController.h"
#include "files/DefaultSettings.h"
#include "files/DocumentUI.h"
#include "files/SettingsKeys.h"
#include "files/UserDefaults.h"
#include "platform/Clock.h"

#include <QtDebug>
#include <algorithm>

namespace corvale {

PeriodicExport::PeriodicExport(DatabaseController& controller) : m_controller(controller) {}

PeriodicExport::~PeriodicExport() = default;

bool PeriodicExport::timerIsActive() const
{
    return (m_firstRun && m_firstRun->isActive()) || (m_dailyRun && m_dailyRun->isActive());
}

QDate PeriodicExport::today() const
{
    return m_controller.tracker().clock().now().toLocalTime().date();
}

void PeriodicExport::updatedSaveTimerPeriodically()
{
    m_firstRun.reset();
    m_dailyRun.reset();
    UserDefaults& defaults = m_controller.defaults();
    if (!defaults.boolForKey(SettingsKeys::saveTimerPeriodically))
        return;
    const QDateTime now = m_controller.tracker().clock().now().toLocalTime();
    QDateTime setTime = defaults.objectForKey(SettingsKeys::periodicSaveTime).toDate();
    if (!setTime.isValid()) // a value of another type was stored: the registered time applies
        setTime = DefaultSettings::defaultPeriodicSaveTime();
    const QDateTime first = PeriodicSchedule::firstRunTime(setTime.toLocalTime(), now);
    const double delay = std::max(0.0, static_cast<double>(now.msecsTo(first)) / 1000.0);
    Scheduler& scheduler = m_controller.tracker().scheduler();
    m_firstRun = scheduler.schedule(delay, 0, false, [this, &scheduler] {
        m_dailyRun = scheduler.schedule(PeriodicSchedule::kRepeatIntervalSeconds, 0, true,
                                        [this] { performPeriodicSave(); });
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
    qWarning() << "Unknown periodicFormatType" << type << "- writing both files";
    return CsvAndDatabase;
}

bool PeriodicExport::doPeriodicSave()
{
    UserDefaults& defaults = m_controller.defaults();
    const QString base =
        PeriodicSchedule::basePath(defaults.stringForKey(SettingsKeys::periodicSaveDirectory), today());
    const FormatType type = formatType();
    bool written = true;
    if (type == CsvOnly || type == CsvAndDatabase)
        written =
            m_controller.exportCSVSet(m_controller.fullTimeSetList(), base + QStringLiteral(".csv")).ok();
    if (type == DatabaseOnly || type == CsvAndDatabase)
        written = m_controller.saveSettingsToDiskAtURL(base + QStringLiteral(".cvd")).get().ok() && written;
    if (!written) {
        qWarning().noquote() << "The scheduled export to" << base
                             << "failed; the timers are kept for the next run";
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
