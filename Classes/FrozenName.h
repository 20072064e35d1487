// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The name a frozen timer is stored under: its name and a suffix that is the
// same in every language, " (Frozen 2027-01-04)" with the day as an ISO date,
// so that a database read under another language or by another program
// holds no translated word and no date in some locale's order. The name as
// shown carries the suffix in the user's language and date form. Earlier
// versions stored the suffix with the day in the user's short date form
// (" (Frozen 04.01.27)"); such names are still recognised and shown the same
// way, with the day as it was stored.

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QString>

namespace corvale {

class FrozenName
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    // " (Frozen YYYY-MM-DD)".
    static QString storedSuffix(const QDate& day);
    // The recorded name as shown: a stored suffix, of either form, in the
    // user's words; any other name as it stands.
    static QString shown(const QString& recordedName, const QLocale& locale = QLocale());
};

} // namespace corvale
