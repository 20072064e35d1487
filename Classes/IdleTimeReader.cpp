// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/IdleTimeReader.h"

#include "platform/DesktopPlatform.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace corvale {

std::uint64_t IdleTimeReader::nanosecondsSinceLastInput()
{
    const std::optional<std::uint64_t> nanoseconds = m_desktop.inputIdleNanoseconds();
    if (nanoseconds) {
        m_reportedMissing = false;
        return *nanoseconds;
    }
    // Asked ten times a second: one line per outage is enough. Tracking goes
    // on without idle detection rather than ending the process.
    if (!m_reportedMissing) {
        std::fputs("Can't find idle time\n", stdout);
        std::fflush(stdout);
        m_reportedMissing = true;
    }
    return 0;
}

std::uint64_t IdleTimeReader::secondsSinceLastInput(double steadyNow)
{
    m_lastReadingNs = nanosecondsSinceLastInput();
    m_lastReadingAt = steadyNow;
    m_hasReading = true;
    m_watching = false; // a watch belongs to the reading it followed
    return readerSecondsForNanoseconds(m_lastReadingNs);
}

bool IdleTimeReader::isCertainlyBelow(std::int64_t thresholdReaderSeconds, double steadyNow) const
{
    if (!m_hasReading || thresholdReaderSeconds <= 0)
        return false;
    const double elapsed = steadyNow - m_lastReadingAt;
    if (elapsed < 0.0 || elapsed > kReadingTrustedSeconds)
        return false;
    // reader seconds >= T exactly when nanoseconds >= T * 2^30.
    const double mostNanoseconds = static_cast<double>(m_lastReadingNs) + elapsed * 1e9;
    return mostNanoseconds < static_cast<double>(thresholdReaderSeconds) * 1073741824.0;
}

bool IdleTimeReader::isCertainlyAtLeast(std::int64_t thresholdReaderSeconds, double steadyNow)
{
    if (!m_hasReading || !m_watching)
        return false;
    const double elapsed = steadyNow - m_lastReadingAt;
    if (elapsed < 0.0 || elapsed > kReadingTrustedSeconds)
        return false;
    if (m_desktop.inputCameBack())
        return false;
    // The reading was taken a little after steadyNow was; a millisecond's
    // margin keeps the estimate below the display's own count.
    const double leastNanoseconds = static_cast<double>(m_lastReadingNs) + elapsed * 1e9 - 1e6;
    return leastNanoseconds >=
           static_cast<double>(std::max<std::int64_t>(thresholdReaderSeconds, 0)) * 1073741824.0;
}

double IdleTimeReader::decisionHoldsUntil(std::int64_t thresholdReaderSeconds, bool idle) const
{
    if (!m_hasReading || (idle ? !m_watching : thresholdReaderSeconds <= 0))
        return -std::numeric_limits<double>::infinity();
    // Trusted up to and including kReadingTrustedSeconds: a millisecond later
    // the reading is stale, whichever way it decided.
    const double trustEnds = m_lastReadingAt + kReadingTrustedSeconds + 1e-3;
    if (idle)
        return trustEnds;
    const double left =
        static_cast<double>(thresholdReaderSeconds) * 1073741824.0 - static_cast<double>(m_lastReadingNs);
    return std::min(trustEnds, m_lastReadingAt + left / 1e9);
}

void IdleTimeReader::watchForInput()
{
    if (m_hasReading && !m_watching)
        m_watching = m_desktop.watchForInput(m_lastReadingNs);
}

} // namespace corvale
