#include "Classes/CVController.h"

#include "Classes/RunControl.h"
#include "Classes/SystemSleepObserver.h"
#include "Classes/TimeStoreNode.h"
#include "Classes/TimeTracker.h"
#include "files/UserDefaults.h"

namespace corvale {

namespace {
CVController* g_currentController = nullptr;
}

CVController::CVController(std::shared_ptr<TimeTracker> tracker, UserDefaults* defaults)
    : m_tracker(std::move(tracker))
{
    m_runControl = std::make_unique<RunControl>(*m_tracker, *this,
                                                defaults ? *defaults : UserDefaults::standardUserDefaults());
    m_runControl->startHeartbeat();
    g_currentController = this;
}

CVController::~CVController()
{
    if (g_currentController == this)
        g_currentController = nullptr;
}

CVController* CVController::currentController()
{
    return g_currentController;
}

void CVController::registerForSystemSleep(DesktopPlatform& desktop)
{
    // Made once and kept for the life of the process, like the desktop itself.
    static SystemSleepObserver* observer = new SystemSleepObserver(desktop);
    (void)observer;
}

void CVController::setTimerStateView(TimerStateView* view)
{
    m_runControl->setTimerStateView(view);
}

void CVController::setDatabaseSaver(std::function<void()> saver)
{
    m_runControl->setDatabaseSaver(std::move(saver));
}

bool CVController::isRunning() const
{
    return m_runControl->isRunning();
}

void CVController::toggleCounting()
{
    m_runControl->toggleCounting();
}

void CVController::startTimer()
{
    m_runControl->startTimer();
}

void CVController::forceStartTimer()
{
    m_runControl->forceStartTimer();
}

void CVController::stopTimer()
{
    m_runControl->stopTimer();
}

void CVController::stopTimerWithCondition()
{
    m_runControl->stopTimerWithCondition();
}

void CVController::conditionallyStartTimer()
{
    m_runControl->conditionallyStartTimer();
}

void CVController::sessionResignedActive()
{
    m_runControl->sessionResignedActive();
}

void CVController::sessionBecameActive()
{
    m_runControl->sessionBecameActive();
}

void CVController::corvaleHeartbeat()
{
    m_runControl->corvaleHeartbeat();
}

void CVController::setToRun()
{
    m_runControl->setToRun();
}

void CVController::destroyComputeTimer()
{
    m_runControl->destroyComputeTimer();
}

void CVController::recreateComputeTimer()
{
    m_runControl->recreateComputeTimer();
}

bool CVController::computeTimerIsValid() const
{
    return m_runControl->computeTimerIsValid();
}

void CVController::computeTime(TimeActivator*)
{
    m_runControl->computeTime();
}

bool CVController::isIdle() const
{
    return m_runControl->isIdle();
}

void CVController::reload()
{
    m_runControl->reload();
}

bool CVController::wasRunning() const
{
    return m_runControl->wasRunning();
}

void CVController::branchNode(TimeStoreNode* node)
{
    if (node && !node->branched())
        m_tracker->branchNode(node);
}

void CVController::branchUUIDs(const std::vector<QByteArray>& uuids)
{
    m_tracker->branchUUIDs(uuids);
}

} // namespace corvale
