#include "Classes/IdleTimeReader.h"

#include "platform/DesktopPlatform.h"

#include <cstdio>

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

} // namespace corvale
