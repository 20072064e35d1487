// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one lookup of every text a user reads (the windows, the tray, the
// notifications, the dialogs, the error messages, the command line's help
// and messages): Qt's translation, in the program's one context "corvale",
// from the catalogue that Translations (resources/) installs. The English
// source is the key, and it is the text where no catalogue has it.
//
//   localized("Clear Timers")                    a plain text
//   localized("Open", "verb: open a file")       a note that tells translators which sense
//   localized("%n window(s)", nullptr, count)    a plural: each language's forms from its
//                                                catalogue; English's from the "(s)"
//   localized("%1 of %2").arg(a, b)              arguments by position, which a language
//                                                may put in another order
//
// lupdate reads the calls as tr() (-tr-function-alias tr+=localized). A
// class whose member functions call it names the context for lupdate with
// Q_DECLARE_TR_FUNCTIONS(corvale); a class with Q_OBJECT uses tr(), whose
// context is the class. A text kept in a table is marked with
// QT_TRANSLATE_NOOP("corvale", "...") and looked up where it is shown.
// scripts/check-translations (a test) finds texts that miss the catalogue.

#include <QString>

namespace corvale {

QString localized(const char* source, const char* disambiguation = nullptr, int n = -1);

} // namespace corvale
