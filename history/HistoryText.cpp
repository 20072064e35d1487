// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "history/HistoryText.h"

#include "base/Localized.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace corvale {

QString HistoryText::timeOfDay(QTime time)
{
    const QLocale locale;
    return locale.language() == QLocale::C ? time.toString(QStringLiteral("HH:mm"))
                                           : locale.toString(time, QLocale::ShortFormat);
}

QString HistoryText::timeOfDay(std::int64_t ms)
{
    return timeOfDay(QDateTime::fromMSecsSinceEpoch(ms).time());
}

QString HistoryText::duration(double seconds)
{
    const long long whole = std::llround(std::max(0.0, seconds));
    if (whole < 60)
        return corvale::localized("%1 s").arg(whole);
    const long long minutes = (whole + 30) / 60;
    if (minutes < 60)
        return corvale::localized("%1 min").arg(minutes);
    return corvale::localized("%1 h %2 min").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString HistoryText::hoursMinutes(double seconds)
{
    const long long minutes = std::llround(std::max(0.0, seconds)) / 60;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString HistoryText::appAndWindow(const QString& app, const QString& window)
{
    return window.isEmpty() ? app : corvale::localized("%1 — %2").arg(app, window);
}

QString HistoryText::today(const HistorySummary& today, const QString& frontApp)
{
    QString text = corvale::localized("Today %1").arg(hoursMinutes(today.activeSeconds));
    const HistorySummary::App* shown = nullptr;
    for (const HistorySummary::App& app : today.apps) {
        if (app.idle)
            continue;
        if (!shown)
            shown = &app; // the largest comes first
        if (app.name == frontApp) {
            shown = &app;
            break;
        }
    }
    if (shown)
        text += QStringLiteral(" · %1 %2").arg(shown->name, hoursMinutes(shown->seconds));
    return text;
}

QString HistoryText::stretch(const HistorySummary::Stretch& stretch)
{
    const QString what =
        stretch.idle ? corvale::localized("Idle") : appAndWindow(stretch.app, stretch.window);
    return corvale::localized("%1–%2 · %3 · %4")
        .arg(timeOfDay(stretch.startMs), timeOfDay(stretch.endMs), what,
             duration(double(stretch.durationMs()) / 1000.0));
}

} // namespace corvale
