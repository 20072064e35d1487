// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "base/NameList.h"

namespace corvale {

QStringList namesOfList(const QString& text)
{
    QStringList names;
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QString name = part.trimmed();
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

QString listOfNames(const QStringList& names)
{
    return names.join(QStringLiteral(", "));
}

} // namespace corvale
