// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

// The tracker's total for the sum of times, and the text that tells when the
// timers were last cleared.

#include "Classes/TimeStoreApp.h"
#include "Classes/TimeTracker.h"
#include "base/Localized.h"

#include <QRegularExpression>

namespace corvale {

namespace {

// The platform's "medium" date style (Jan 5, 2024) has no Qt counterpart: it
// is the locale's long format without the weekday and with short month names.
QString mediumDateFormat(const QLocale& locale)
{
    static const QRegularExpression weekday(QStringLiteral("[\\s,]*d{4}[\\s,]*"));
    QString format = locale.dateFormat(QLocale::LongFormat);
    const QRegularExpressionMatch match = weekday.match(format);
    if (match.hasMatch()) {
        const bool atEdge = match.capturedStart() == 0 || match.capturedEnd() == format.size();
        format.replace(match.capturedStart(), match.capturedLength(),
                       atEdge ? QString() : QStringLiteral(" "));
    }
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format;
}

} // namespace

double TimeTracker::totalTime() const
{
    const bool includeSelf = m_settings.includeSelfInSumOfTimes;
    const bool includeIdle = m_settings.includeIdleInSumOfTimes;
    double total = 0.0;
    for (const auto& app : m_timeSet) {
        if (!includeSelf && app->renamedName() == kSelfAppName)
            continue;
        if (!includeIdle && app->name() == kIdleAppName)
            continue;
        total += app->activeTime();
    }
    return total;
}

QString TimeTracker::lastResetDateDisplayString() const
{
    return lastResetDateDisplayString(QLocale());
}

QString TimeTracker::lastResetDateDisplayString(const QLocale& locale) const
{
    return localized("Database file (reset %1):").arg(lastResetDateText(locale));
}

QString TimeTracker::lastResetDateText(const QLocale& locale) const
{
    const QString format =
        mediumDateFormat(locale) + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat);
    return locale.toString(m_lastResetDate.toLocalTime(), format);
}

} // namespace corvale
