// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/HistoryViewController.h"

#include "files/DocumentUI.h"
#include "files/PeriodicSchedule.h"
#include "history/HistoryColors.h"
#include "history/HistoryHtmlReport.h"
#include "history/HistoryRecorder.h"
#include "history/HistoryReport.h"
#include "history/HistoryText.h"
#include "history/MachineIdentity.h"
#include "history/MachineOverlap.h"
#include "mainwindow/CVTimeCell.h"
#include "mainwindow/DayBarsChart.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/HistoryBarCell.h"
#include "mainwindow/HistoryView.h"
#include "platform/Clock.h"
#include "plist/SettingsKeys.h"
#include "plist/UserDefaults.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QSaveFile>
#include <QTreeView>
#include <algorithm>

namespace corvale {

namespace {

// The applications and sets a bar shows before "Other".
constexpr std::size_t kShownParts = 8;

bool sameQuery(const HistoryAggregator::Options& a, const HistoryAggregator::Options& b)
{
    return a.first == b.first && a.last == b.last && a.sets == b.sets && a.onlySet == b.onlySet &&
           a.timeline == b.timeline && a.dayParts == b.dayParts;
}

// The outline's time cell, its size taken from the font: a row asked for
// its size at every new second lays out no text for it.
class TimeCell : public CVTimeCell
{
public:
    using CVTimeCell::CVTimeCell;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {option.fontMetrics.averageCharWidth() * 10, option.fontMetrics.height()};
    }
};

void setUpList(QTreeView& list, QAbstractItemModel& model)
{
    list.setModel(&model);
    list.setItemDelegateForColumn(0, new HistoryBarCell(&list));
    // The outline's time cell: a time drawn again every second skips the text layout.
    list.setItemDelegateForColumn(1, new TimeCell(&list));
    list.header()->setSectionResizeMode(0, QHeaderView::Stretch);
    // As wide as the longest time: measured once, not at every new time.
    list.header()->setSectionResizeMode(1, QHeaderView::Fixed);
    list.header()->resizeSection(1, list.fontMetrics().horizontalAdvance(QStringLiteral("0000:00:00")) + 16);
}

} // namespace

Qt::DayOfWeek HistoryViewController::firstDayOfWeek()
{
    return QLocale().firstDayOfWeek();
}

HistoryViewController::HistoryViewController(HistoryView& view, HistoryViewServices services)
    : m_view(view), m_services(std::move(services))
{
    HistoryPeriod::Kind kind = HistoryPeriod::Kind::Day;
    if (m_services.defaults) {
        kind = HistoryPeriod::Kind(
            std::clamp<std::int64_t>(m_services.defaults->integerForKey(SettingsKeys::historyPeriod), 0,
                                     int(HistoryPeriod::Kind::Range)));
        m_colorBySet = m_services.defaults->boolForKey(SettingsKeys::historyColorsBySet);
        m_allMachines = m_services.defaults->boolForKey(SettingsKeys::historyAllMachines);
        UserDefaults* defaults = m_services.defaults;
        m_machinesWatch = std::make_unique<SharedHistoriesWatch>(
            [this, defaults] {
                SharedHistories::Options options;
                options.syncFolder =
                    PeriodicSchedule::expandTilde(defaults->stringForKey(SettingsKeys::syncFolder).trimmed());
                const Result<MachineIdentity> machine =
                    MachineIdentity::of(*defaults, MachineIdentity::Salt::UseStored);
                if (options.syncFolder.isEmpty() || !machine)
                    return SharedHistories::Options{};
                options.thisMachine = *machine;
                options.localHistory = m_services.historyPath();
                options.lastGoodFolder = SharedHistories::userLastGoodFolder();
                options.nowMs = m_services.clock.nowMSecsSinceEpoch();
                return options;
            },
            [this] { useMachines(); });
        m_settingsHandler = defaults->addChangeHandler([this](const QString& key) {
            if (m_shown && (key == SettingsKeys::syncFolder || key == SettingsKeys::machineName ||
                            key == SettingsKeys::machineSalt))
                m_machinesWatch->lookNow();
        });
    }
    m_period = HistoryPeriod::of(kind, today(), firstDayOfWeek());

    m_ranked.setSourceModel(&m_apps);
    m_ranked.setSortRole(HistoryAppModel::SecondsRole);
    m_ranked.setDynamicSortFilter(true);
    // Ranked by the time column: a time that counts on changes that cell alone.
    m_ranked.sort(HistoryAppModel::TimeColumn, Qt::DescendingOrder);
    setUpList(m_view.appList(), m_ranked);
    setUpList(m_view.setList(), m_sets);
    m_view.colorBySet().setChecked(m_colorBySet);
    m_view.allMachines().setChecked(m_allMachines);

    connect(&m_view, &HistoryView::kindChosen, this, &HistoryViewController::showKind);
    connect(&m_view, &HistoryView::stepRequested, this, &HistoryViewController::step);
    connect(&m_view, &HistoryView::todayRequested, this, &HistoryViewController::showToday);
    connect(&m_view, &HistoryView::dateChosen, this, [this](QDate date) {
        if (m_period.kind == HistoryPeriod::Kind::Range)
            showPeriod(HistoryPeriod::range(date, std::max(date, m_period.last)));
        else
            showPeriod(HistoryPeriod::of(m_period.kind, date, firstDayOfWeek()));
    });
    connect(&m_view, &HistoryView::rangeEndChosen, this,
            [this](QDate date) { showPeriod(HistoryPeriod::range(std::min(m_period.first, date), date)); });
    connect(&m_view.colorBySet(), &QCheckBox::toggled, this, &HistoryViewController::setColorBySet);
    connect(&m_view.allMachines(), &QCheckBox::toggled, this, &HistoryViewController::setAllMachines);
    connect(&m_view, &HistoryView::exportRequested, this, &HistoryViewController::exportShown);
    connect(&m_view.timeline(), &DayTimeline::stretchClicked, this,
            &HistoryViewController::selectFromTimeline);
    connect(&m_view.bars(), &DayBarsChart::dayActivated, this,
            [this](QDate date) { showPeriod(HistoryPeriod::day(date)); });
    connect(m_view.appList().selectionModel(), &QItemSelectionModel::currentChanged, this,
            &HistoryViewController::markFromList);
    // A new palette (a dark theme) or font gives the charts new colours and sizes.
    m_view.installEventFilter(this);
}

HistoryViewController::~HistoryViewController()
{
    if (m_services.defaults)
        m_services.defaults->removeChangeHandler(m_settingsHandler);
    if (m_recorder)
        m_recorder->setWrittenListener({});
    m_view.appList().setModel(nullptr);
    m_view.setList().setModel(nullptr);
}

void HistoryViewController::setRecorder(HistoryRecorder* recorder)
{
    if (m_recorder)
        m_recorder->setWrittenListener({});
    m_recorder = recorder;
    m_feed.reset();
    m_stale = true;
    if (m_recorder) {
        // On the history's own thread: the page reads the file again on its own.
        QPointer<HistoryViewController> self(this);
        m_recorder->setWrittenListener([self] {
            QMetaObject::invokeMethod(
                self.data(),
                [self] {
                    if (self)
                        self->historyWritten();
                },
                Qt::QueuedConnection);
        });
    }
    if (m_shown)
        refresh(true);
}

QDate HistoryViewController::today() const
{
    // Asked at every tick: the local day is worked out again only when the
    // moment leaves the one found last (the time zone's rules are read anew
    // at each conversion).
    const std::int64_t now = m_services.clock.nowMSecsSinceEpoch();
    if (!m_today || now < m_todayStartMs || now >= m_todayEndMs) {
        m_today = QDateTime::fromMSecsSinceEpoch(now).date();
        const HistoryPeriod day = HistoryPeriod::day(*m_today);
        m_todayStartMs = day.startMs();
        m_todayEndMs = day.endMs();
    }
    return *m_today;
}

bool HistoryViewController::isLive() const
{
    return m_recorder && m_period.contains(today());
}

void HistoryViewController::setShown(bool shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    // The other machines are looked for while the page is on screen.
    if (m_machinesWatch)
        m_machinesWatch->setWatching(shown);
    if (shown)
        refresh(m_stale);
}

void HistoryViewController::showPeriod(const HistoryPeriod& period)
{
    m_period = period;
    remember();
    refresh(false);
}

void HistoryViewController::step(int steps)
{
    showPeriod(m_period.moved(steps, firstDayOfWeek()));
}

void HistoryViewController::showToday()
{
    if (m_period.kind == HistoryPeriod::Kind::Range)
        showPeriod(HistoryPeriod::range(today().addDays(1 - m_period.dayCount()), today()));
    else
        showPeriod(HistoryPeriod::of(m_period.kind, today(), firstDayOfWeek()));
}

void HistoryViewController::showKind(HistoryPeriod::Kind kind)
{
    if (kind == m_period.kind)
        return;
    // The new period holds the day the old one was about: today while it held today.
    const QDate anchor = m_period.contains(today()) ? today() : m_period.first;
    if (kind == HistoryPeriod::Kind::Range)
        showPeriod(HistoryPeriod::range(m_period.first, m_period.last));
    else
        showPeriod(HistoryPeriod::of(kind, anchor, firstDayOfWeek()));
}

void HistoryViewController::setColorBySet(bool bySet)
{
    if (bySet == m_colorBySet)
        return;
    m_colorBySet = bySet;
    m_view.colorBySet().setChecked(bySet);
    remember();
    show(m_summary);
}

void HistoryViewController::remember()
{
    if (!m_services.defaults)
        return;
    m_services.defaults->setInteger(SettingsKeys::historyPeriod, int(m_period.kind));
    m_services.defaults->setBool(SettingsKeys::historyColorsBySet, m_colorBySet);
    m_services.defaults->setBool(SettingsKeys::historyAllMachines, m_allMachines);
}

void HistoryViewController::setAllMachines(bool all)
{
    if (all == m_allMachines)
        return;
    m_allMachines = all;
    m_view.allMachines().setChecked(all);
    remember();
    useMachines();
}

void HistoryViewController::useMachines()
{
    if (!m_machinesWatch)
        return;
    const std::vector<SharedHistoriesWatch::Other>& others = m_machinesWatch->others();
    m_view.offerAllMachines(!others.empty());
    std::vector<std::shared_ptr<HistoryStore>> stores;
    QStringList names;
    if (m_allMachines && !others.empty()) {
        names << (m_machinesWatch->thisName().isEmpty() ? tr("This machine") : m_machinesWatch->thisName());
        for (const SharedHistoriesWatch::Other& other : others) {
            stores.push_back(other.store);
            names << other.name;
        }
    }
    // Nothing to read again when there were none and are none.
    if (stores.empty() && m_otherHistories.empty())
        return;
    setOtherHistories(std::move(stores), std::move(names));
}

void HistoryViewController::timerSetsChanged()
{
    // A page not on screen compares the sets when it comes back.
    if (m_shown)
        refresh(false);
}

HistoryAggregator::Options HistoryViewController::query() const
{
    HistoryAggregator::Options options;
    options.first = m_period.first;
    options.last = m_period.last;
    for (const HistoryTimerSet& set : m_timerSets)
        options.sets.push_back(set.members);
    options.onlySet = m_shownSet;
    options.timeline = m_period.dayCount() == 1;
    options.dayParts = !options.timeline;
    return options;
}

void HistoryViewController::refresh(bool reread)
{
    m_timerSets = m_services.timerSets ? m_services.timerSets() : std::vector<HistoryTimerSet>();
    m_shownSet = m_services.shownSet ? m_services.shownSet() : std::nullopt;
    if (m_shownSet && *m_shownSet >= m_timerSets.size())
        m_shownSet.reset();
    const QString path = m_services.historyPath();
    if (!m_feed || m_feed->path() != path) {
        m_feed = std::make_unique<HistoryFeed>(path, m_recorder);
        m_feed->setOtherStores(m_otherHistories);
        reread = true;
    }
    const HistoryAggregator::Options wanted = query();
    if (reread || !sameQuery(wanted, m_feed->query()))
        m_feed->setQuery(wanted);
    else if (m_stale)
        m_feed->reload();
    m_stale = false;
    m_shownSecond = m_services.clock.nowMSecsSinceEpoch() / 1000;
    show(m_feed->summary());
}

void HistoryViewController::setOtherHistories(std::vector<std::shared_ptr<HistoryStore>> stores,
                                              QStringList names)
{
    m_otherHistories = std::move(stores);
    m_machineNames.clear();
    if (!m_otherHistories.empty()) {
        for (qsizetype i = 0; i <= qsizetype(m_otherHistories.size()); ++i)
            m_machineNames << (i < names.size() ? names[i]
                               : i == 0         ? tr("This machine")
                                                : tr("Machine %1").arg(i + 1));
    }
    if (m_feed)
        m_feed->setOtherStores(m_otherHistories);
    if (m_shown)
        refresh(true);
    else
        m_stale = true;
}

void HistoryViewController::tick()
{
    if (!m_shown || !m_recorder || !m_feed)
        return;
    // Once a second: the times shown are whole seconds.
    const std::int64_t second = m_services.clock.nowMSecsSinceEpoch() / 1000;
    if (second == m_shownSecond || !isLive())
        return;
    m_shownSecond = second;
    show(m_feed->summary());
}

void HistoryViewController::historyWritten()
{
    if (!m_shown || !m_feed) {
        m_stale = true;
        return;
    }
    if (!isLive())
        return;
    m_feed->reload();
    show(m_feed->summary());
}

void HistoryViewController::historyChanged()
{
    if (m_shown && m_feed)
        refresh(true);
    else
        m_stale = true;
}

QColor HistoryViewController::chartColor(std::uint32_t rgb) const
{
    const auto found = m_chartColors.constFind(rgb);
    if (found != m_chartColors.constEnd())
        return *found;
    const QColor background = m_view.palette().color(QPalette::Window);
    const QColor color =
        QColor::fromRgb(QRgb(HistoryColors::contrastingOn(rgb, background.rgb() & 0xffffff)));
    m_chartColors.insert(rgb, color);
    return color;
}

std::vector<std::uint32_t> HistoryViewController::setColors() const
{
    std::vector<HistoryHtmlReport::TimerSet> sets;
    for (const HistoryTimerSet& set : m_timerSets)
        sets.push_back({set.name, set.color});
    return HistoryHtmlReport::setColors(sets);
}

QString HistoryViewController::emptyText() const
{
    const QString what =
        m_shownSet ? tr("Nothing of the timer set “%1” was recorded").arg(m_timerSets[*m_shownSet].name)
                   : tr("Nothing was recorded");
    if (m_period.dayCount() == 1)
        return tr("%1 on %2.").arg(what, HistoryPeriod::dayTitle(m_period.first, today()));
    return tr("%1 from %2 to %3.")
        .arg(what, QLocale().toString(m_period.first, QLocale::ShortFormat),
             QLocale().toString(m_period.last, QLocale::ShortFormat));
}

void HistoryViewController::show(const HistorySummary& summary)
{
    m_summary = summary;
    // The period's controls change with the period or the day, not at every tick.
    const bool holdsToday = m_period.contains(today());
    if (m_shownPeriod != m_period || m_shownHoldingToday != holdsToday) {
        m_view.showPeriod(m_period, holdsToday);
        m_shownPeriod = m_period;
        m_shownHoldingToday = holdsToday;
    }
    const bool readable = !m_feed || m_feed->error().isEmpty();
    if (summary.isEmpty()) {
        // The text in place of the chart; the lists hold nothing behind it.
        m_apps.setApps({}, {});
        m_view.timeline().setDay({}, {}, HistoryChartLayout::Span{}, std::nullopt);
        m_view.timeline().setMachines({}, {});
        m_view.bars().setBars({}, std::nullopt);
        m_view.showMessage(
            readable ? emptyText()
                     : tr("The history cannot be read: %1\nThe file is left as it is.").arg(m_feed->error()));
        return;
    }

    std::vector<HistorySummary::App> active;
    std::vector<QColor> colors;
    const std::vector<std::uint32_t> appColors = HistoryHtmlReport::appColors(summary);
    for (std::size_t i = 0; i < summary.apps.size(); ++i) {
        if (summary.apps[i].idle)
            continue;
        active.push_back(summary.apps[i]);
        colors.push_back(chartColor(appColors[i]));
    }
    m_apps.setApps(active, colors);

    const std::vector<std::uint32_t> setRgb = setColors();
    std::vector<HistorySetModel::Set> sets;
    for (std::size_t i = 0; i < m_timerSets.size(); ++i)
        sets.push_back({m_timerSets[i].name, chartColor(setRgb[i]),
                        i < summary.setSeconds.size() ? summary.setSeconds[i] : 0.0});
    m_sets.setSets(sets);
    m_view.setsTitle().setVisible(!m_timerSets.empty());
    m_view.setList().setVisible(!m_timerSets.empty());

    QString totals = tr("Active %1 · Idle %2")
                         .arg(HistoryReport::duration(summary.activeSeconds),
                              HistoryReport::duration(summary.idleSeconds));
    if (m_shownSet)
        totals += QStringLiteral(" · ") + tr("Timer set “%1”").arg(m_timerSets[*m_shownSet].name);
    if (!m_machineNames.isEmpty()) {
        totals += QStringLiteral(" · ") + tr("%1 machines").arg(m_machineNames.size());
        if (const std::int64_t overlap = MachineOverlap::totalMs(summary.overlaps); overlap > 0)
            totals += QStringLiteral(" · ") +
                      tr("%1 on two at once").arg(HistoryReport::duration(double(overlap) / 1000.0));
    }
    m_view.setTotals(totals);
    showChart(summary);
}

void HistoryViewController::showChart(const HistorySummary& summary)
{
    const std::vector<std::uint32_t> appColors = HistoryHtmlReport::appColors(summary);
    const std::vector<std::uint32_t> setRgb = setColors();
    const auto partColor = [&](int key) {
        if (key == HistorySummary::kNoSet)
            return chartColor(HistoryColors::kNoSet);
        if (key < 0)
            return chartColor(HistoryColors::kOther);
        const std::vector<std::uint32_t>& colors = m_colorBySet ? setRgb : appColors;
        return chartColor(std::size_t(key) < colors.size() ? colors[std::size_t(key)]
                                                           : HistoryColors::kOther);
    };
    const auto partName = [&](int key) {
        if (key == HistorySummary::kNoSet)
            return tr("In no timer set");
        if (key < 0)
            return tr("Other");
        if (m_colorBySet)
            return std::size_t(key) < m_timerSets.size() ? m_timerSets[std::size_t(key)].name : QString();
        return std::size_t(key) < summary.apps.size() ? summary.apps[std::size_t(key)].name : QString();
    };

    if (m_period.dayCount() == 1) {
        std::vector<QColor> colors;
        colors.reserve(summary.timeline.size());
        QHash<QString, int> rank;
        for (std::size_t i = 0; i < summary.apps.size(); ++i) {
            if (!summary.apps[i].idle)
                rank.insert(summary.apps[i].name, int(i));
        }
        for (const HistorySummary::Stretch& stretch : summary.timeline)
            colors.push_back(m_colorBySet ? partColor(stretch.set)
                                          : partColor(rank.value(stretch.app, HistorySummary::kOther)));
        // The present moment is marked on today's timeline, and the band reaches it.
        const std::optional<std::int64_t> now =
            m_period.contains(today()) ? std::optional<std::int64_t>(m_services.clock.nowMSecsSinceEpoch())
                                       : std::nullopt;
        const std::optional<HistoryChartLayout::Span> span = HistoryChartLayout::timelineSpan(summary, now);
        m_view.timeline().setMachines(m_machineNames, summary.overlaps);
        m_view.timeline().setDay(summary.timeline, std::move(colors),
                                 span.value_or(HistoryChartLayout::Span{}), now);
        // Told in minutes: written again only when a minute of it changed.
        const Described described{m_period,
                                  summary.timeline.size(),
                                  summary.firstActivityMs.value_or(0) / 60000,
                                  summary.lastActivityMs.value_or(0) / 60000,
                                  std::int64_t(summary.activeSeconds) / 60,
                                  std::int64_t(summary.idleSeconds) / 60,
                                  m_machineNames,
                                  MachineOverlap::totalMs(summary.overlaps) / 60000};
        if (described != m_described) {
            m_described = described;
            m_view.timeline().setAccessibleName(tr("Timeline of %1").arg(m_period.title()));
            m_view.timeline().setAccessibleDescription(
                tr("Stretches: %1, from %2 to %3; active %4, idle %5. The list below gives each "
                   "application's "
                   "time.")
                    .arg(QString::number(summary.timeline.size()),
                         HistoryText::timeOfDay(summary.firstActivityMs.value_or(0)),
                         HistoryText::timeOfDay(summary.lastActivityMs.value_or(0)),
                         HistoryText::duration(summary.activeSeconds),
                         HistoryText::duration(summary.idleSeconds)) +
                (m_machineNames.isEmpty()
                     ? QString()
                     : QLatin1Char(' ') +
                           tr("A lane for each machine: %1; on two at once %2.")
                               .arg(m_machineNames.join(QStringLiteral(", ")),
                                    HistoryText::duration(double(described.overlapMinutes) * 60))));
        }
        m_view.showTimeline();
        return;
    }
    std::vector<DayBarsChart::Bar> bars;
    QStringList described;
    for (const HistorySummary::Day& day : summary.days) {
        DayBarsChart::Bar bar{day.date, day.activeSeconds, day.idleSeconds, {}};
        for (const HistorySummary::Part& part :
             HistorySummary::topParts(m_colorBySet ? day.bySet : day.byApp, kShownParts))
            bar.parts.push_back({partName(part.key), partColor(part.key), part.seconds});
        bars.push_back(std::move(bar));
        if (day.activeSeconds > 0)
            described << tr("%1: %2").arg(QLocale().toString(day.date, QLocale::ShortFormat),
                                          HistoryText::duration(day.activeSeconds));
    }
    m_view.bars().setBars(std::move(bars),
                          m_period.contains(today()) ? std::optional<QDate>(today()) : std::nullopt);
    m_view.bars().setAccessibleName(tr("Active time per day, %1").arg(m_period.title()));
    m_view.bars().setAccessibleDescription(described.join(QStringLiteral("; ")));
    m_view.showBars();
}

void HistoryViewController::selectFromTimeline(std::optional<std::size_t> stretch)
{
    QTreeView& list = m_view.appList();
    if (!stretch || *stretch >= m_view.timeline().stretches().size() ||
        m_view.timeline().stretches()[*stretch].idle) {
        list.clearSelection();
        return;
    }
    const HistorySummary::Stretch& chosen = m_view.timeline().stretches()[*stretch];
    QModelIndex found = m_apps.indexOf(chosen.app, chosen.window);
    if (!found.isValid())
        found = m_apps.indexOf(chosen.app);
    const QModelIndex shown = m_ranked.mapFromSource(found);
    if (!shown.isValid())
        return;
    if (shown.parent().isValid())
        list.expand(shown.parent());
    list.selectionModel()->setCurrentIndex(shown,
                                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list.scrollTo(shown);
}

void HistoryViewController::markFromList()
{
    const QModelIndex current = m_view.appList().currentIndex();
    m_view.timeline().setMarked(current.data(HistoryAppModel::AppNameRole).toString(),
                                current.data(HistoryAppModel::WindowNameRole).toString());
}

Status HistoryViewController::exportTo(const QString& path, const QString& suffix)
{
    QByteArray bytes;
    if (suffix == QLatin1String("csv")) {
        if (!m_feed)
            return Status::failure(tr("nothing is shown"));
        HistoryAggregator::Options options = query();
        options.timeline = false;
        options.dayRows = true;
        Result<HistoryAggregator> sums = m_feed->sumAgain(std::move(options));
        if (!sums)
            return Status::failure(sums.error());
        bytes = HistoryReport::csv(sums->dayRows());
    } else {
        HistoryHtmlReport::Options page;
        page.period = m_period;
        for (const HistoryTimerSet& set : m_timerSets)
            page.sets.push_back({set.name, set.color});
        page.colorBySet = m_colorBySet;
        if (m_shownSet)
            page.shownSet = m_timerSets[*m_shownSet].name;
        page.made = m_services.clock.now().toLocalTime();
        if (m_period.contains(today()))
            page.nowMs = m_services.clock.nowMSecsSinceEpoch();
        bytes = HistoryHtmlReport::page(m_summary, page);
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return Status::failure(file.errorString());
    return Status::success();
}

void HistoryViewController::exportShown(const QString& suffix)
{
    const QString name = tr("Corvale %1").arg(m_period.title()).replace(QLatin1Char('/'), QLatin1Char('-'));
    QPointer<HistoryViewController> self(this);
    m_services.ui.runSavePanel(SavePanelRequest{tr("Export the history shown"),
                                                QDir::home().filePath(name + QLatin1Char('.') + suffix),
                                                {suffix}},
                               [self, suffix](const std::optional<QString>& path) {
                                   if (!self || !path)
                                       return;
                                   if (Status written = self->exportTo(*path, suffix); !written.ok())
                                       self->m_services.ui.showError(
                                           tr("The history could not be exported to %1.").arg(*path),
                                           written.error());
                               });
}

bool HistoryViewController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_view &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange)) {
        m_chartColors.clear();
        if (m_shown)
            show(m_summary);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace corvale
