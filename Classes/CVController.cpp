#include "Classes/CVController.h"

#include "Classes/RunControl.h"
#include "Classes/TimeStoreNode.h"
#include "Classes/TimeTracker.h"

namespace corvale {

CVController::CVController(std::shared_ptr<TimeTracker> tracker, UserDefaults& defaults)
    : m_tracker(std::move(tracker))
{
    m_runControl = std::make_unique<RunControl>(*m_tracker, *this, defaults);
    m_runControl->startHeartbeat();
}

CVController::~CVController() = default;

void CVController::computeTime(TimeActivator*)
{
    m_runControl->computeTime();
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
