#pragma once

// The document controller: the hub of the main window. This part holds run
// control (start, stop, sleep, heartbeat, the compute tick) and the freezing
// entry points; the work is done by RunControl and the tracker.

#include "Classes/TimeActivator.h"

#include <QByteArray>
#include <functional>
#include <memory>
#include <vector>

namespace corvale {

class DesktopPlatform;
class RunControl;
class TimerStateView;
class TimeStoreNode;
class TimeTracker;
class UserDefaults;

class CVController : public ComputeTickTarget
{
public:
    // Becomes the current controller and starts the heartbeat. The settings
    // are the standard ones unless given.
    explicit CVController(std::shared_ptr<TimeTracker> tracker, UserDefaults* defaults = nullptr);
    ~CVController() override;
    CVController(const CVController&) = delete;
    CVController& operator=(const CVController&) = delete;

    // The controller that system power messages address; nullptr when none.
    static CVController* currentController();
    // Once per process: the power messages of this desktop reach the current controller.
    static void registerForSystemSleep(DesktopPlatform& desktop);

    TimeTracker& tracker() const { return *m_tracker; }

    // The display of the running state, and the saving of the database when
    // the timer stops; neither is owned, both may be absent.
    void setTimerStateView(TimerStateView* view);
    void setDatabaseSaver(std::function<void()> saver);

    // --- Run control ---------------------------------------------------------
    bool isRunning() const;
    void toggleCounting();
    void startTimer();
    void forceStartTimer();
    void stopTimer();
    void stopTimerWithCondition();
    void conditionallyStartTimer();
    void sessionResignedActive();
    void sessionBecameActive();
    void corvaleHeartbeat();
    void setToRun();
    void destroyComputeTimer();
    void recreateComputeTimer();
    bool computeTimerIsValid() const;
    void computeTime(TimeActivator* sender) override;
    bool isIdle() const;
    void reload();
    bool wasRunning() const;

    // --- Freezing --------------------------------------------------------------
    // Frozen nodes are left alone.
    void branchNode(TimeStoreNode* node);
    void branchUUIDs(const std::vector<QByteArray>& uuids);

private:
    std::shared_ptr<TimeTracker> m_tracker;
    std::unique_ptr<RunControl> m_runControl;
};

} // namespace corvale
