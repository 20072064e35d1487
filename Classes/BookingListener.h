// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// What the tracker tells about the time it books, for whoever keeps a record
// of it beside the store (the history). Called on the main thread, inside the
// booking, so an implementation must be quick and must not call back into the
// tracker.

#include <QtGlobal>
#include <limits>

namespace corvale {

class TimeStoreApp;
class TimeStoreWindow;

class BookingListener
{
public:
    struct Booking
    {
        const TimeStoreApp& app;
        const TimeStoreWindow* window; // the active window, or none
        double seconds;                // booked to the application, ending at `end`
        qint64 endMs;                  // wall clock, milliseconds since the epoch
        bool idle;                     // booked as idle time
    };

    virtual ~BookingListener() = default;
    // The application received the seconds (its active window the same).
    virtual void didBook(const Booking& booking) = 0;
    // Idleness was noticed late: what was booked since the moment went back
    // from the nodes that received it to the Idle application.
    virtual void didMoveToIdle(qint64 sinceMs, const TimeStoreApp& idleApp) = 0;
    // The steady moment by which the listener wants the next booking (to keep
    // what a crash can lose short), however little changes; none by default.
    virtual double nextBookingWanted() const { return std::numeric_limits<double>::infinity(); }
};

} // namespace corvale
