// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// `corvale sum`: the running sum of times below the outline, with its mode,
// icon and label, and on request the words form the window copies.

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace corvale {

class SumOfTimes;

class SumCommand
{
    Q_DECLARE_TR_FUNCTIONS(corvale)
public:
    static int run(const QStringList& arguments);
    static QString details();

    // "mode: 1 (total)", "icon: ...", "sum: 01:00:00", "label: total 01:00:00"
    // and, in words, "words: 1 hour".
    static QString text(const SumOfTimes& sum, bool inWords);
    static QString modeName(std::int32_t mode);
};

} // namespace corvale
