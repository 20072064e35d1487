// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The History page of the main window: the period's controls (Day, Week,
// Month or a range; back, "Today", on; a date picker), the period's name,
// the day's timeline or the bars of the days (or, where there is nothing to
// show, why), the totals, the ranked applications with their windows and
// the timer sets' totals. It lays the controls out and passes on what the
// user asks; HistoryViewController gives them their content.

#include "history/HistoryPeriod.h"

#include <QWidget>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLabel;
class QStackedWidget;
class QToolButton;
class QTreeView;

namespace corvale {

class DayBarsChart;
class DayTimeline;
class ElidedLabel;

class HistoryView : public QWidget
{
    Q_OBJECT

public:
    explicit HistoryView(QWidget* parent = nullptr);
    ~HistoryView() override;

    // The period's controls show the period (without asking for it again).
    void showPeriod(const HistoryPeriod& period, bool isToday);
    // The chart, or the text that says why there is none.
    void showTimeline();
    void showBars();
    void showMessage(const QString& text);
    bool showsMessage() const;
    QString message() const;

    DayTimeline& timeline() const { return *m_timeline; }
    DayBarsChart& bars() const { return *m_bars; }
    QTreeView& appList() const { return *m_apps; }
    QTreeView& setList() const { return *m_sets; }
    ElidedLabel& totals() const { return *m_totals; }
    // The totals' line; the colour choice and the export go under it when
    // the page is too narrow for both.
    void setTotals(const QString& text);
    QLabel& setsTitle() const { return *m_setsTitle; }
    QCheckBox& colorBySet() const { return *m_colorBySet; }
    // "All machines": shown only where other machines' histories are found.
    QCheckBox& allMachines() const { return *m_allMachines; }
    void offerAllMachines(bool offered);
    QToolButton& exportButton() const { return *m_export; }
    QDateEdit& datePicker() const { return *m_date; }
    QDateEdit& rangeEndPicker() const { return *m_rangeEnd; }
    QString title() const;

Q_SIGNALS:
    void kindChosen(HistoryPeriod::Kind kind);
    void stepRequested(int steps);
    void todayRequested();
    void dateChosen(QDate date);
    void rangeEndChosen(QDate date);
    void exportRequested(const QString& suffix);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildPeriodBar();
    void arrangeTotals();

    QButtonGroup* m_kinds = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_today = nullptr;
    QToolButton* m_next = nullptr;
    QDateEdit* m_date = nullptr;
    QDateEdit* m_rangeEnd = nullptr;
    ElidedLabel* m_title = nullptr;
    QStackedWidget* m_charts = nullptr;
    DayTimeline* m_timeline = nullptr;
    DayBarsChart* m_bars = nullptr;
    QLabel* m_message = nullptr;
    QWidget* m_details = nullptr;
    ElidedLabel* m_totals = nullptr;
    QBoxLayout* m_totalsRow = nullptr;
    QWidget* m_totalsControls = nullptr;
    QCheckBox* m_allMachines = nullptr;
    QCheckBox* m_colorBySet = nullptr;
    QToolButton* m_export = nullptr;
    QTreeView* m_apps = nullptr;
    QLabel* m_setsTitle = nullptr;
    QTreeView* m_sets = nullptr;
    bool m_showingPeriod = false;
};

} // namespace corvale
