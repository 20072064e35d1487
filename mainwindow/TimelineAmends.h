// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Putting time right from the History page: a stretch of the day's timeline
// selected, or a range dragged over it, goes elsewhere with "Count as…" (the
// timeline's context menu) or out of the history with "Remove from
// history…", which asks first (Cancel is the default). Edit ▸ Undo (Ctrl+Z)
// takes the session's last change back. Each change goes through the amend
// the application gives (the history, then the timers, then the database),
// and the page reads the history again.

#include "base/Result.h"
#include "history/TimeAmender.h"
#include "mainwindow/CountAsDialog.h"

#include <QObject>
#include <functional>
#include <optional>
#include <utility>

class QAction;

namespace corvale {

class CVWindow;
class HistoryViewController;
class TimeTracker;

class TimelineAmends : public QObject
{
    Q_OBJECT

public:
    using Amend = std::function<Result<HistoryAmend>(const TimeAmender::Request&)>;
    using TimerSets = std::function<std::vector<CountAsDialog::TimerSet>()>;
    // Asks where the span goes; nothing when cancelled. Replaceable for tests.
    using AskTarget = std::function<std::optional<TimeAmender::Target>(const QString& spanText)>;
    using Confirm = std::function<bool(const QString& spanText)>;

    TimelineAmends(CVWindow& window, HistoryViewController& history, TimeTracker& tracker,
                   TimerSets timerSets, Amend amend);
    ~TimelineAmends() override;

    QAction& countAs() const { return *m_countAs; }
    QAction& remove() const { return *m_remove; }
    QAction& undo() const { return *m_undo; }

    // The span the timeline's selection stands for, up to now; none without one.
    std::optional<std::pair<std::int64_t, std::int64_t>> selectedSpan() const;
    // Shows the page on the day of the span with the span selected, then
    // asks where it goes (Choose… of the question on return).
    void chooseFor(std::int64_t fromMs, std::int64_t toMs);

    void setAskTarget(AskTarget ask) { m_askTarget = std::move(ask); }
    void setConfirmRemoval(Confirm confirm) { m_confirm = std::move(confirm); }

private:
    void countSelected();
    void removeSelected();
    void undoLast();
    bool apply(const TimeAmender::Request& request);
    void updateActions();
    QString spanText(std::int64_t fromMs, std::int64_t toMs) const;

    CVWindow& m_window;
    HistoryViewController& m_history;
    TimeTracker& m_tracker;
    TimerSets m_timerSets;
    Amend m_amend;
    AskTarget m_askTarget;
    Confirm m_confirm;
    QAction* m_countAs;
    QAction* m_remove;
    QAction* m_undo;
    std::optional<HistoryAmend> m_last;
};

} // namespace corvale
