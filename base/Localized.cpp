// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "base/Localized.h"

#include <QCoreApplication>

namespace corvale {

QString localized(const char* source, const char* disambiguation, int n)
{
    QString text = QCoreApplication::translate("corvale", source, disambiguation, n);
    // English is the texts' own language: without a catalogue for the
    // user's, its plurals come from the "(s)" of the source.
    static const QString kPlural = QStringLiteral("(s)");
    if (n >= 0 && text.contains(kPlural))
        text.replace(kPlural, n == 1 ? QString() : QStringLiteral("s"));
    return text;
}

} // namespace corvale
