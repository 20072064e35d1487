// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "platform/fake/FakeDesktop.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>

namespace corvale {

ActiveApplication FakeDesktop::activeApplication()
{
    ++m_activeApplicationReads;
    return m_active;
}

QString FakeDesktop::bundleNameForPath(const QString& path)
{
    return m_bundleNames.value(path);
}

const std::vector<WindowRecord>& FakeDesktop::onScreenWindows()
{
    ++m_windowListReads;
    return m_windows;
}

std::optional<std::uint64_t> FakeDesktop::inputIdleNanoseconds()
{
    ++m_idleTimeReads;
    if (m_idleClock) {
        const double idle = std::max(0.0, m_idleClock->steadySeconds() - m_lastInputSeconds);
        return static_cast<std::uint64_t>(std::llround(idle * 1e9));
    }
    return m_idleNs;
}

bool FakeDesktop::watchForInput(std::uint64_t)
{
    m_watching = m_watchAvailable;
    m_inputSinceWatch = false;
    if (m_watching)
        ++m_inputWatches;
    return m_watching;
}

bool FakeDesktop::registerForSystemPower()
{
    ++m_powerRegistrations;
    return m_powerAvailable;
}

bool FakeDesktop::installFrontSwitchObserver()
{
    return m_frontSwitchAvailable;
}

void FakeDesktop::changed()
{
    if (m_announcesChanges)
        notifyDesktopMayHaveChanged();
}

void FakeDesktop::setActiveApplication(ActiveApplication application)
{
    m_active = std::move(application);
    changed();
}

void FakeDesktop::switchToApplication(ActiveApplication application)
{
    m_active = std::move(application);
    changed();
    notifyFrontApplicationSwitched();
}

void FakeDesktop::setWindows(std::vector<WindowRecord> windows)
{
    m_windows = std::move(windows);
    changed();
}

void FakeDesktop::setWindowTitle(std::uint64_t windowNumber, const std::optional<QString>& title)
{
    for (auto& record : m_windows) {
        if (record.windowNumber == windowNumber)
            record.title = title;
    }
    changed();
}

void FakeDesktop::raiseWindow(std::uint64_t windowNumber)
{
    auto it = std::find_if(m_windows.begin(), m_windows.end(),
                           [windowNumber](const WindowRecord& r) { return r.windowNumber == windowNumber; });
    if (it == m_windows.end())
        return;
    WindowRecord record = *it;
    m_windows.erase(it);
    m_windows.insert(m_windows.begin(), std::move(record));
    changed();
}

void FakeDesktop::setIdleNanoseconds(std::optional<std::uint64_t> nanoseconds)
{
    // A count set lower stands for input; so does one the desktop can no longer tell.
    const bool input = !nanoseconds || !m_idleNs || *nanoseconds < *m_idleNs;
    m_idleClock = nullptr;
    m_idleNs = nanoseconds;
    if (input)
        inputCame();
}

void FakeDesktop::followClock(const Clock& clock)
{
    m_idleClock = &clock;
    m_lastInputSeconds = clock.steadySeconds();
    inputCame();
}

void FakeDesktop::userInput()
{
    if (m_idleClock)
        m_lastInputSeconds = m_idleClock->steadySeconds();
    else
        m_idleNs = 0;
    inputCame();
}

void FakeDesktop::inputCame()
{
    // Input is news only to a watch, as on a desktop that raises an alarm.
    const bool announce = m_watching && !m_inputSinceWatch;
    m_inputSinceWatch = true;
    if (announce)
        changed();
}

WindowRecord FakeDesktop::window(std::int64_t ownerProcessId, std::uint64_t windowNumber,
                                 std::optional<QString> title, QString ownerName, int layer)
{
    WindowRecord record;
    record.layer = layer;
    record.ownerProcessId = ownerProcessId;
    record.windowNumber = windowNumber;
    record.title = std::move(title);
    record.ownerName = std::move(ownerName);
    return record;
}

} // namespace corvale
