// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Turns the bytes of X properties into text that is safe to show and to store:
// invalid sequences become U+FFFD and control characters other than tab are
// dropped, so nothing a client puts into a property can corrupt a file.

#include <QByteArray>
#include <QString>

namespace corvale::x11text {

// Removes C0 and C1 control characters (tab stays), DEL, NUL, U+FFFE, U+FFFF
// and unpaired surrogates.
QString sanitized(const QString& text);

QString fromUtf8(const QByteArray& bytes);
// ICCCM's STRING: ISO 8859-1.
QString fromLatin1(const QByteArray& bytes);
// ICCCM's COMPOUND_TEXT, as far as it can be decoded; see CompoundTextDecoder.
QString fromCompoundText(const QByteArray& bytes);

} // namespace corvale::x11text
