// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// The time since the user's last keyboard or mouse input. Idle thresholds are
// kept in the reader's own "seconds", the nanosecond count shifted right by 30
// bits (about 7% longer than a real second), so that stored settings keep
// their meaning.

#include <cstdint>

namespace corvale {

class DesktopPlatform;

class IdleTimeReader
{
public:
    explicit IdleTimeReader(DesktopPlatform& desktop) : m_desktop(desktop) {}

    // 0 when the desktop cannot tell, so that the user never counts as idle.
    // That is said on the standard output once per outage, not on every tick.
    std::uint64_t nanosecondsSinceLastInput();
    // The threshold unit: nanoseconds >> 30.
    std::uint64_t secondsSinceLastInput() { return readerSecondsForNanoseconds(nanosecondsSinceLastInput()); }
    // The same, remembered with the steady moment of the reading.
    std::uint64_t secondsSinceLastInput(double steadyNow);
    // Whether the count is certainly below the threshold (reader seconds) at
    // steadyNow without asking the desktop: it can grow no faster than time
    // passes since the last remembered reading (the desktops' counts stand
    // still in a suspend, as the steady clock does). A reading is trusted
    // for a minute at most all the same, so that a count that went wrong
    // costs no more than that, and a user who stays active is asked once a
    // minute rather than on every tick.
    bool isCertainlyBelow(std::int64_t thresholdReaderSeconds, double steadyNow) const;
    static constexpr double kReadingTrustedSeconds = 60.0;
    // The other way round, for a user who counts as idle: whether the count is
    // certainly at or above the threshold without asking the desktop. Holds
    // while the desktop watches for input since the last remembered reading
    // (see watchForInput()) and saw none: the count has then grown as time
    // passed. Trusted for as long as a reading is, so that an alarm the
    // display never sent costs a minute at most.
    bool isCertainlyAtLeast(std::int64_t thresholdReaderSeconds, double steadyNow);
    // The steady moment at which the certainty above may end without the
    // desktop announcing input: isCertainlyBelow() for an active user,
    // isCertainlyAtLeast() for an idle one. Minus infinity when there is none.
    double decisionHoldsUntil(std::int64_t thresholdReaderSeconds, bool idle) const;
    // After a remembered reading that made the user idle: lets the desktop
    // notice the input that ends it, instead of being asked on every tick.
    void watchForInput();
    static constexpr std::uint64_t readerSecondsForNanoseconds(std::uint64_t nanoseconds)
    {
        return nanoseconds >> 30;
    }

private:
    DesktopPlatform& m_desktop;
    bool m_reportedMissing = false;
    bool m_hasReading = false;
    bool m_watching = false; // the desktop watches for input since the last reading
    std::uint64_t m_lastReadingNs = 0;
    double m_lastReadingAt = 0.0;
};

} // namespace corvale
