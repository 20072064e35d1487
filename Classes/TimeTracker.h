#pragma once

// The tracker: owns the time store and books time. The engine fills in the rest
// of this class; the time formatting lives in TimeTrackerFormatting.cpp.

#include <QString>

namespace corvale {

class TimeTracker
{
public:
    // "%02.f:%02.f:%02.f" of hours, minutes and seconds.
    static QString timeStringForDouble(double seconds);
    // The words form, with or without seconds ("includeSecondsWhenCopyingTime").
    static QString humanTimeStringForDouble(double seconds);
    static QString humanTimeStringForDouble(double seconds, bool includeSeconds);
};

} // namespace corvale
