// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/FrozenName.h"

#include "base/Localized.h"

#include <QRegularExpression>

namespace corvale {

namespace {

const QString kIsoDate = QStringLiteral("yyyy-MM-dd");

} // namespace

QString FrozenName::storedSuffix(const QDate& day)
{
    return QStringLiteral(" (Frozen ") + day.toString(kIsoDate) + QLatin1Char(')');
}

QString FrozenName::shown(const QString& recordedName, const QLocale& locale)
{
    // The last " (Frozen ...)" of the name, with no parenthesis in the day.
    static const QRegularExpression kSuffix(QStringLiteral(R"( \(Frozen ([^()]*)\)$)"));
    const QRegularExpressionMatch match = kSuffix.match(recordedName);
    if (!match.hasMatch())
        return recordedName;
    const QString stored = match.captured(1);
    const QDate day = QDate::fromString(stored, kIsoDate);
    const QString shownDay = day.isValid() ? locale.toString(day, QLocale::ShortFormat) : stored;
    return recordedName.left(match.capturedStart()) +
           localized(" (Frozen %1)", "after a frozen timer's name, with the day it was frozen").arg(shownDay);
}

} // namespace corvale
