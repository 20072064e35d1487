// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// "Count as…": where a stretch of the day's timeline goes, chosen from Idle,
// the applications with their windows, and the timer sets with their
// members, narrowed by a search over all their names. OK is there once
// something is chosen; a double-click chooses and closes.

#include "history/TimeAmender.h"

#include <QDialog>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <functional>
#include <optional>
#include <vector>

class QDialogButtonBox;
class QLineEdit;
class QTreeView;

namespace corvale {

class TimeTracker;

class CountAsDialog : public QDialog
{
    Q_OBJECT

public:
    // A timer set with the UUIDs of its members.
    struct TimerSet
    {
        QString name;
        std::vector<QByteArray> members;
    };
    CountAsDialog(TimeTracker& tracker, const std::vector<TimerSet>& timerSets, const QString& spanText,
                  QWidget* parent = nullptr);
    ~CountAsDialog() override;

    // What is chosen now, by name: nothing while no row that names a target is current.
    struct Choice
    {
        bool idle = false;
        QString app;
        QString window; // empty: the application as a whole
    };
    std::optional<Choice> choice() const;
    // The target in the store (made when missing); call once accepted.
    std::optional<TimeAmender::Target> target() const;

    QLineEdit& search() const { return *m_search; }
    QTreeView& list() const { return *m_list; }
    QAbstractItemModel& model() { return m_filtered; }
    QDialogButtonBox& buttons() const { return *m_buttons; }

private:
    void fill(const std::vector<TimerSet>& timerSets);
    void updateButtons();

    TimeTracker& m_tracker;
    QStandardItemModel m_targets;
    QSortFilterProxyModel m_filtered;
    QLineEdit* m_search;
    QTreeView* m_list;
    QDialogButtonBox* m_buttons;
};

} // namespace corvale
