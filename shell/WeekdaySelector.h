// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The days-of-week selector of the scheduled export: seven toggle buttons,
// segment i for weekday i (0 = Sunday) and bit i of "periodicDaysOfWeek".
// The buttons stand in the order of the user's week (Monday first in most
// places); the segment numbers do not change with it.

#include "files/PeriodicSchedule.h"

#include <QWidget>
#include <array>
#include <functional>

class QToolButton;

namespace corvale {

class WeekdaySelector final : public QWidget
{
public:
    explicit WeekdaySelector(QWidget* parent = nullptr);

    PeriodicSchedule::WeekdaySegments selectedSegments() const;
    // Shows the selection without reporting it.
    void setSelectedSegments(const PeriodicSchedule::WeekdaySegments& selected);
    QToolButton* segmentButton(int weekday) const { return m_buttons.at(std::size_t(weekday)); }

    // Called when the user changes a segment, with the new selection.
    std::function<void(const PeriodicSchedule::WeekdaySegments&)> onChanged;

private:
    std::array<QToolButton*, PeriodicSchedule::kWeekdayCount> m_buttons{};
};

} // namespace corvale
