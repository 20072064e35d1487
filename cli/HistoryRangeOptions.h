// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The day options of the history commands: --today, --yesterday, --week (the
// locale's week up to today), --month (this month up to today), --since DATE
// [--until DATE] (whole local days, ISO dates), and --day DATE.

#include "base/Result.h"

#include <QCoreApplication>
#include <QDate>
#include <QStringList>
#include <optional>

namespace corvale {

struct HistoryRange
{
    QDate first;
    QDate last;
};

class HistoryRangeOptions
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // Takes the range options out of the arguments. Nothing when none was
    // given; an error for a wrong date, a missing value or two ranges.
    // `allowDay` also accepts --day DATE.
    static Result<std::optional<HistoryRange>> take(QStringList& arguments, QDate today,
                                                    bool allowDay = false);
    static std::optional<QDate> parseDate(const QString& text);
};

} // namespace corvale
