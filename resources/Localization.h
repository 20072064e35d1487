// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The localisation table: user-visible fixed texts are looked up with their
// English text as the key. A key without an entry serves as its own text, so
// only keys whose English differs from the key itself (the "-2" dual and "-0"
// zero forms of the time words) need an entry.

#include <QString>
#include <cstdint>

namespace corvale {

// The entry for the key in the current language, or the key itself.
QString localizedString(const QString& key);

// Substitute one argument into a format without printf: the first "%ld" (or
// "%d") takes the number, the first "%@" takes the text. "%%" gives "%".
// Anything else is copied as it stands, so formats from the table cannot run
// past their arguments.
QString formatWithNumber(const QString& format, std::int64_t number);
QString formatWithString(const QString& format, const QString& text);

// The language whose table localizedString() reads: "en" by default. An unknown
// language leaves every key as its own text.
void setLocalizationLanguage(const QString& language);
QString localizationLanguage();

} // namespace corvale
