// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The clock form of a time in seconds, "%02.f:%02.f:%02.f" of hours, minutes
// and seconds, shown by the outline, the menu, the live line and the export,
// and the whole seconds that every text form of a time starts from.

#include <QString>

namespace corvale {

// Negative times (a correction that overshot) print as the magnitude with a
// minus sign, and a magnitude below one second prints unsigned, so that no
// "-0" or negative parts ever show. Not-a-number counts as 0.
struct SignedWholeSeconds
{
    bool negative = false;
    double seconds = 0.0; // whole, >= 0, at most 2^53
};
SignedWholeSeconds wholeSeconds(double seconds);

QString clockTimeString(double seconds);
// The same in ASCII at `out`, which has room for kClockTimeCapacity bytes;
// answers the end. For writers that make one text of many times.
inline constexpr int kClockTimeCapacity = 48;
char* writeClockTime(char* out, double seconds);

} // namespace corvale
