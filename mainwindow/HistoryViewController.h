// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Gives the History page its content: the period it shows (a day, a week, a
// month or a range, moved by the page's controls), the summary of what the
// history holds for it, limited to the timer set selected in the set list,
// with the colours of the applications or of the sets, and the export of what
// is shown. While the period holds today it follows the tracker: each tick
// adds what the tracker booked and has not yet written, and each write of the
// history is read again, without resetting the lists, their selection or
// their scroll position.

#include "history/HistoryFeed.h"
#include "history/HistoryPeriod.h"
#include "history/HistorySummary.h"
#include "history/SharedHistoriesWatch.h"
#include "mainwindow/HistoryAppModel.h"
#include "mainwindow/HistorySetModel.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvale {

class Clock;
class DocumentUI;
class HistoryRecorder;
class HistoryStore;
class HistoryView;
class UserDefaults;

// A timer set as the History page sums it.
struct HistoryTimerSet
{
    QString name;
    QSet<QByteArray> members; // node UUIDs, nested groups included
    std::optional<std::uint32_t> color;
    bool operator==(const HistoryTimerSet&) const = default;
};

struct HistoryViewServices
{
    const Clock& clock;
    DocumentUI& ui;
    // The history file beside the main database (which may move).
    std::function<QString()> historyPath;
    // The timer sets of the set list, in its order.
    std::function<std::vector<HistoryTimerSet>()> timerSets;
    // The set selected in the set list (its index), none for "All Timers".
    std::function<std::optional<std::size_t>()> shownSet;
    // Where the page's period and colours are kept; none keeps them for the run.
    UserDefaults* defaults = nullptr;
};

class HistoryViewController : public QObject
{
    Q_OBJECT

public:
    HistoryViewController(HistoryView& view, HistoryViewServices services);
    ~HistoryViewController() override;

    // The tracker's bookings that the file does not hold yet; none without a
    // tracker. It must outlive the controller, or be replaced first.
    void setRecorder(HistoryRecorder* recorder);

    // Histories summed with this machine's (other machines' copies, opened
    // read-only by their owner, who keeps them open): the page shows their
    // sum, read again now, and a day a lane for each machine, named by
    // `names` (this machine's first, then the others'). None (the default)
    // shows this machine alone.
    void setOtherHistories(std::vector<std::shared_ptr<HistoryStore>> stores, QStringList names = {});
    // "All machines": the other machines of the shared folder ("syncFolder")
    // summed with this one, as they are found and as their snapshots come.
    void setAllMachines(bool all);
    bool showsAllMachines() const { return m_allMachines; }
    // What looks for the other machines; none without settings.
    SharedHistoriesWatch* machinesWatch() const { return m_machinesWatch.get(); }

    // Whether the page is on screen: only then does it follow the ticks.
    void setShown(bool shown);
    bool isShown() const { return m_shown; }

    const HistoryPeriod& period() const { return m_period; }
    void showPeriod(const HistoryPeriod& period);
    void step(int steps);
    void showToday();
    void showKind(HistoryPeriod::Kind kind);
    void setColorBySet(bool bySet);
    // The set list or the set selected in it changed.
    void timerSetsChanged();
    // After each compute tick: the tracker's part moves on.
    void tick();
    // The history file was written to: read it again.
    void historyWritten();
    // The history changed in any period (time put right, or removed): read
    // it again now, or when the page comes on.
    void historyChanged();

    // The period holds today and a tracker books into it.
    bool isLive() const;
    const HistorySummary& summary() const { return m_summary; }
    HistoryAppModel& appModel() { return m_apps; }
    QSortFilterProxyModel& rankedApps() { return m_ranked; }
    HistorySetModel& setModel() { return m_sets; }

    // What is shown, as an HTML page ("html") or CSV ("csv"), to the file.
    Status exportTo(const QString& path, const QString& suffix);
    // Asks where, then exports.
    void exportShown(const QString& suffix);

    // The first day of the week of the user's locale.
    static Qt::DayOfWeek firstDayOfWeek();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate today() const;
    HistoryAggregator::Options query() const;
    // Reads the file for the query when the query changed, then shows.
    void refresh(bool reread);
    void show(const HistorySummary& summary);
    void showChart(const HistorySummary& summary);
    QString emptyText() const;
    void selectFromTimeline(std::optional<std::size_t> stretch);
    void markFromList();
    QColor chartColor(std::uint32_t rgb) const;
    std::vector<std::uint32_t> setColors() const;
    void remember();
    // The other machines found, or the switch, changed.
    void useMachines();

    HistoryView& m_view;
    HistoryViewServices m_services;
    HistoryRecorder* m_recorder = nullptr;
    std::unique_ptr<HistoryFeed> m_feed;
    std::vector<std::shared_ptr<HistoryStore>> m_otherHistories;
    QStringList m_machineNames; // with other histories: this machine's, then theirs
    std::unique_ptr<SharedHistoriesWatch> m_machinesWatch;
    int m_settingsHandler = 0;
    bool m_allMachines = false;
    HistoryPeriod m_period;
    std::vector<HistoryTimerSet> m_timerSets;
    std::optional<std::size_t> m_shownSet;
    bool m_colorBySet = false;
    bool m_shown = false;
    // The file was written while the page was not shown.
    bool m_stale = true;
    HistorySummary m_summary;
    HistoryAppModel m_apps;
    QSortFilterProxyModel m_ranked;
    HistorySetModel m_sets;
    // The tick's second last shown: the live part moves on once a second.
    std::int64_t m_shownSecond = -1;
    // What the period's controls show.
    std::optional<HistoryPeriod> m_shownPeriod;
    bool m_shownHoldingToday = false;
    // What the timeline's description tells, to the minute.
    struct Described
    {
        HistoryPeriod period;
        std::size_t stretches = 0;
        std::int64_t firstMinute = 0;
        std::int64_t lastMinute = 0;
        std::int64_t activeMinutes = 0;
        std::int64_t idleMinutes = 0;
        QStringList machines;
        std::int64_t overlapMinutes = 0;
        bool operator==(const Described&) const = default;
    };
    std::optional<Described> m_described;
    // Today and where it begins and ends.
    mutable std::optional<QDate> m_today;
    mutable std::int64_t m_todayStartMs = 0;
    mutable std::int64_t m_todayEndMs = 0;
    // The palette's colours made to stand out from the window's background.
    mutable QHash<std::uint32_t, QColor> m_chartColors;
};

} // namespace corvale
