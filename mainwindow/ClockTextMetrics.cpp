// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "mainwindow/ClockTextMetrics.h"

#include <QFontMetricsF>

namespace corvale {

bool ClockTextMetrics::digitsAreOneWidth(const QFont& font)
{
    if (!m_oneWidth || font != m_font) {
        m_font = font;
        const QFontMetricsF metrics(font);
        const qreal zero = metrics.horizontalAdvance(QLatin1Char('0'));
        bool same = true;
        for (char digit = '1'; digit <= '9' && same; ++digit)
            same = metrics.horizontalAdvance(QLatin1Char(digit)) == zero;
        // Pairs too, in case the font kerns digits.
        same = same && metrics.horizontalAdvance(QStringLiteral("10")) == 2 * zero &&
               metrics.horizontalAdvance(QStringLiteral("71")) == 2 * zero;
        m_oneWidth = same;
    }
    return *m_oneWidth;
}

bool ClockTextMetrics::sameWidth(const QFont& font, const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        const QChar x = a[i];
        const QChar y = b[i];
        if (x != y && !(x.isDigit() && y.isDigit() && x.unicode() < 128 && y.unicode() < 128))
            return false;
    }
    return a == b || digitsAreOneWidth(font);
}

} // namespace corvale
