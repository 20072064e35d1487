// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The one-line state of a running tracker, for a terminal: the front
// application, its window, the window's time and the total. Names come from
// other programs (window titles), so they are cleaned of everything a
// terminal would act on before they are shown.

#include <QString>

namespace corvale {

class TimeTracker;

class StatusLineText
{
public:
    // "Editor | Report 00:12:03 | total 01:02:03"; "-" for no application or window.
    static QString compose(const TimeTracker& tracker);
    // The same in at most that many columns: the names are shortened, never
    // the times (unless even the times alone do not fit).
    static QString composeToFit(const TimeTracker& tracker, int columns);
    // Without control characters (C0, DEL, C1: escape sequences lose their
    // introducer), format characters (bidirectional overrides, zero-width
    // marks), line and paragraph separators, and unpaired surrogates. Each run
    // of removed characters becomes one space.
    static QString sanitized(const QString& text);
    // At most that many terminal columns (wide characters count two), cut
    // with "…" when longer.
    static QString fitToColumns(const QString& text, int columns);
    // The terminal columns the text takes.
    static int columnsOf(const QString& text);
};

} // namespace corvale
