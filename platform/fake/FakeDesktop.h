// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#pragma once

// A scripted desktop for tests: the test sets the front application, the
// window list and the idle time, and sends the desktop's events by hand.

#include "platform/DesktopPlatform.h"

#include <QHash>
#include <cstdint>
#include <optional>
#include <vector>

namespace corvale {

class Clock;

class FakeDesktop : public DesktopPlatform
{
public:
    FakeDesktop() = default;

    // DesktopPlatform
    ActiveApplication activeApplication() override;
    QString bundleNameForPath(const QString& path) override;
    const std::vector<WindowRecord>& onScreenWindows() override;
    std::optional<std::uint64_t> inputIdleNanoseconds() override;
    bool watchForInput(std::uint64_t idleNanoseconds) override;
    bool inputCameBack() override { return !m_watching || m_inputSinceWatch; }
    bool registerForSystemPower() override;
    void allowPowerChange() override { ++m_powerChangesAllowed; }
    bool installFrontSwitchObserver() override;
    bool announcesChanges() const override { return m_announcesChanges; }

    // Off by default, as on a desktop that can only be polled. On, every
    // scripted change below is announced (desktopMayHaveChanged), and input
    // while a watch is set.
    void setAnnouncesChanges(bool announces) { m_announcesChanges = announces; }

    // The front application, without a switch event (as a desktop whose
    // switch notice has not arrived yet).
    void setActiveApplication(ActiveApplication application);
    // Brings the application to the front and sends the front-switch event.
    void switchToApplication(ActiveApplication application);

    // The on-screen windows, front to back.
    void setWindows(std::vector<WindowRecord> windows);
    // Changes made through the reference are not announced.
    std::vector<WindowRecord>& windows() { return m_windows; }
    void setWindowTitle(std::uint64_t windowNumber, const std::optional<QString>& title);
    // Moves the window to the front of the list.
    void raiseWindow(std::uint64_t windowNumber);

    void setBundleName(const QString& path, const QString& name) { m_bundleNames.insert(path, name); }

    // Fixed idle time; nullopt makes the desktop unable to tell.
    void setIdleNanoseconds(std::optional<std::uint64_t> nanoseconds);
    // Idle in the reader's seconds (nanoseconds shifted right by 30 bits).
    void setIdleReaderSeconds(std::uint64_t seconds) { setIdleNanoseconds(seconds << 30); }
    // Idle time that grows with the clock from the last userInput().
    void followClock(const Clock& clock);
    void userInput();
    // Off by default, as on a desktop that can only be asked: every idle tick
    // then reads the idle time.
    void setInputWatchAvailable(bool available) { m_watchAvailable = available; }
    int inputWatches() const { return m_inputWatches; }

    void setPowerMessagesAvailable(bool available) { m_powerAvailable = available; }
    void setFrontSwitchAvailable(bool available) { m_frontSwitchAvailable = available; }

    void sendPowerMessage(PowerMessage message) { notifyPowerMessage(message); }
    void sendSessionResignedActive() { notifySessionResignedActive(); }
    void sendSessionBecameActive() { notifySessionBecameActive(); }
    void sendWillPowerOff() { notifyWillPowerOff(); }

    int powerChangesAllowed() const { return m_powerChangesAllowed; }
    int powerRegistrations() const { return m_powerRegistrations; }
    int windowListReads() const { return m_windowListReads; }
    int activeApplicationReads() const { return m_activeApplicationReads; }
    int idleTimeReads() const { return m_idleTimeReads; }

    static WindowRecord window(std::int64_t ownerProcessId, std::uint64_t windowNumber,
                               std::optional<QString> title, QString ownerName, int layer = 0);

private:
    void changed();
    void inputCame();

    ActiveApplication m_active;
    bool m_announcesChanges = false;
    std::vector<WindowRecord> m_windows;
    QHash<QString, QString> m_bundleNames;
    std::optional<std::uint64_t> m_idleNs = 0;
    const Clock* m_idleClock = nullptr;
    double m_lastInputSeconds = 0;
    bool m_watchAvailable = false;
    bool m_watching = false;
    bool m_inputSinceWatch = false;
    bool m_powerAvailable = true;
    bool m_frontSwitchAvailable = true;
    int m_powerChangesAllowed = 0;
    int m_idleTimeReads = 0;
    int m_inputWatches = 0;
    int m_powerRegistrations = 0;
    int m_windowListReads = 0;
    int m_activeApplicationReads = 0;
};

} // namespace corvale
