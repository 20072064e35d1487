// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "shell/WeekdaySelector.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QSignalBlocker>
#include <QToolButton>

namespace corvale {

WeekdaySelector::WeekdaySelector(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    const QLocale locale;
    // Qt counts Monday = 1 to Sunday = 7; the segments count Sunday = 0.
    const int firstDay = int(locale.firstDayOfWeek()) % PeriodicSchedule::kWeekdayCount;
    for (int place = 0; place < PeriodicSchedule::kWeekdayCount; ++place) {
        const int weekday = (firstDay + place) % PeriodicSchedule::kWeekdayCount;
        const int qtDay = weekday == 0 ? 7 : weekday;
        auto* button = new QToolButton(this);
        button->setCheckable(true);
        button->setText(locale.standaloneDayName(qtDay, QLocale::ShortFormat));
        button->setAccessibleName(locale.standaloneDayName(qtDay, QLocale::LongFormat));
        button->setToolTip(button->accessibleName());
        button->setObjectName(QStringLiteral("weekday%1").arg(weekday));
        button->setMinimumWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("Wed")) + 14);
        connect(button, &QToolButton::toggled, this, [this] {
            if (onChanged)
                onChanged(selectedSegments());
        });
        m_buttons[std::size_t(weekday)] = button;
        layout->addWidget(button);
    }
    layout->addStretch(1);
    // A pressed-in button is hard to tell from a raised one in several
    // styles: the chosen days take the selection colours of the palette.
    setStyleSheet(QStringLiteral("QToolButton:checked { background: palette(highlight); "
                                 "color: palette(highlighted-text); border: 1px solid palette(highlight); "
                                 "border-radius: 3px; padding: 3px; }"));
}

PeriodicSchedule::WeekdaySegments WeekdaySelector::selectedSegments() const
{
    PeriodicSchedule::WeekdaySegments selected{};
    for (std::size_t i = 0; i < m_buttons.size(); ++i)
        selected[i] = m_buttons[i]->isChecked();
    return selected;
}

void WeekdaySelector::setSelectedSegments(const PeriodicSchedule::WeekdaySegments& selected)
{
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const QSignalBlocker quiet(m_buttons[i]);
        m_buttons[i]->setChecked(selected[i]);
    }
}

} // namespace corvale
