// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: The Corvale developers

#include "Classes/CVController.h"

#include "Classes/RunControl.h"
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

double CVController::nextTickWanted(double steadyNow)
{
    return m_runControl->nextTickWanted(steadyNow);
}

} // namespace corvale
