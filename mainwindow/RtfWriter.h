// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// Writes the rows of a rendering as an RTF table. Names are outside input (a
// web page sets its own window title), so every character that RTF gives a
// meaning is escaped and everything outside printable ASCII is written as a
// \uN? escape, which keeps the document valid whatever the names hold.

#include "mainwindow/Renderings.h"

#include <QByteArray>
#include <QString>

namespace corvale::RtfWriter {

// The text as RTF body text: \, { and } escaped, tabs as \tab, other line
// breaks and controls as blanks, and every UTF-16 unit above 0x7E as \uN?
// with N its signed 16-bit value (astral characters become two escapes, one
// per surrogate) and '?' the fallback for readers without Unicode. Each run
// of such escapes is wrapped in a group.
void appendEscaped(QByteArray& out, const QString& text);
QByteArray escaped(const QString& text);

// A whole document: the heading row in bold, then one row per entry and child,
// in the columns Application, Window, Original Name and Time.
QByteArray table(const RenderedEntries& entries);

} // namespace corvale::RtfWriter
