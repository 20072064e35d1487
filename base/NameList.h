// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Names typed on one line, separated by commas ("Work, Admin"): the timer
// sets of a rule and the private window titles are written so, in the rule
// sheet, on the rules page and on the command line.

#include <QString>
#include <QStringList>

namespace corvale {

// The names of the text, each without the white space around it, in the order
// typed; empty names and repeats are left out.
QStringList namesOfList(const QString& text);
// The names as one line, the way namesOfList() reads them back.
QString listOfNames(const QStringList& names);

} // namespace corvale
