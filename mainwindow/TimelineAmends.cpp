// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/TimelineAmends.h"

#include "Classes/TimeTracker.h"
#include "history/HistoryPeriod.h"
#include "mainwindow/CVWindow.h"
#include "mainwindow/DayTimeline.h"
#include "mainwindow/HistoryView.h"
#include "mainwindow/HistoryViewController.h"
#include "platform/Clock.h"

#include <QAction>
#include <QDateTime>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

namespace corvale {

TimelineAmends::TimelineAmends(CVWindow& window, HistoryViewController& history, TimeTracker& tracker,
                               TimerSets timerSets, Amend amend)
    : QObject(&window), m_window(window), m_history(history), m_tracker(tracker),
      m_timerSets(std::move(timerSets)), m_amend(std::move(amend)),
      m_countAs(new QAction(tr("Count as…"), this)), m_remove(new QAction(tr("Remove from history…"), this)),
      m_undo(new QAction(tr("&Undo"), this))
{
    m_askTarget = [this](const QString& span) -> std::optional<TimeAmender::Target> {
        CountAsDialog dialog(m_tracker, m_timerSets ? m_timerSets() : std::vector<CountAsDialog::TimerSet>{},
                             span, &m_window);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return dialog.target();
    };
    m_confirm = [this](const QString& span) {
        QMessageBox box(
            QMessageBox::Warning, tr("Remove from history"),
            tr("Remove %1 from the history? It is counted nowhere then: the timers no longer add up "
               "to the time that passed.")
                .arg(span),
            QMessageBox::NoButton, &m_window);
        QPushButton* remove = box.addButton(tr("Remove"), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QMessageBox::Cancel);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == remove;
    };
    DayTimeline& timeline = m_window.historyView().timeline();
    timeline.addAction(m_countAs);
    timeline.addAction(m_remove);
    m_undo->setShortcut(QKeySequence::Undo);
    // The window's Edit menu holds it first.
    QMenu& edit = m_window.editMenu();
    QAction* first = edit.actions().isEmpty() ? nullptr : edit.actions().first();
    edit.insertAction(first, m_undo);
    edit.insertSeparator(first);
    m_window.addAction(m_undo);
    connect(m_countAs, &QAction::triggered, this, &TimelineAmends::countSelected);
    connect(m_remove, &QAction::triggered, this, &TimelineAmends::removeSelected);
    connect(m_undo, &QAction::triggered, this, &TimelineAmends::undoLast);
    connect(&timeline, &DayTimeline::selectionChanged, this, &TimelineAmends::updateActions);
    updateActions();
}

TimelineAmends::~TimelineAmends() = default;

std::optional<std::pair<std::int64_t, std::int64_t>> TimelineAmends::selectedSpan() const
{
    const DayTimeline& timeline = m_window.historyView().timeline();
    std::optional<std::pair<std::int64_t, std::int64_t>> span = timeline.selectedRange();
    if (!span) {
        if (const std::optional<std::size_t> stretch = timeline.selectedStretch())
            span =
                std::make_pair(timeline.stretches()[*stretch].startMs, timeline.stretches()[*stretch].endMs);
    }
    if (!span)
        return std::nullopt;
    // Only what is booked already: never the time still to come.
    span->second = std::min<std::int64_t>(span->second, m_tracker.clock().nowMSecsSinceEpoch());
    if (span->second <= span->first)
        return std::nullopt;
    return span;
}

QString TimelineAmends::spanText(std::int64_t fromMs, std::int64_t toMs) const
{
    const QDateTime from = QDateTime::fromMSecsSinceEpoch(fromMs).toLocalTime();
    const QDateTime to = QDateTime::fromMSecsSinceEpoch(toMs).toLocalTime();
    const QString format =
        from.date() == to.date() ? QStringLiteral("HH:mm") : QStringLiteral("yyyy-MM-dd HH:mm");
    return tr("%1 from %2 to %3")
        .arg(QLocale().toString(from.date(), QLocale::ShortFormat), from.toString(format),
             to.toString(format));
}

void TimelineAmends::updateActions()
{
    const bool selected = selectedSpan().has_value();
    m_countAs->setEnabled(selected);
    m_remove->setEnabled(selected);
    m_undo->setEnabled(m_last.has_value());
    if (m_last) {
        m_undo->setText(m_last->kind == HistoryAmend::Kind::Remove ? tr("&Undo Remove from History")
                                                                   : tr("&Undo Count As"));
    } else {
        m_undo->setText(tr("&Undo"));
    }
}

bool TimelineAmends::apply(const TimeAmender::Request& request)
{
    const Result<HistoryAmend> amended = m_amend(request);
    if (!amended) {
        QMessageBox::warning(&m_window, tr("The history was not changed"), amended.error());
        return false;
    }
    m_last = request.undoing ? std::nullopt : std::optional<HistoryAmend>(*amended);
    m_history.historyChanged();
    m_window.historyView().timeline().clearSelection();
    updateActions();
    return true;
}

void TimelineAmends::countSelected()
{
    const std::optional<std::pair<std::int64_t, std::int64_t>> span = selectedSpan();
    if (!span)
        return;
    const std::optional<TimeAmender::Target> target = m_askTarget(spanText(span->first, span->second));
    if (!target)
        return;
    TimeAmender::Request request;
    request.fromMs = span->first;
    request.toMs = span->second;
    request.madeMs = m_tracker.clock().nowMSecsSinceEpoch();
    request.target = *target;
    apply(request);
}

void TimelineAmends::removeSelected()
{
    const std::optional<std::pair<std::int64_t, std::int64_t>> span = selectedSpan();
    if (!span || !m_confirm(spanText(span->first, span->second)))
        return;
    TimeAmender::Request request;
    request.fromMs = span->first;
    request.toMs = span->second;
    request.madeMs = m_tracker.clock().nowMSecsSinceEpoch();
    request.target = TimeAmender::removal();
    apply(request);
}

void TimelineAmends::undoLast()
{
    if (!m_last)
        return;
    apply(TimeAmender::undoRequest(*m_last, m_tracker.clock().nowMSecsSinceEpoch()));
}

void TimelineAmends::chooseFor(std::int64_t fromMs, std::int64_t toMs)
{
    m_window.setShowsHistory(true);
    m_history.showPeriod(HistoryPeriod::day(QDateTime::fromMSecsSinceEpoch(fromMs).toLocalTime().date()));
    m_window.historyView().timeline().selectRange(fromMs, toMs);
    countSelected();
}

} // namespace corvale
